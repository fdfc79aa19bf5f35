/*
 * Tests Variant conversions and their failure codes: booleans as 16-bit -1 and 0, numeric
 * narrowing with overflow and half-to-even rounding, and strings parsed as numbers. It also covers
 * by-reference variants that write through to the caller's variable, and equality that requires
 * the same type. Conversions run inside errorCodeOf and are compared with an HRESULT; only S_OK
 * cases go on to check the converted value.
 */
#include <com/Variant.h>

#include <gtest/gtest.h>

#include "support/ErrorCode.h"

#include <functional>

using namespace com;

namespace {

using testsupport::errorCodeOf;

}  // namespace

TEST(Variant, BooleansCrossAs16BitMinusOneAndZero)
{
    struct Case {
        Variant value;
        int16_t asInt16;
        QString asString;
    };
    // True gives -1 as both 16-bit and 32-bit and the text True; a VariantBool built from True
    // behaves the same as Variant(true).
    const Case cases[] = {
        {Variant(true), -1, QStringLiteral("True")},
        {Variant(false), 0, QStringLiteral("False")},
        {Variant(VariantBool{VariantBool::True}), -1, QStringLiteral("True")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toInt16(), c.asInt16);
        EXPECT_EQ(c.value.toInt32(), c.asInt16);
        EXPECT_EQ(c.value.toString(), c.asString);
    }
    // Any non-zero number is True; strings "True"/"False" in any case and numbers convert.
    const std::pair<Variant, bool> toBool[] = {
        {Variant(int16_t(-1)), true}, {Variant(int32_t(2)), true}, {Variant(0.0), false}, {Variant("true"), true},
        {Variant("FALSE"), false},    {Variant(" 0 "), false},     {Variant("-1"), true}, {Variant(), false},
    };
    // Strings equal to True or False in any case convert directly, and other strings are parsed as
    // numbers with spaces allowed, so " 0 " is false and "-1" true. Empty is false, and maybe
    // throws DISP_E_TYPEMISMATCH.
    for (const auto& [v, b] : toBool)
        EXPECT_EQ(v.toBool(), b) << v.debugString().toStdString();
    EXPECT_EQ(Variant(true), Variant(VariantBool{-1}));
    EXPECT_EQ(errorCodeOf([] { Variant("maybe").toBool(); }), DISP_E_TYPEMISMATCH);
}

TEST(Variant, NarrowingTo16BitOverflowsOutsideItsRange)
{
    struct Case {
        Variant value;
        HRESULT code;
        int16_t result;
    };
    // The 16-bit range is -32768 to 32767. Doubles round half to even before the check, so 32767.4
    // gives 32767 but 32767.5 rounds to 32768 and overflows, while 2.5 gives 2 and 3.5 gives 4.
    // Strings are parsed first, and Empty gives 0.
    const Case cases[] = {
        {Variant(int32_t(32767)), S_OK, 32767},   {Variant(int32_t(32768)), DISP_E_OVERFLOW, 0},
        {Variant(int32_t(-32768)), S_OK, -32768}, {Variant(int32_t(-32769)), DISP_E_OVERFLOW, 0},
        {Variant(32767.4), S_OK, 32767},          {Variant(32767.5), DISP_E_OVERFLOW, 0},
        {Variant(2.5), S_OK, 2},                  {Variant(3.5), S_OK, 4},  // half to even
        {Variant("40000"), DISP_E_OVERFLOW, 0},   {Variant(" 12 "), S_OK, 12},
        {Variant(), S_OK, 0},
    };
    for (const Case& c : cases) {
        // got is compared only when no error is expected, since a throwing conversion leaves it at
        // 0.
        int16_t got = 0;
        EXPECT_EQ(errorCodeOf([&] { got = c.value.toInt16(); }), c.code) << c.value.debugString().toStdString();
        if (c.code == S_OK) {
            EXPECT_EQ(got, c.result) << c.value.debugString().toStdString();
        }
    }
    // 3e9 exceeds the 32-bit maximum of 2147483647, so toInt32 overflows as well.
    EXPECT_EQ(errorCodeOf([] { Variant(3e9).toInt32(); }), DISP_E_OVERFLOW);
}

TEST(Variant, StringsParseAsNumbersOrMismatch)
{
    struct Case {
        QString text;
        HRESULT code;
        double value;
    };
    // Exponent notation parses, but both a non-numeric and an empty string are a type mismatch,
    // not zero.
    const Case cases[] = {
        {QStringLiteral("42"), S_OK, 42},     {QStringLiteral("-7.25"), S_OK, -7.25}, {QStringLiteral("1e3"), S_OK, 1000},
        {QStringLiteral("abc"), DISP_E_TYPEMISMATCH, 0}, {QStringLiteral(""), DISP_E_TYPEMISMATCH, 0},
    };
    for (const Case& c : cases) {
        double got = 0;
        EXPECT_EQ(errorCodeOf([&] { got = Variant(c.text).toDouble(); }), c.code) << c.text.toStdString();
        if (c.code == S_OK) {
            EXPECT_EQ(got, c.value);
        }
    }
    EXPECT_EQ(Variant(int32_t(12)).toString(), QStringLiteral("12"));
    // An object does not convert to a string, and a number does not convert to an object.
    EXPECT_EQ(errorCodeOf([] { Variant(ComPtr<IUnknown>()).toString(); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(errorCodeOf([] { Variant(5).toUnknown(); }), DISP_E_TYPEMISMATCH);
}

TEST(Variant, ByReferenceReadsAndWritesTheCallersVariable)
{
    Variant target(int16_t(5));
    Variant ref = Variant::byRef(&target);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.toInt32(), 5);
    // deref yields the referenced variable itself, so assigning through it replaces target, type
    // included.
    ref.deref() = Variant(QStringLiteral("changed"));
    EXPECT_EQ(target, Variant("changed"));
    // A reference to a reference ends at the same variable.
    Variant refRef = Variant::byRef(&ref);
    // Writing through a reference to the reference still lands in target, and ref itself keeps its
    // ByRef type.
    refRef.deref() = Variant(int32_t(9));
    EXPECT_EQ(target, Variant(int32_t(9)));
    EXPECT_EQ(ref.type(), VarType::ByRef);
}

TEST(Variant, EqualityIsStrictAboutType)
{
    // The same number at a different width, or as a string, is unequal.
    EXPECT_FALSE(Variant(int16_t(1)) == Variant(int32_t(1)));
    EXPECT_FALSE(Variant("1") == Variant(int32_t(1)));
    EXPECT_TRUE(Variant(int32_t(1)) == Variant(int32_t(1)));
}

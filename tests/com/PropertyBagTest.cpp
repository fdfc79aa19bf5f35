/*
 * Checks the PropertyBag that holds saved properties. A write equal to its default is dropped, or
 * removes an existing entry. Keys match without regard to case but keep their first spelling, and
 * a missing key reads as the default given. By-reference values are copied and objects refused,
 * and the bag survives conversion to and from a QVariantMap. Each test makes its own bag, so no
 * state is shared between them.
 */
#include <com/PropertyBag.h>

#include <gtest/gtest.h>

using namespace com;

TEST(PropertyBag, AValueEqualToItsDefaultIsNotStored)
{
    // Each case writes value against defaultValue under one key and expects it stored only when
    // the two differ by value. Numbers of different widths or float kinds compare by value, True
    // equals the 16-bit -1, and Empty equals both the empty string and 0. Strings, however,
    // compare with case, and the string 0 differs from the number 0.
    struct Case {
        const char* what;
        Variant value;
        Variant defaultValue;
        bool stored;
    };
    const Case cases[] = {
        {"empty string, default empty", Variant(""), Variant(""), false},
        {"string differs", Variant("Web"), Variant(""), true},
        {"strings compare with case", Variant("a"), Variant("A"), true},
        {"32-bit 0 against 16-bit 0", Variant(int32_t(0)), Variant(int16_t(0)), false},
        {"32-bit 1 against 16-bit 0", Variant(int32_t(1)), Variant(int16_t(0)), true},
        {"False against False", Variant(false), Variant(false), false},
        {"True against False", Variant(true), Variant(false), true},
        {"True against -1", Variant(true), Variant(int16_t(-1)), false},
        {"Empty against empty string", Variant(), Variant(""), false},
        {"Empty against 0", Variant(), Variant(int16_t(0)), false},
        {"number string against number", Variant("0"), Variant(int16_t(0)), true},
        {"double against single", Variant(0.5), Variant(0.5f), false},
    };
    for (const Case& c : cases) {
        // A fresh bag per case keeps a key stored by an earlier case from affecting the next
        // check.
        ComPtr<PropertyBag> bag = makeObject<PropertyBag>();
        bag->Write(QStringLiteral("Key"), c.value, c.defaultValue);
        EXPECT_EQ(bag->contains(QStringLiteral("Key")), c.stored) << c.what;
    }
}

TEST(PropertyBag, KeysMatchWithoutRegardToCase)
{
    ComPtr<PropertyBag> bag = makeObject<PropertyBag>();
    // The 32-bit 1 differs from the 16-bit 0 default, so it is stored; reading it back with
    // another spelling still finds it.
    bag->Write(QStringLiteral("expandlevel"), Variant(int32_t(1)), Variant(int16_t(0)));
    bag->Write(QStringLiteral("Web"), Variant("http://x/"), Variant(""));
    // WEB replaces the value written as Web, so the bag ends with two keys, not three.
    bag->Write(QStringLiteral("WEB"), Variant("http://y/"), Variant(""));

    EXPECT_EQ(bag->Read(QStringLiteral("ExpandLevel"), Variant(int16_t(0))).toInt32(), 1);
    EXPECT_EQ(bag->Read(QStringLiteral("web"), Variant("")).toString(), QStringLiteral("http://y/"));
    // The key keeps the spelling it was first written with.
    EXPECT_EQ(bag->keys(), (QStringList{QStringLiteral("expandlevel"), QStringLiteral("Web")}));
}

TEST(PropertyBag, AMissingKeyReadsAsItsDefault)
{
    ComPtr<PropertyBag> bag = makeObject<PropertyBag>();
    // Every default comes back unchanged, whatever its type, because nothing is stored under the
    // key.
    const Variant defaults[] = {Variant(""), Variant(false), Variant(int16_t(0)), Variant("Loading...")};
    for (const Variant& d : defaults)
        EXPECT_EQ(bag->Read(QStringLiteral("Password"), d), d) << d.debugString().toStdString();
}

TEST(PropertyBag, WritingTheDefaultRemovesAStoredEntry)
{
    ComPtr<PropertyBag> bag = makeObject<PropertyBag>();
    bag->Write(QStringLiteral("AutoFill"), Variant(true), Variant(false));
    ASSERT_TRUE(bag->contains(QStringLiteral("autofill")));
    // Writing the default under another spelling of the key deletes the entry rather than storing
    // false.
    bag->Write(QStringLiteral("AUTOFILL"), Variant(false), Variant(false));
    EXPECT_FALSE(bag->contains(QStringLiteral("AutoFill")));
    EXPECT_EQ(bag->Read(QStringLiteral("AutoFill"), Variant(false)), Variant(false));
}

TEST(PropertyBag, ByReferenceValuesAreStoredByValueAndObjectsRefused)
{
    ComPtr<PropertyBag> bag = makeObject<PropertyBag>();
    Variant v("first");
    bag->Write(QStringLiteral("Web"), Variant::byRef(&v), Variant(""));
    // Changing the caller's variable after the write leaves the bag unchanged, so the bag holds
    // the referenced value, not the reference.
    v = Variant("second");
    EXPECT_EQ(bag->Read(QStringLiteral("Web"), Variant("")), Variant("first"));
    // An object reference cannot be stored; the write throws Error.
    EXPECT_THROW(bag->Write(QStringLiteral("Obj"), Variant(ComPtr<IUnknown>(bag.get())), Variant()), Error);
}

TEST(PropertyBag, RoundTripsThroughItsStoredForm)
{
    ComPtr<PropertyBag> bag = makeObject<PropertyBag>();
    const std::pair<QString, Variant> values[] = {
        {QStringLiteral("Web"), Variant("file:///web/")}, {QStringLiteral("MultiSelect"), Variant(true)},
        {QStringLiteral("ExpandLevel"), Variant(int32_t(2))}, {QStringLiteral("Small"), Variant(int16_t(-3))},
        {QStringLiteral("Ratio"), Variant(0.25)}, {QStringLiteral("Single"), Variant(1.5f)},
    };
    // None of these values equals the Empty default, so all six are stored. Each must come back
    // with its exact type, since Variant equality is strict about type.
    for (const auto& [k, v] : values)
        bag->Write(k, v, Variant());
    ComPtr<PropertyBag> copy = PropertyBag::fromMap(bag->toMap());
    for (const auto& [k, v] : values)
        EXPECT_EQ(copy->Read(k, Variant()), v) << k.toStdString();

    // Wider numbers from other stores come back as 32-bit when they fit.
    QVariantMap other{{QStringLiteral("N"), QVariant(qlonglong(7))}, {QStringLiteral("n"), QVariant(qlonglong(8))}};
    // N and n are one key without regard to case, so the bag has a single key. Its 64-bit value
    // fits in 32 bits and reads back as Int32.
    ComPtr<PropertyBag> fromOther = PropertyBag::fromMap(other);
    EXPECT_EQ(fromOther->keys().size(), 1);
    EXPECT_EQ(fromOther->Read(QStringLiteral("n"), Variant()).type(), VarType::Int32);
}

/*
 * Each case is a one-tag page, an attribute name to ask for and the value that must come back. The
 * test reads the attribute through HtmlDocument's element listing and checks that quoting is
 * stripped and character references are decoded. The cases cover quoting styles, spacing and name
 * case, duplicate attributes, named and numeric references, and pages in UTF-8 and windows-1252.
 */
#include "HtmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The first element of a one-element page, read through the document as the engine reads it.
QString attributeOf(const QByteArray& page, const QString& name)
{
    // Item(0) is the first element that all() lists; each case page holds one tag, so that element
    // is the tag under test.
    auto document = host::HtmlDocument::fromBytes(page);
    return document->all()->Item(0)->getAttribute(name);
}

// The name field becomes the test's name suffix, and tag is the whole page, not just a tag name.
struct AttributeCase {
    const char* name;
    QByteArray tag;
    QString attribute;
    QString value;
};

class Attributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(Attributes, ReadAsWrittenWithReferencesDecoded)
{
    EXPECT_EQ(attributeOf(GetParam().tag, GetParam().attribute), GetParam().value);
}

// The expected values trace the reference rules: "&copy" before '=' stays literal but is decoded
// at the end of the value; &#128 maps to U+20AC through the windows-1252 table; the bytes E9 93
// are not UTF-8, so the page reads as windows-1252 and gives é and “.
const AttributeCase kAttributeCases[] = {
    {"doubleQuoted", "<script src=\"a b.js\">", "src", "a b.js"},
    {"singleQuoted", "<script src='a\"b.js'>", "src", "a\"b.js"},
    {"unquoted", "<script src=../js/menu.js>", "src", "../js/menu.js"},
    {"unquotedTakesSlash", "<script src=a.js/>", "src", "a.js/"},
    {"noValue", "<script src>", "src", ""},
    {"absent", "<script language=JavaScript>", "src", ""},
    {"spacesAroundEquals", "<script src = \"a.js\" >", "src", "a.js"},
    {"nameInAnyCase", "<SCRIPT SRC=\"A.JS\">", "Src", "A.JS"},
    {"afterSlash", "<script/src=a.js>", "src", "a.js"},
    {"noSpaceBetweenAttributes", "<script language=\"x\"src=\"a.js\">", "src", "a.js"},
    {"firstOfDuplicates", "<script src=a.js SRC=b.js>", "src", "a.js"},
    {"newlineKept", "<script src=\"a\r\nb\">", "src", "a\r\nb"},
    {"equalsStartsName", "<script =x=1 src=a>", "=x", "1"},
    {"amp", "<script src=\"a&amp;b\">", "src", "a&b"},
    {"allBasicNamed", "<script src=\"&lt;&gt;&quot;&apos;&nbsp;\">", "src", QString::fromUtf16(u"<>\"'\u00A0")},
    {"legacyWithoutSemicolonAtEnd", "<script src=\"&copy\">", "src", QString::fromUtf16(u"\u00A9")},
    {"legacyBeforeEqualsKept", "<script src=\"?a=1&copy=2\">", "src", "?a=1&copy=2"},
    {"legacyBeforeLetterKept", "<script src=\"&ampx\">", "src", "&ampx"},
    {"legacyBeforePunctuationDecoded", "<script src=\"&amp.\">", "src", "&."},
    {"semicolonOnlyNameNeedsIt", "<script src=\"&apos.\">", "src", "&apos."},
    {"unknownName", "<script src=\"&bogus;\">", "src", "&bogus;"},
    {"legacyPrefixOfLongerName", "<script src=\"&notin &not;\">", "src", QString::fromUtf16(u"&notin \u00AC")},
    {"anyNameOfTheTable", "<script src=\"&ap;&NotEqualTilde;&Bfr;\">", "src", QString::fromUtf16(u"\u2248\u2242\u0338\U0001D505")},
    {"decimal", "<script src=\"&#65;&#066\">", "src", "AB"},
    {"hex", "<script src=\"&#x2F;&#X2f;\">", "src", "//"},
    {"windows1252Repair", "<script src=\"&#128;&#x99;\">", "src", QString::fromUtf16(u"\u20AC\u2122")},
    {"nullAndOutOfRange", "<script src=\"&#0;&#x110000;&#xD800;\">", "src", QString::fromUtf16(u"\uFFFD\uFFFD\uFFFD")},
    {"astral", "<script src=\"&#x1F600;\">", "src", QString::fromUtf16(u"\U0001F600")},
    {"noDigits", "<script src=\"&#;&#x;&#\">", "src", "&#;&#x;&#"},
    {"unquotedReference", "<script src=a&amp;b>", "src", "a&b"},
    {"utf8Page", "<script src=\"caf\xC3\xA9.js\">", "src", QString::fromUtf16(u"caf\u00E9.js")},
    {"zeroWidthNoBreakSpaceKept", "<script src=\"\xEF\xBB\xBF" "a&#47;\xEF\xBB\xBF" "b\">", "src",
     QString(QChar(0xFEFF)) + QStringLiteral("a/") + QChar(0xFEFF) + QStringLiteral("b")},
    {"windows1252Page", "<script src=\"caf\xE9\x93.js\">", "src", QString::fromUtf16(u"caf\u00E9\u201C.js")},
};

// The name generator uses each case's name field, so each name field must be unique.
INSTANTIATE_TEST_SUITE_P(Html, Attributes, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

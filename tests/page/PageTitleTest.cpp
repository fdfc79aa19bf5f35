/*
 * Checks host::pageTitleOf against a table of pages, with one parameterised test per TitleCase,
 * named by its name field.
 */
#include "PageTitle.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* name;
    QByteArray page;
    QString title;
};

class PageTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(PageTitles, AreTheFirstTitleElementsText)
{
    EXPECT_EQ(host::pageTitleOf(GetParam().page), GetParam().title);
}

// The expected titles show whitespace runs collapsed and trimmed while &nbsp; stays as U+00A0.
// Markup and server code inside the title stay as text. Bytes without a byte order mark are read
// as Windows-1252, so 0x93 and 0x94 become curly quotes.
const TitleCase kTitleCases[] = {
    {"plain", "<html><head><title>Home</title></head>", "Home"},
    {"none", "<html><head></head><body>Home</body>", ""},
    {"upperCaseOverLines", "<TITLE>\r\n  Home\r\n  Page </TITLE>", "Home Page"},
    {"references", "<title>A &amp; B &lt;c&gt; &#169;</title>", QString::fromUtf16(u"A & B <c> \u00A9")},
    {"markupIsText", "<title><b>bold</b></title>", "<b>bold</b>"},
    {"inCommentIgnored", "<!-- <title>old</title> --><title>new</title>", "new"},
    {"firstOfTwo", "<title>one</title><title>two</title>", "one"},
    {"unclosed", "<title>open", "open"},
    {"windows1252", "<title>Caf\xE9 \x93q\x94</title>", QString::fromUtf16(u"Caf\u00E9 \u201Cq\u201D")},
    {"utf8WithByteOrderMark", "\xEF\xBB\xBF<title>Caf\xC3\xA9</title>", QString::fromUtf16(u"Caf\u00E9")},
    {"noBreakSpaceKept", "<title>a&nbsp;</title>", QString::fromUtf16(u"a\u00A0")},
    {"serverCodeFirst", "<%@ Language=VBScript %><title><%= x %></title>", "<%= x %>"},
};

// Test names come from the name field, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Page, PageTitles, ::testing::ValuesIn(kTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

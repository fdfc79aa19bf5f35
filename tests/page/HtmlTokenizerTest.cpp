/*
 * These tests cover HtmlTokenizer::tokenize, which returns tokens as byte ranges into the page
 * with a kind, the name's offset and length, and a self-closing flag. Text between tags produces
 * no token. Doctypes, CDATA, processing instructions and bogus end tags come back as Comment
 * tokens. Inside title, textarea, style, script and similar elements, markup is not tokenized
 * until the matching end tag, and the script cases follow HTML's escaped and double-escaped script
 * states.
 */
#include "HtmlTokenizer.h"

#include <gtest/gtest.h>

#include <QStringList>

using host::HtmlToken;
using host::HtmlTokenizer;

namespace {

// The tokens of a page as the bytes they cover; comments marked with '#', so a case shows both
// what is a tag and where each token ends.
QStringList tokenTexts(const QByteArray& page)
{
    // fromLatin1 maps each byte to one character, so token texts stay exact even for bytes that
    // are not UTF-8.
    QStringList texts;
    for (const HtmlToken& t : HtmlTokenizer::tokenize(page)) {
        const QString text = QString::fromLatin1(page.mid(t.begin, t.end - t.begin));
        // The '#' tells a comment token apart from a tag, e.g. "#<!DOCTYPE html>" versus "<p>".
        texts.append(t.kind == HtmlToken::Comment ? u'#' + text : text);
    }
    return texts;
}

struct TokenCase {
    const char* name;
    QByteArray page;
    QStringList tokens;
};

class Tokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, AreFoundWhereAnHtml5TokenizerFindsThem)
{
    EXPECT_EQ(tokenTexts(GetParam().page), GetParam().tokens);
}

// Some cases and what they show: "<" not followed by a letter is text, so that case has no tokens.
// A tag cut off by the page end is dropped. A processing instruction ends at its first '>' even
// inside quotes. After "<!-- <script>" inside script data, the first "</script>" does not end the
// script.
const TokenCase kTokenCases[] = {
    {"plain", "<p>a</p>", {"<p>", "</p>"}},
    {"letterCase", "<SCRIPT Src=a></ScRiPt>", {"<SCRIPT Src=a>", "</ScRiPt>"}},
    {"tagOverLines", "<script\r\n  src=\"a\"\r\n>x</script\r\n>", {"<script\r\n  src=\"a\"\r\n>", "</script\r\n>"}},
    {"gtInQuotedValues", "<a title=\"x>y\" alt='>'><b>", {"<a title=\"x>y\" alt='>'>", "<b>"}},
    {"gtEndsUnquotedValue", "<a href=x>y>", {"<a href=x>"}},
    {"ltNotFollowedByLetterIsText", "< b> <3 <% x %> <=", {}},
    {"ltInTextBeforeTag", "a<b>", {"<b>"}},
    {"serverCodeHidesNothing", "<%@ Language=VBScript %><head>", {"<head>"}},
    {"tagCutOffByEnd", "<p>x<a href=\"y", {"<p>"}},
    {"endTagCutOffByEnd", "<p>x</p", {"<p>"}},
    {"emptyEndTagDropped", "</><p>", {"<p>"}},
    {"comment", "<!-- <p> --><i>", {"#<!-- <p> -->", "<i>"}},
    {"shortestComment", "<!--><i>-->", {"#<!-->", "<i>"}},
    {"dashComment", "<!---><i>-->", {"#<!--->", "<i>"}},
    {"emptyComment", "<!----><i>", {"#<!---->", "<i>"}},
    {"commentEndsAtBangForm", "<!-- a --!><i>", {"#<!-- a --!>", "<i>"}},
    {"commentNotEndedBySpacedForm", "<!-- a -- ><i> -->", {"#<!-- a -- ><i> -->"}},
    {"commentRunsToEnd", "<!-- <p>", {"#<!-- <p>"}},
    {"doctype", "<!DOCTYPE html><p>", {"#<!DOCTYPE html>", "<p>"}},
    {"cdataIsBogusInHtml", "<![CDATA[<p>]]><i>", {"#<![CDATA[<p>", "<i>"}},
    {"processingInstruction", "<?xml x='>'?><p>", {"#<?xml x='>", "<p>"}},
    {"endTagNotStartingWithLetter", "</ p><i>", {"#</ p>", "<i>"}},
    {"titleIsRcdata", "<title><p></title ><i>", {"<title>", "</title >", "<i>"}},
    {"textareaIsRcdata", "<textarea></textareax><p></TEXTAREA><i>", {"<textarea>", "</TEXTAREA>", "<i>"}},
    {"styleIsRawText", "<style><!-- </p> --></style><i>", {"<style>", "</style>", "<i>"}},
    {"xmpIframeNoembedNoframes", "<xmp><p></xmp><iframe><p></iframe><noembed><p></noembed><noframes><p></noframes>",
     {"<xmp>", "</xmp>", "<iframe>", "</iframe>", "<noembed>", "</noembed>", "<noframes>", "</noframes>"}},
    {"rawTextEndTagWithAttribute", "<style></style a=\">\"><i>", {"<style>", "</style a=\">\">", "<i>"}},
    {"plaintextRunsToEnd", "<plaintext></plaintext><p>", {"<plaintext>"}},
    {"scriptData", "<script>if (a<b) x='</p>';</script><i>", {"<script>", "</script>", "<i>"}},
    {"scriptEndNeedsDelimiter", "<script></scripts></script><i>", {"<script>", "</script>", "<i>"}},
    {"scriptEscapedStillEndsAtEndTag", "<script><!-- a </script><i>", {"<script>", "</script>", "<i>"}},
    {"scriptDoubleEscaped", "<script><!-- <script></script> --></script><i>", {"<script>", "</script>", "<i>"}},
    {"doubleEscapeLeftByDashes", "<script><!-- <script> --></script><i>", {"<script>", "</script>", "<i>"}},
    {"doubleEscapeNeedsWholeWord", "<script><!-- <scripts></script><i>", {"<script>", "</script>", "<i>"}},
    {"scriptEscapeNeedsBothDashes", "<script><!- <script></script><i>", {"<script>", "</script>", "<i>"}},
    {"scriptCommentClosedThenScript", "<script><!-- --> <script></script><i>", {"<script>", "</script>", "<i>"}},
    {"selfClosingScriptStillScriptData", "<script/><p></script>", {"<script/>", "</script>"}},
    {"slashInsideTag", "<a/b=c/>", {"<a/b=c/>"}},
};

INSTANTIATE_TEST_SUITE_P(Html, Tokens, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// nameBegin and nameLength index into the page and keep the name's case; the tab ends the name.
TEST(HtmlTokenizer, OffsetsPointIntoThePageAndNamesAreAsWritten)
{
    const QByteArray page = "ab<DIV\tid=x>cd</Div>";
    const auto tokens = HtmlTokenizer::tokenize(page);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, HtmlToken::StartTag);
    EXPECT_EQ(page.mid(tokens[0].nameBegin, tokens[0].nameLength), "DIV");
    EXPECT_EQ(tokens[1].kind, HtmlToken::EndTag);
    EXPECT_EQ(page.mid(tokens[1].nameBegin, tokens[1].nameLength), "Div");
}

// selfClosing is set only when '/' sits right before '>' outside a value: in "<a href=x/>" the
// slash belongs to the unquoted value.
TEST(HtmlTokenizer, SelfClosingFlagOnlyWithSlashRightBeforeTheEnd)
{
    const QByteArray page = "<br/><br /><a href=x/><img src=\"y\"/>";
    const auto tokens = HtmlTokenizer::tokenize(page);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_TRUE(tokens[0].selfClosing);
    EXPECT_TRUE(tokens[1].selfClosing);
    EXPECT_FALSE(tokens[2].selfClosing) << "the slash belongs to the unquoted value";
    EXPECT_TRUE(tokens[3].selfClosing);
}

// The bytes E9, 93, FF and 80 are plain data, inside and outside the tag.
TEST(HtmlTokenizer, NonUtf8BytesAreData)
{
    const QByteArray page = "\xE9<p title=\"\x93\xFF\">\x80</p>";
    EXPECT_EQ(tokenTexts(page), (QStringList{QString::fromLatin1("<p title=\"\x93\xFF\">"), "</p>"}));
}

}  // namespace

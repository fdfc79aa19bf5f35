/*
 * These tests cover HtmlDocument's edits: insertAdjacentHTML, setOuterHTML (empty to remove) and
 * the element listings from all() and tags(). The expected page is always built by plain byte
 * splicing of the original, with no tokenizer involved. So each test shows that an edit touches
 * only the bytes of its own span and keeps every other byte, line ending and encoding. Element
 * handles stay tied to their bytes across later edits. A handle to a removed element throws
 * com::Error, and a listing keeps the elements it had when it was taken.
 */
#include "HtmlDocument.h"
#include "PageFixtures.h"

#include "com/Error.h"

#include <gtest/gtest.h>

using host::HtmlDocument;
using pagefixtures::fixture;

namespace {

// The same CRLF-terminated script link is inserted by several tests, so the expected bytes can be
// written from it.
const QString kLink = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\" src=\"../js/menu.js\"></SCRIPT>\r\n");

// Lists each script's src in the order tags() returns them, with "" for a script that has no src.
QStringList sourcesOf(HtmlDocument& document)
{
    QStringList sources;
    auto scripts = document.all()->tags(QStringLiteral("SCRIPT"));
    for (int32_t i = 0; i < scripts->length(); ++i)
        sources.append(scripts->Item(i)->src());
    return sources;
}

// The page with text put before the first occurrence of marker (at the end for an empty marker):
// what the page must become, worked out without the tokenizer.
QByteArray insertedBefore(const QByteArray& page, const QByteArray& marker, const QByteArray& text)
{
    // The offset of the marker's first occurrence, or the page end for an empty marker. A marker
    // that is not found fails the expectation on the next line.
    const qsizetype at = marker.isEmpty() ? page.size() : page.indexOf(marker);
    EXPECT_GE(at, 0) << "marker missing: " << marker.constData();
    return page.left(at) + text + page.mid(at);
}

struct HeadCase {
    const char* name;
    QByteArray page;
    QByteArray insertBefore;  // the link goes just before the first occurrence of this ("": the end)
};

class InsertIntoHead : public ::testing::TestWithParam<HeadCase> {};

// The page must hold exactly one listed head. The link is put beforeEnd there, and the bytes must
// equal the page with the link spliced in before the case's marker. The new script must then also
// appear in a fresh listing.
TEST_P(InsertIntoHead, PutsTheLinkLastInHeadAndKeepsEveryOtherByte)
{
    auto document = HtmlDocument::fromBytes(GetParam().page);
    auto heads = document->all()->tags(QStringLiteral("head"));
    ASSERT_EQ(heads->length(), 1);
    heads->Item(0)->insertAdjacentHTML(QStringLiteral("beforeEnd"), kLink);
    EXPECT_EQ(document->bytes(), insertedBefore(GetParam().page, GetParam().insertBefore, kLink.toUtf8()));
    EXPECT_TRUE(sourcesOf(*document).contains(u"../js/menu.js"));
}

// The marker is where the head really ends. For example, in "endImpliedByText" the text "Hello"
// after the title closes the head, so the link goes before "Hello". A "</head>" inside a comment,
// script or title is not the end. With no end at all the link is appended, and an unclosed comment
// runs to the page end, so the link goes before it.
const HeadCase kHeadCases[] = {
    {"crlf", fixture("crlf.htm"), "</head>"},
    {"byteOrderMarkUpperCase", fixture("bom-upper.htm"), "</HEAD>"},
    {"windows1252", fixture("windows-1252.htm"), "</head>"},
    {"aspServerCodeFirst", fixture("asp-server-code.asp"), "</head>"},
    {"endImpliedByBody", fixture("head-implied-end.htm"), "<body"},
    {"endImpliedByText", "<html><head><title>t</title>\r\nHello<p>", "Hello"},
    {"endImpliedByDiv", "<head><meta charset=utf-8><div>x</div></head>", "<div>"},
    {"endImpliedByEndBody", "<head><link rel=x></body>", "</body>"},
    {"endTagWithSpace", "<head><title>x</title></head ><body>", "</head >"},
    {"startTagOverLines", "<head\r\n  profile=\"p\"\r\n><title>x</title>\r\n</head>\r\n", "</head>\r\n"},
    {"endInCommentIgnored", "<head><!-- </head> --></head>\r\n<body>", "</head>\r\n<body>"},
    {"endInScriptIgnored", "<head><script>s='</head>'</script></head><body>", "</head><body>"},
    {"endInTitleIgnored", "<head><title></head></title></head><body>", "</head><body>"},
    {"strayEndTagIgnored", "<head></div><title>x</title></head>", "</head>"},
    {"endOfPage", "<head><title>x</title>\r\n", ""},
    {"beforeCommentLeftOpen", "<head><title>x</title><!-- open", "<!-- open"},
};

INSTANTIATE_TEST_SUITE_P(Page, InsertIntoHead, ::testing::ValuesIn(kHeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A head is listed only if the page writes its start tag; an implied head is not. This holds for
// an empty page too, and Item(0) on the empty listing throws.
TEST(PageDocument, AHeadTheSourceDoesNotWriteIsNotListed)
{
    for (const QByteArray& page : {fixture("no-head.htm"), QByteArray("<title>x</title><p>"), QByteArray("")}) {
        auto document = HtmlDocument::fromBytes(page);
        auto heads = document->all()->tags(QStringLiteral("HEAD"));
        EXPECT_EQ(heads->length(), 0) << page.constData();
        EXPECT_THROW(heads->Item(0), com::Error);
    }
}

TEST(PageDocument, ScriptsHiddenInCommentsAndRawTextAreNotListed)
{
    auto document = HtmlDocument::fromBytes(fixture("scripts-hidden.htm"));
    // The scripts right after "<!-->" and "<!--->" are real (those comments end at once); the
    // inline scripts holding "<script src=...>" text have no src.
    EXPECT_EQ(sourcesOf(*document), (QStringList{"after-short-comment.js", "after-dash-comment.js", "", ""}));
}

// Besides the quoting styles, the list shows a script without src as "" and references decoded in
// src: &copy followed by '=' stays as written.
TEST(PageDocument, ListsScriptsInEveryQuotingStyle)
{
    auto document = HtmlDocument::fromBytes(fixture("quoting.htm"));
    EXPECT_EQ(sourcesOf(*document), (QStringList{"double.js", "single.js", "unquoted.js", "", "spaced.js",
                                                 "a&b.js?x=1&copy=2", "/abs/path.js"}));
}

// The ASP "<%...%>" block before <html> is text to the tokenizer, so the head after it is still
// found.
TEST(PageDocument, ServerCodeBeforeHtmlDoesNotHideHead)
{
    auto document = HtmlDocument::fromBytes(fixture("asp-server-code.asp"));
    EXPECT_EQ(document->all()->tags(QStringLiteral("head"))->length(), 1);
    EXPECT_EQ(sourcesOf(*document), QStringList{"js/menu.js"});
}

struct RemovalCase {
    const char* name;
    QByteArray page;
    QString src;                 // every script with this src is removed, from one listing
    QList<QByteArray> removed;   // the exact texts that must disappear, first occurrences
};

class RemoveScripts : public ::testing::TestWithParam<RemovalCase> {};

// All matching scripts are removed through one listing taken before any edit. The expected page
// removes each listed text at its first remaining occurrence, in order. So three identical texts
// remove three successive copies.
TEST_P(RemoveScripts, CutsExactlyTheElementsFromOneListing)
{
    const RemovalCase& c = GetParam();
    auto document = HtmlDocument::fromBytes(c.page);
    auto scripts = document->all()->tags(QStringLiteral("SCRIPT"));
    // scripts->length() stays the original count while elements are removed, so the loop visits
    // every element that was listed.
    for (int32_t i = 0; i < scripts->length(); ++i) {
        auto script = scripts->Item(i);
        if (script->src() == c.src)
            script->setOuterHTML(QString());
    }
    QByteArray expected = c.page;
    for (const QByteArray& text : c.removed) {
        ASSERT_GE(expected.indexOf(text), 0) << text.constData();
        expected.remove(expected.indexOf(text), text.size());
    }
    EXPECT_EQ(document->bytes(), expected);
}

// In "unclosedAtEnd" a script without an end tag runs to the page end, so its span includes its
// text. In "endTagWithAttributes" the end tag's quoted ">" is part of the span.
const RemovalCase kRemovalCases[] = {
    {"twoLinksSameScript", fixture("two-links.htm"), "../js/menu.js",
     {"<script language=\"JavaScript\" src=\"../js/menu.js\"></script>",
      "<SCRIPT\r\n  LANGUAGE=\"JavaScript\"\r\n  SRC='../js/menu.js'\r\n></SCRIPT>"}},
    {"upperCaseWithByteOrderMark", fixture("bom-upper.htm"), "../js/menu.js",
     {"<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"../js/menu.js\"></SCRIPT>"}},
    {"windows1252", fixture("windows-1252.htm"), QString::fromUtf16(u"caf\u00E9.js"), {"<script src=\"caf\xE9.js\"></script>"}},
    {"unclosedAtEnd", "<p>x</p><script src=a.js>var a;\r\n", "a.js", {"<script src=a.js>var a;\r\n"}},
    {"endTagWithAttributes", "<script src=a.js></script foo=\">\">x", "a.js", {"<script src=a.js></script foo=\">\">"}},
    {"threeInARow", "<script src=a.js></script><script src=a.js></script><script src=a.js></script>", "a.js",
     {"<script src=a.js></script>", "<script src=a.js></script>", "<script src=a.js></script>"}},
    {"otherScriptsKept", "<script src=b.js></script><script src=a.js></script><script src=c.js></script>", "a.js",
     {"<script src=a.js></script>"}},
};

INSTANTIATE_TEST_SUITE_P(Page, RemoveScripts, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy inside the comment is not an element, so Item(0) is the real script after the comment.
// Only that one is cut.
TEST(PageDocument, CommentedCopyIsNotTheOneRemoved)
{
    const QByteArray page = "<!-- <script src=a.js></script> --><script src=a.js></script>";
    auto document = HtmlDocument::fromBytes(page);
    document->all()->tags(QStringLiteral("script"))->Item(0)->setOuterHTML(QString());
    EXPECT_EQ(document->bytes(), "<!-- <script src=a.js></script> -->");
}

// After one element is removed, a handle to it throws with "removed" in its description, including
// on a second removal. The other element keeps its text even after an insertion before it shifts
// its offsets. The listing still reports two elements.
TEST(PageDocument, RemovedElementThrowsAndOthersFollowTheirBytes)
{
    auto document = HtmlDocument::fromBytes("<head><script src=a.js></script><script src=b.js></script></head>");
    auto all = document->all();
    auto head = all->tags(QStringLiteral("head"))->Item(0);
    auto scripts = all->tags(QStringLiteral("script"));
    auto first = scripts->Item(0);
    auto second = scripts->Item(1);
    first->setOuterHTML(QString());
    try {
        first->src();
        FAIL() << "a removed element must not be usable";
    } catch (const com::Error& e) {
        EXPECT_TRUE(e.description().contains(u"removed")) << e.description().toStdString();
    }
    EXPECT_THROW(first->setOuterHTML(QString()), com::Error);
    EXPECT_EQ(second->src(), "b.js");
    EXPECT_EQ(second->outerHTML(), "<script src=b.js></script>");
    head->insertAdjacentHTML(QStringLiteral("beforeEnd"), kLink);
    EXPECT_EQ(second->outerHTML(), "<script src=b.js></script>");
    second->setOuterHTML(QString());
    EXPECT_EQ(document->bytes(), "<head>" + kLink.toUtf8() + "</head>");
    EXPECT_EQ(scripts->length(), 2) << "a listing is taken once and does not follow edits";
}

// Removing the div also invalidates the script nested in it. The italic after the div keeps its
// text at its new position.
TEST(PageDocument, RemovingAnElementRemovesTheElementsInsideIt)
{
    auto document = HtmlDocument::fromBytes("<div><p>a</p><script src=x></script></div><i>b</i>");
    auto all = document->all();
    auto script = all->tags(QStringLiteral("script"))->Item(0);
    auto italic = all->tags(QStringLiteral("i"))->Item(0);
    all->tags(QStringLiteral("div"))->Item(0)->setOuterHTML(QString());
    EXPECT_EQ(document->bytes(), "<i>b</i>");
    EXPECT_THROW(script->src(), com::Error);
    EXPECT_EQ(italic->outerHTML(), "<i>b</i>");
}

struct AdjacentCase {
    const char* where;
    QByteArray expected;
};

// The four places around <b>y</b> are: before its start tag, after its start tag, before its end
// tag and after its end tag. The place name matches in any case ("AFTERBEGIN").
TEST(PageDocument, InsertsAtEachAdjacentPlace)
{
    const AdjacentCase cases[] = {
        {"beforeBegin", "<p>[x]<b>y</b></p>"},
        {"AFTERBEGIN", "<p><b>[x]y</b></p>"},
        {"beforeEnd", "<p><b>y[x]</b></p>"},
        {"afterEnd", "<p><b>y</b>[x]</p>"},
    };
    for (const AdjacentCase& c : cases) {
        auto document = HtmlDocument::fromBytes("<p><b>y</b></p>");
        document->all()->tags(QStringLiteral("b"))->Item(0)->insertAdjacentHTML(QString::fromLatin1(c.where), QStringLiteral("[x]"));
        EXPECT_EQ(document->bytes(), c.expected) << c.where;
    }
}

// "inside" is no place, and a void br has no end to insert before. Both calls throw, and the
// failed calls leave the bytes unchanged and the document unmodified.
TEST(PageDocument, RefusesPlacesThatDoNotExist)
{
    auto document = HtmlDocument::fromBytes("<p>x<br></p>");
    auto all = document->all();
    EXPECT_THROW(all->tags(QStringLiteral("p"))->Item(0)->insertAdjacentHTML(QStringLiteral("inside"), QStringLiteral("y")), com::Error);
    EXPECT_THROW(all->tags(QStringLiteral("br"))->Item(0)->insertAdjacentHTML(QStringLiteral("beforeEnd"), QStringLiteral("y")), com::Error);
    EXPECT_EQ(document->bytes(), "<p>x<br></p>");
    EXPECT_FALSE(document->isModified());
}

TEST(PageDocument, ReplacingOuterHtmlSwapsTheElementBytes)
{
    auto document = HtmlDocument::fromBytes("a<script src=old.js></script>b");
    document->all()->tags(QStringLiteral("script"))->Item(0)->setOuterHTML(QStringLiteral("<script src=new.js></script>"));
    EXPECT_EQ(document->bytes(), "a<script src=new.js></script>b");
    EXPECT_EQ(sourcesOf(*document), QStringList{"new.js"});
}

// The byte E9 alone is not UTF-8, so the first page is windows-1252. There é is written as E9 and
// the en dash as 0x96, and U+4E2D, which that encoding lacks, becomes the reference &#20013;. The
// second page is UTF-8, so the inserted text is written as UTF-8.
TEST(PageDocument, InsertedTextTakesThePageEncoding)
{
    const QString text = QString::fromUtf16(u"<!-- caf\u00E9 \u2013 \u4E2D -->");
    auto latin = HtmlDocument::fromBytes("<head><title>\xE9</title></head>");
    latin->all()->Item(0)->insertAdjacentHTML(QStringLiteral("beforeEnd"), text);
    EXPECT_EQ(latin->bytes(), "<head><title>\xE9</title><!-- caf\xE9 \x96 &#20013; --></head>");
    auto utf8 = HtmlDocument::fromBytes("<head><title>\xC3\xA9</title></head>");
    utf8->all()->Item(0)->insertAdjacentHTML(QStringLiteral("beforeEnd"), text);
    EXPECT_EQ(utf8->bytes(), "<head><title>\xC3\xA9</title>" + text.toUtf8() + "</head>");
}

// tagName is upper-cased while outerHTML keeps the bytes as written. tags() matches names in any
// case, and an index outside 0 to 2 throws on either side.
TEST(PageDocument, ElementNamesAndTextAsWritten)
{
    auto document = HtmlDocument::fromBytes("<Html><HEAD><Title>T</Title></HEAD></Html>");
    auto all = document->all();
    ASSERT_EQ(all->length(), 3);
    EXPECT_EQ(all->Item(0)->tagName(), "HTML");
    EXPECT_EQ(all->Item(1)->tagName(), "HEAD");
    EXPECT_EQ(all->Item(2)->tagName(), "TITLE");
    EXPECT_EQ(all->Item(1)->outerHTML(), "<HEAD><Title>T</Title></HEAD>");
    EXPECT_EQ(all->tags(QStringLiteral("tItLe"))->length(), 1);
    EXPECT_THROW(all->Item(3), com::Error);
    EXPECT_THROW(all->Item(-1), com::Error);
}

// Records the document pointer passed to each callback, so a test can count the calls and check
// which document made them.
class CountingObserver : public host::DocumentObserver {
public:
    void documentChanged(HtmlDocument* d) override { changed.push_back(d); }
    void documentDestroyed(HtmlDocument* d) override { destroyed.push_back(d); }
    std::vector<HtmlDocument*> changed;
    std::vector<HtmlDocument*> destroyed;
};

// Two removals produce a single documentChanged, because the observer hears only of the first
// change, and reading produces none. documentDestroyed fires once, after the document and its
// element handles go out of scope.
TEST(PageDocument, TellsItsObserverOfTheFirstChangeAndOfItsEnd)
{
    CountingObserver observer;
    HtmlDocument* raw = nullptr;
    {
        auto document = HtmlDocument::fromBytes("<head></head><script src=a></script><script src=b></script>");
        raw = document.get();
        document->setObserver(&observer);
        EXPECT_EQ(sourcesOf(*document), (QStringList{"a", "b"}));
        EXPECT_TRUE(observer.changed.empty()) << "reading is no change";
        auto scripts = document->all()->tags(QStringLiteral("script"));
        scripts->Item(0)->setOuterHTML(QString());
        scripts->Item(1)->setOuterHTML(QString());
        EXPECT_EQ(observer.changed, std::vector<HtmlDocument*>{raw});
        EXPECT_TRUE(document->isModified());
        EXPECT_TRUE(observer.destroyed.empty()) << "the elements keep the document alive";
    }
    EXPECT_EQ(observer.destroyed, std::vector<HtmlDocument*>{raw});
}

// Listing the scripts of any fixture must neither alter its bytes nor mark the document modified.
TEST(PageDocument, UnchangedDocumentKeepsItsBytes)
{
    for (const QString& name : pagefixtures::fixtureNames()) {
        const QByteArray page = fixture(name);
        auto document = HtmlDocument::fromBytes(page);
        sourcesOf(*document);
        EXPECT_EQ(document->bytes(), page) << name.toStdString();
        EXPECT_FALSE(document->isModified());
    }
}

}  // namespace

/*
 * Tests modMain::ExecuteQueues against TestWeb, a web on disk, and RecordingView, which records
 * what the engine shows. QueueRun fills a fresh view with the script text and queue entries given
 * as web URLs, and execute runs the engine once. The parameterised suites check the exact bytes a
 * link adds, which existing links count as links, and which elements removal takes. The remaining
 * tests check status text, progress, button order, the rounding of the saved maximum, and the view
 * and files left after each kind of failure.
 */
#include "RecordingView.h"
#include "TestWeb.h"

#include "engine/EngineText.h"
#include "engine/modMain.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using tagwright::EngineButton;
using tagwright::EngineQueue;
using tagwright::modMain;

// The script's content does not matter; the file only has to exist in the web.
const QByteArray kScript = "var menu = 1;\n";
// This page has a one-line head with no line breaks, so each expected result shows exactly where
// the link goes.
const QByteArray kPlainPage = "<html><head><title>A</title></head><body>a</body></html>";

// Runs the queues of a fresh view over the web with the given script and pages.
struct QueueRun {
    // Held by reference, so the TestWeb must outlive the run.
    TestWeb& web;
    RecordingView view;
    modMain engine;

    // All add entries are appended before any remove entry, and each queue keeps the order of its
    // list.
    QueueRun(TestWeb& w, const QString& script, const QStringList& add, const QStringList& remove = {})
        : web(w), engine(w.applicationPtr())
    {
        view.setScriptText(script);
        for (const QString& page : add)
            view.queueAppend(EngineQueue::Add, web.url(page));
        for (const QString& page : remove)
            view.queueAppend(EngineQueue::Remove, web.url(page));
    }
    // Can be called again on the same view, as the test that reruns after a failure does.
    void execute() { engine.ExecuteQueues(view); }
};

// ---- the link written -----------------------------------------------------------------------

struct LinkCase {
    const char* name;
    const char* page;
    const char* script;
    QByteArray before;
    QByteArray after;
};

// Lets gtest show the case name instead of dumping the page bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, InsertsExactlyTheLinkAsTheLastThingInHead)
{
    const LinkCase& c = GetParam();
    TestWeb web({{QString::fromUtf8(c.script), kScript}, {QString::fromUtf8(c.page), c.before}});
    QueueRun run(web, QString::fromUtf8(c.script), {QString::fromUtf8(c.page)});
    run.execute();
    // The message after << is built only when the assertion fails, which means messages is not
    // empty, so front() is valid there.
    ASSERT_TRUE(run.view.messages().empty()) << run.view.messages().front().text.toStdString();
    EXPECT_EQ(web.read(QString::fromUtf8(c.page)), c.after);
    // Expects no window for the page afterwards.
    EXPECT_FALSE(web.application()->pageWindow(web.url(QString::fromUtf8(c.page)))) << "saved and closed";
}

// src is relative to the page's folder, with one "../" per folder level. For docs/api/b.asp,
// js/menu.js becomes ../../js/menu.js. The link goes just before the closing head tag, in whatever
// letter case the page uses, and always ends in \r\n, even in the page that otherwise uses \n. The
// BOM, server code and other scripts are kept.
INSTANTIATE_TEST_SUITE_P(
    Pages, LinkTest,
    ::testing::Values(
        LinkCase{"RootPage", "index.htm", "js/menu.js", kPlainPage,
                 "<html><head><title>A</title><SCRIPT LANGUAGE=\"JavaScript\" src=\"js/menu.js\"></SCRIPT>\r\n"
                 "</head><body>a</body></html>"},
        LinkCase{"NestedCrlfUpperCaseHead", "docs/a.htm", "js/menu.js",
                 "<html>\r\n<HEAD>\r\n<title>A</title>\r\n</HEAD>\r\n<body>a</body>\r\n</html>\r\n",
                 "<html>\r\n<HEAD>\r\n<title>A</title>\r\n<SCRIPT LANGUAGE=\"JavaScript\" src=\"../js/menu.js\"></SCRIPT>\r\n"
                 "</HEAD>\r\n<body>a</body>\r\n</html>\r\n"},
        LinkCase{"DeepAspWithBomAndServerCode", "docs/api/b.asp", "js/menu.js",
                 "\xEF\xBB\xBF<%@ Language=VBScript %>\n<html><head>\n<meta charset=\"utf-8\">\n</head>\n<body><% =Now %></body></html>\n",
                 "\xEF\xBB\xBF<%@ Language=VBScript %>\n<html><head>\n<meta charset=\"utf-8\">\n"
                 "<SCRIPT LANGUAGE=\"JavaScript\" src=\"../../js/menu.js\"></SCRIPT>\r\n</head>\n<body><% =Now %></body></html>\n"},
        LinkCase{"PageBesideTheScript", "js/page.html", "js/menu.js", kPlainPage,
                 "<html><head><title>A</title><SCRIPT LANGUAGE=\"JavaScript\" src=\"menu.js\"></SCRIPT>\r\n"
                 "</head><body>a</body></html>"},
        LinkCase{"VbScript", "docs/a.htm", "lib/tools.vbs", kPlainPage,
                 "<html><head><title>A</title><SCRIPT LANGUAGE=\"VBScript\" src=\"../lib/tools.vbs\"></SCRIPT>\r\n"
                 "</head><body>a</body></html>"},
        LinkCase{"UpperCaseJs", "index.htm", "js/MENU.JS", kPlainPage,
                 "<html><head><title>A</title><SCRIPT LANGUAGE=\"JavaScript\" src=\"js/MENU.JS\"></SCRIPT>\r\n"
                 "</head><body>a</body></html>"},
        LinkCase{"OtherScriptStays", "index.htm", "js/menu.js",
                 "<html><head><script src=\"js/other.js\"></script></head><body></body></html>",
                 "<html><head><script src=\"js/other.js\"></script>"
                 "<SCRIPT LANGUAGE=\"JavaScript\" src=\"js/menu.js\"></SCRIPT>\r\n</head><body></body></html>"},
        // Names that are not safe in an attribute travel percent-encoded.
        LinkCase{"ScriptNameWithSpaceQuoteLtAmp", "docs/a.htm", "js/my \"menu\" <a&b>.js", kPlainPage,
                 "<html><head><title>A</title><SCRIPT LANGUAGE=\"JavaScript\" src=\"../js/my%20%22menu%22%20%3Ca%26b%3E.js\">"
                 "</SCRIPT>\r\n</head><body>a</body></html>"},
        LinkCase{"ScriptNameNonAscii", "index.htm", "js/m\xC3\xA9nu.js", kPlainPage,
                 "<html><head><title>A</title><SCRIPT LANGUAGE=\"JavaScript\" src=\"js/m%C3%A9nu.js\"></SCRIPT>\r\n"
                 "</head><body>a</body></html>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Traced from the cases: any file ending "js" in any letter case gives JavaScript, even "a.xjs" or
// a bare "js" folder. Everything else gives VBScript, including "a.ts", the reversed "a.sj", the
// one character "j" and the empty string.
TEST(LanguageWord, FollowsTheLastTwoCharacters)
{
    const struct {
        const char* url;
        const char* word;
    } cases[] = {
        {"file:///w/js/menu.js", "JavaScript"}, {"file:///w/js/MENU.JS", "JavaScript"},
        {"file:///w/js/menu.Js", "JavaScript"}, {"file:///w/a.xjs", "JavaScript"},
        {"file:///w/a.vbs", "VBScript"},        {"file:///w/a.ts", "VBScript"},
        {"file:///w/a.sj", "VBScript"},         {"file:///w/js", "JavaScript"},
        {"j", "VBScript"},                     {"", "VBScript"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagwright::EngineText::languageWord(QString::fromUtf8(c.url)), QString::fromUtf8(c.word)) << c.url;
}

// ---- pages that already link the script -----------------------------------------------------

struct LinkedCase {
    const char* name;
    const char* page;
    QByteArray text;
    bool linked;
};

void PrintTo(const LinkedCase& c, std::ostream* os) { *os << c.name; }

class AlreadyLinkedTest : public ::testing::TestWithParam<LinkedCase> {};

TEST_P(AlreadyLinkedTest, LinkedPageIsLeftOpenAndUnchanged)
{
    const LinkedCase& c = GetParam();
    const QString page = QString::fromUtf8(c.page);
    TestWeb web({{"js/menu.js", kScript}, {page, c.text}, {"zz.htm", kPlainPage}});
    const QByteArray before = web.read(page);
    // zz.htm follows the page in the add queue, which shows that finding a link does not stop the
    // run.
    QueueRun run(web, "js/menu.js", {page, "zz.htm"});
    run.execute();
    ASSERT_TRUE(run.view.messages().empty()) << run.view.messages().front().text.toStdString();
    // A linked page must keep its bytes and its open window. An unlinked one must end up with
    // exactly one JavaScript link and be closed.
    if (c.linked) {
        EXPECT_EQ(web.read(page), before);
        EXPECT_TRUE(web.application()->pageWindow(web.url(page))) << "the linked page's window stays open";
    } else {
        EXPECT_EQ(web.read(page).count("<SCRIPT LANGUAGE=\"JavaScript\""), 1);
        EXPECT_FALSE(web.application()->pageWindow(web.url(page)));
    }
    // The next page is processed as usual.
    EXPECT_TRUE(web.read("zz.htm").contains("<SCRIPT LANGUAGE=\"JavaScript\" src=\"js/menu.js\"></SCRIPT>\r\n</head>"));
    // In both branches the page counts as linked once the run is over, either from before the run
    // or by the run itself.
    host::ComPtr<host::HostFile> file = web.web()->FindFileByUrl(web.url(page));
    EXPECT_TRUE(run.engine.IsAlreadyLinked(file.get(), web.url("js/menu.js"))) << "linked after the run";
}

// From the cases: src is resolved from the page's own folder, dot segments and an absolute %WEB%
// URL resolve to the script, and a match anywhere in the page counts. Matching is case-sensitive,
// and text in a comment or inside an inline script is not a link.
INSTANTIATE_TEST_SUITE_P(
    Pages, AlreadyLinkedTest,
    ::testing::Values(
        LinkedCase{"RootRelative", "index.htm", "<html><head><script src=\"js/menu.js\"></script></head></html>", true},
        LinkedCase{"SubfolderPageRelative", "docs/api/a.htm",
                   "<html><head><script src=\"../../js/menu.js\"></script></head></html>", true},
        LinkedCase{"SubfolderDotSegments", "docs/a.htm",
                   "<html><head><script src=\"./../js/./menu.js\"></script></head></html>", true},
        LinkedCase{"AbsoluteUrl", "docs/a.htm", "<html><head><script src=\"%WEB%/js/menu.js\"></script></head></html>", true},
        LinkedCase{"SecondOfTwoScripts", "index.htm",
                   "<html><head><script src=\"js/other.js\"></script><script src=\"js/menu.js\"></script></head></html>", true},
        LinkedCase{"FirstOfTwoScripts", "index.htm",
                   "<html><head><script src=\"js/menu.js\"></script><script src=\"js/other.js\"></script></head></html>", true},
        LinkedCase{"InBody", "index.htm", "<html><head></head><body><script src=\"js/menu.js\"></script></body></html>", true},
        // Not links: read from the root instead of the page's folder, another letter case, a
        // comment, text inside another script.
        LinkedCase{"SubfolderPageWithRootRelativeText", "docs/a.htm",
                   "<html><head><script src=\"js/menu.js\"></script></head></html>", false},
        LinkedCase{"OtherLetterCase", "index.htm", "<html><head><script src=\"JS/menu.js\"></script></head></html>", false},
        LinkedCase{"InComment", "index.htm", "<html><head><!-- <script src=\"js/menu.js\"></script> --></head></html>", false},
        LinkedCase{"InsideInlineScript", "index.htm",
                   "<html><head><script>document.write('<script src=\"js/menu.js\"></scr' + 'ipt>')</script></head></html>",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- removal ---------------------------------------------------------------------------------

struct RemoveCase {
    const char* name;
    QByteArray before;
    QByteArray after;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveTest : public ::testing::TestWithParam<RemoveCase> {};

// Only the remove queue is filled. The expected bytes are passed through web.withWebUrl before
// they are compared.
TEST_P(RemoveTest, RemovesEveryMatchingElementAndNothingElse)
{
    const RemoveCase& c = GetParam();
    TestWeb web({{"js/menu.js", kScript}, {"docs/a.htm", c.before}});
    QueueRun run(web, "js/menu.js", {}, {"docs/a.htm"});
    run.execute();
    ASSERT_TRUE(run.view.messages().empty()) << run.view.messages().front().text.toStdString();
    EXPECT_EQ(web.read("docs/a.htm"), web.withWebUrl(c.after));
    EXPECT_FALSE(web.application()->pageWindow(web.url("docs/a.htm")));
}

// From the cases: every matching element goes, whether quoted, single-quoted, unquoted, with
// backslashes or with content, and the line ends around it stay. RelativeSource, for example,
// leaves "\r\n\r\n". Other letter cases, other folders, similar names, comments and inline text
// all stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Links, RemoveTest,
    ::testing::Values(
        RemoveCase{"RelativeSource",
                   "<html><head>\r\n<SCRIPT LANGUAGE=\"JavaScript\" src=\"../js/menu.js\"></SCRIPT>\r\n</head></html>",
                   "<html><head>\r\n\r\n</head></html>"},
        RemoveCase{"Backslashes", "<head>\n<script src=\"..\\js\\menu.js\"></script>\n</head>", "<head>\n\n</head>"},
        RemoveCase{"AbsoluteUrl", "<head><script src=\"%WEB%/js/menu.js\"></script></head>", "<head></head>"},
        RemoveCase{"DotSegmentsResolveToTheScript", "<head><script src=\"./../js/x/../menu.js\"></script></head>",
                   "<head></head>"},
        RemoveCase{"EveryMatchNotOnlyTheFirst",
                   "<head><script src=\"../js/menu.js\"></script><script src=\"a.js\"></script>"
                   "<SCRIPT src='../js/menu.js'>/* x */</SCRIPT></head><body><script src=../js/menu.js></script></body>",
                   "<head><script src=\"a.js\"></script></head><body></body>"},
        RemoveCase{"OtherLetterCaseKept", "<head><script src=\"../JS/menu.js\"></script></head>",
                   "<head><script src=\"../JS/menu.js\"></script></head>"},
        RemoveCase{"SimilarNamesKept",
                   "<head><script src=\"../js/submenu.js\"></script><script src=\"../other/menu.js\"></script>"
                   "<script src=\"menu.js\"></script></head>",
                   "<head><script src=\"../js/submenu.js\"></script><script src=\"../other/menu.js\"></script>"
                   "<script src=\"menu.js\"></script></head>"},
        RemoveCase{"CommentAndInlineTextKept",
                   "<head><!-- <script src=\"../js/menu.js\"></script> -->"
                   "<script>var s = '<script src=\"../js/menu.js\"></scr' + 'ipt>';</script></head>",
                   "<head><!-- <script src=\"../js/menu.js\"></script> -->"
                   "<script>var s = '<script src=\"../js/menu.js\"></scr' + 'ipt>';</script></head>"},
        RemoveCase{"NoLinkNothingChanges", "<html><head><title>x</title></head></html>",
                   "<html><head><title>x</title></head></html>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlinking removes the element alone: the line end written after it stays, every other byte
// of the page is as it was before the link.
TEST(ExecuteQueues, LinkThenUnlinkLeavesOnlyTheLineEnd)
{
    // The BOM and the \xE9 bytes, which are not valid UTF-8, must come through a link and an
    // unlink unchanged.
    const QByteArray headStart = "\xEF\xBB\xBF<html>\r\n<head>\r\n<title>\xE9t\xE9</title>\r\n";
    const QByteArray headEnd = "</head>\n<body><!-- c --></body></html>";
    // The three names cover a plain name, one that needs percent-encoding and a non-ASCII one, in
    // a root page and in a page two levels deep.
    for (const char* script : {"js/menu.js", "js/my \"menu\" <a&b>.js", "js/m\xC3\xA9nu.js"}) {
        TestWeb web({{QString::fromUtf8(script), kScript}, {"docs/api/p.htm", headStart + headEnd}, {"p.htm", headStart + headEnd}});
        QueueRun link(web, QString::fromUtf8(script), {"docs/api/p.htm", "p.htm"});
        link.execute();
        ASSERT_TRUE(link.view.messages().empty()) << script;
        // A root page's link starts "js/", with no "../" in front.
        ASSERT_TRUE(web.read("p.htm").startsWith(headStart + "<SCRIPT LANGUAGE=\"JavaScript\" src=\"js/")) << script;
        QueueRun unlink(web, QString::fromUtf8(script), {}, {"docs/api/p.htm", "p.htm"});
        unlink.execute();
        ASSERT_TRUE(unlink.view.messages().empty()) << script;
        // After the unlink, only the "\r\n" written after the element is left between the original
        // head and headEnd.
        EXPECT_EQ(web.read("p.htm"), headStart + "\r\n" + headEnd) << script;
        EXPECT_EQ(web.read("docs/api/p.htm"), headStart + "\r\n" + headEnd) << script;
    }
}

// ---- status, progress, buttons ---------------------------------------------------------------

TEST(ExecuteQueues, ShowsProgressAndStatusForEveryEntryThenReady)
{
    TestWeb web({{"js/menu.js", kScript}, {"index.htm", kPlainPage}, {"docs/a.htm", kPlainPage}, {"docs/b.htm", kPlainPage}});
    // Three entries in total: two to add and one to remove.
    QueueRun run(web, "js/menu.js", {"index.htm", "docs/a.htm"}, {"docs/b.htm"});
    run.view.setProgressMax(7.5f);  // kept as 8: rounded half to even
    // The preset panel counts must both read "0" after a run that succeeds.
    run.view.setPanelText(2, "2");
    run.view.setPanelText(3, "1");
    run.execute();

    ASSERT_EQ(run.view.statusTexts(),
              QStringList({"Processing index.htm", "Processing docs/a.htm", "Processing docs/b.htm", "Ready"}));
    // While each entry runs, progress counts 1, 2, 3 out of a maximum equal to the number of
    // entries, 3, with every button disabled and the window topmost.
    for (size_t i = 0; i < 3; ++i) {
        const auto& s = run.view.snapshots[i];
        EXPECT_EQ(s.progressValue, float(i + 1)) << i;
        EXPECT_EQ(s.progressMax, 3.0f) << i;
        EXPECT_FALSE(s.anyButtonEnabled) << i;
        EXPECT_TRUE(s.topmost) << i;
    }
    // Afterwards progress is reset to 0, and the maximum saved before the run comes back as 8.
    EXPECT_EQ(run.view.progressValue(), 0.0f);
    EXPECT_EQ(run.view.progressMax(), 8.0f);
    EXPECT_EQ(run.view.panelText(1), "Ready");
    EXPECT_EQ(run.view.panelText(2), "0");
    EXPECT_EQ(run.view.panelText(3), "0");
    EXPECT_TRUE(run.view.queue(EngineQueue::Add).isEmpty());
    EXPECT_TRUE(run.view.queue(EngineQueue::Remove).isEmpty());
    EXPECT_FALSE(run.view.topmost());
    // All five buttons are disabled first. On re-enabling, Remove stays off because the file list
    // has no row, and Cancel comes back before Go.
    EXPECT_EQ(run.view.buttonLog,
              QStringList({"ScriptBrowse-", "Add-", "Remove-", "Go-", "Cancel-", "ScriptBrowse+", "Add+", "Remove-",
                           "Cancel+", "Go+"}));
}

TEST(ExecuteQueues, SavedMaximumIsRoundedHalfToEven)
{
    TestWeb web({{"js/menu.js", kScript}});
    const struct {
        float max;
        float restored;
    } cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {100.0f, 100.0f}, {0.4f, 0.0f}, {32767.0f, 32767.0f}};
    for (const auto& c : cases) {
        // Both queues are empty, so the save and restore of the maximum is the only thing
        // exercised.
        QueueRun run(web, "js/menu.js", {});
        run.view.setProgressMax(c.max);
        run.execute();
        EXPECT_TRUE(run.view.messages().empty()) << c.max;
        EXPECT_EQ(run.view.progressMax(), c.restored) << c.max;
    }
}

TEST(ExecuteQueues, BothQueuesEmptyOpensNothingAndResets)
{
    TestWeb web({{"js/menu.js", kScript}, {"index.htm", kPlainPage}});
    QueueRun run(web, "js/menu.js", {});
    run.view.setProgressMax(42.0f);
    run.view.setPanelText(2, "5");
    run.execute();
    // With nothing queued, no page is opened. The panels are still zeroed, while 42 comes back
    // unchanged.
    EXPECT_EQ(web.application()->pageWindowCount(), 0);
    EXPECT_EQ(run.view.statusTexts(), QStringList({"Ready"}));
    EXPECT_EQ(run.view.panelText(2), "0");
    EXPECT_EQ(run.view.panelText(3), "0");
    EXPECT_EQ(run.view.progressMax(), 42.0f);
    EXPECT_TRUE(run.view.buttonEnabled(EngineButton::Go));
    EXPECT_TRUE(run.view.messages().empty());
}

TEST(ExecuteQueues, RemoveButtonFollowsTheFileList)
{
    // Runs once without a file row and once with one. Remove follows the row, and the other four
    // buttons always come back.
    for (const bool withRow : {false, true}) {
        TestWeb web({{"js/menu.js", kScript}, {"index.htm", kPlainPage}});
        QueueRun run(web, "js/menu.js", {"index.htm"});
        if (withRow)
            run.view.addFileRow(web.url("index.htm"), "index.htm");
        run.execute();
        EXPECT_EQ(run.view.buttonEnabled(EngineButton::Remove), withRow);
        for (EngineButton b : {EngineButton::ScriptBrowse, EngineButton::Add, EngineButton::Go, EngineButton::Cancel})
            EXPECT_TRUE(run.view.buttonEnabled(b));
    }
}

// ---- failures --------------------------------------------------------------------------------

void expectFailureState(RecordingView& view, const QString& descriptionPart)
{
    // A failure gives exactly one message, with this fixed first line, style 16 and this title.
    // The status reads Ready, progress is 0, and four buttons are enabled again.
    ASSERT_EQ(view.messages().size(), 1u);
    const auto& message = view.messages().front();
    EXPECT_TRUE(message.text.startsWith("An error occurred while processing the request.\r\n\r\n")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(descriptionPart)) << message.text.toStdString();
    EXPECT_EQ(message.style, 16);
    EXPECT_EQ(message.title, "Orvex Tagwright");
    EXPECT_EQ(view.panelText(1), "Ready");
    EXPECT_EQ(view.progressValue(), 0.0f);
    for (EngineButton b : {EngineButton::ScriptBrowse, EngineButton::Add, EngineButton::Go, EngineButton::Cancel})
        EXPECT_TRUE(view.buttonEnabled(b));
}

TEST(ExecuteQueues, PageWithoutHeadStopsTheRunAndKeepsTheQueues)
{
    const QByteArray headless = "<html><body>no head here</body></html>";
    // a.htm comes before the broken page and c.htm after it. d.htm is queued for removal and
    // already links the script.
    TestWeb web({{"js/menu.js", kScript}, {"a.htm", kPlainPage}, {"b.htm", headless}, {"c.htm", kPlainPage},
                 {"d.htm", "<head><script src=\"js/menu.js\"></script></head>"}});
    QueueRun run(web, "js/menu.js", {"a.htm", "b.htm", "c.htm"}, {"d.htm"});
    run.view.setPanelText(2, "3");
    run.view.setPanelText(3, "1");
    run.execute();

    // The message names the failing page by its URL.
    expectFailureState(run.view, web.url("b.htm"));
    EXPECT_TRUE(web.read("a.htm").contains("src=\"js/menu.js\"")) << "finished before the error: saved";
    EXPECT_EQ(web.read("b.htm"), headless);
    EXPECT_EQ(web.read("c.htm"), kPlainPage) << "after the error: untouched";
    EXPECT_TRUE(web.read("d.htm").contains("menu.js")) << "the remove queue never began";
    // Both queues and both panels are kept, the maximum is the 4 entries of the run, and the
    // window stays topmost, so the run can be started again as it was.
    EXPECT_EQ(run.view.queue(EngineQueue::Add).size(), 3);
    EXPECT_EQ(run.view.queue(EngineQueue::Remove).size(), 1);
    EXPECT_EQ(run.view.panelText(2), "3");
    EXPECT_EQ(run.view.panelText(3), "1");
    EXPECT_EQ(run.view.progressMax(), 4.0f);
    EXPECT_TRUE(run.view.topmost());
    EXPECT_TRUE(web.application()->pageWindow(web.url("b.htm"))) << "the failing page stays open";
}

TEST(ExecuteQueues, RunningAgainAfterAFailureFinishesTheQueues)
{
    TestWeb web({{"js/menu.js", kScript}, {"a.htm", kPlainPage}, {"b.htm", "<html><body></body></html>"}});
    // The first run stops at b.htm. The second run happens after the page is fixed and its window
    // closed, and it must neither show a message nor link a.htm a second time.
    QueueRun run(web, "js/menu.js", {"a.htm", "b.htm"});
    run.execute();
    ASSERT_EQ(run.view.messages().size(), 1u);
    web.write("b.htm", kPlainPage);
    web.application()->pageWindow(web.url("b.htm"))->ClosePage(false);
    run.execute();
    EXPECT_EQ(run.view.messages().size(), 1u) << "no second message";
    EXPECT_EQ(web.read("a.htm").count("menu.js"), 1) << "linked once only";
    EXPECT_EQ(web.read("b.htm").count("menu.js"), 1);
    EXPECT_TRUE(run.view.queue(EngineQueue::Add).isEmpty());
}

TEST(ExecuteQueues, ReadOnlyPageIsReportedByNameAndLeftAsItWas)
{
    TestWeb web({{"js/menu.js", kScript}, {"docs/locked.htm", kPlainPage}});
    web.setReadOnly("docs/locked.htm");
    QueueRun run(web, "js/menu.js", {"docs/locked.htm"});
    run.execute();
    // The message names the read-only file, and the file's bytes are left unchanged.
    expectFailureState(run.view, "locked.htm");
    EXPECT_EQ(web.read("docs/locked.htm"), kPlainPage);
}

TEST(ExecuteQueues, EntryThatIsNoPageOfTheWebIsReported)
{
    TestWeb web({{"js/menu.js", kScript}, {"a.htm", kPlainPage}});
    // Covers a file that does not exist, a file outside the web, and a ../ path above the web's
    // root. Each gets a fresh view and engine.
    for (const QString& entry : {web.url("missing.htm"), QString("file:///etc/hostname"), web.url("../outside.htm")}) {
        RecordingView view;
        modMain engine(web.applicationPtr());
        view.setScriptText("js/menu.js");
        view.queueAppend(EngineQueue::Add, entry);
        engine.ExecuteQueues(view);
        expectFailureState(view, "is not a page of the Web site");
    }
}

TEST(ExecuteQueues, NoActiveWebIsReportedAndTheButtonsComeBack)
{
    // The application has no web open.
    host::ComPtr<host::WebApplication> application = host::WebApplication::create();
    RecordingView view;
    view.setScriptText("js/menu.js");
    view.queueAppend(EngineQueue::Add, "file:///nowhere/a.htm");
    modMain engine(application);
    engine.ExecuteQueues(view);
    expectFailureState(view, "No Web site is open.");
    // The add queue is kept after this failure as well.
    EXPECT_EQ(view.queue(EngineQueue::Add).size(), 1);
}

TEST(ExecuteQueues, OversizedQueuesAreRefusedBeforeAnyPageIsOpened)
{
    TestWeb web({{"js/menu.js", kScript}, {"a.htm", kPlainPage}});
    const QString page = web.url("a.htm");
    const QString missing = web.url("missing.htm");
    const struct {
        int add;
        int remove;
        bool refused;
    } cases[] = {{16384, 16384, true}, {32768, 0, true}, {1, 32767, true}, {16384, 16383, false}, {1, 0, false}};
    for (const auto& c : cases) {
        RecordingView view;
        modMain engine(web.applicationPtr());
        view.setScriptText("js/menu.js");
        view.setProgressMax(10.0f);
        // A missing page first: a run that is not refused stops there, having opened nothing.
        view.queueAppend(EngineQueue::Add, missing);
        // The count starts at 1 because the missing entry is already one add.
        for (int i = 1; i < c.add; ++i)
            view.queueAppend(EngineQueue::Add, page);
        for (int i = 0; i < c.remove; ++i)
            view.queueAppend(EngineQueue::Remove, page);
        engine.ExecuteQueues(view);
        const QString message = view.messages().empty() ? QString() : view.messages().front().text;
        EXPECT_EQ(message.contains("one run can take at most 32767"), c.refused) << message.toStdString();
        EXPECT_EQ(message.contains("missing.htm"), !c.refused) << message.toStdString();
        // Whether the run is refused or stops at missing.htm, nothing is opened or written, and
        // every entry stays queued.
        EXPECT_EQ(web.application()->pageWindowCount(), 0);
        EXPECT_EQ(web.read("a.htm"), kPlainPage);
        EXPECT_EQ(view.queueCount(EngineQueue::Add) + view.queueCount(EngineQueue::Remove), c.add + c.remove);
        EXPECT_TRUE(view.buttonEnabled(EngineButton::Go));
    }
}

}  // namespace
}  // namespace enginetest

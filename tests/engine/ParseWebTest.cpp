/*
 * Drives modMain::ParseWeb over a TestWeb of in-memory files and checks, through a RecordingView,
 * which pages it lists, the status and progress it shows on the way, the buttons it switches and
 * the messages it reports. Each test builds a web, wraps it in a Scan whose view names the script
 * and whose engine counts fifteen files, runs the scan and then reads back the rows, snapshots and
 * button log. The last tests call EngineText::parsingStatus, EngineText::folderText and
 * modMain::IsPageExtension directly, pinning the cut-off, folder and extension rules the scan
 * shows.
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
namespace EngineText = tagwright::EngineText;

// Shared body for every script file; which script a page links is decided by the path in its src,
// as js/submenu.js and other/menu.js in scanWeb show.
const QByteArray kScript = "var menu = 1;\n";

// Builds a minimal page whose head holds one script element with src set to the given path exactly
// as passed, with no escaping.
QByteArray pageLinking(const char* src)
{
    return QByteArray("<html><head><script src=\"") + src + "\"></script></head><body></body></html>";
}

// Fifteen files; the scan reads nine pages and lists four.
TestWeb::Files scanWeb()
{
    // The entries are in the order the scan visits them, which the progress values 1 to 15 in
    // StatusAndProgressFollowEveryFileOfEveryFolder count; each src is read from the page's own
    // folder.
    return {
        {"about.HTML", pageLinking("js\\menu.js")},  // backslashes: found
        {"b.htm", "<html><head></head><body>js/menu.js</body></html>"},
        {"c.shtml", pageLinking("js/menu.js")},  // not a page
        {"d.php", pageLinking("js/menu.js")},
        {"index.htm", pageLinking("js/menu.js")},
        {"noext", pageLinking("js/menu.js")},
        {"docs/guide.asp", pageLinking("../js/MENU.js")},  // other letter case
        {"docs/x.aspx", pageLinking("%WEB%/js/menu.js")},
        {"docs/y.htm", pageLinking("menu.js")},  // read from docs/: no such script
        {"docs/z.htm", "<head><!-- <script src=\"../js/menu.js\"></script> --></head>"},
        {"docs/api/ref.htm", pageLinking("../../js/menu.js")},
        {"js/menu.js", kScript},
        {"js/submenu.js", kScript},
        {"other/menu.js", kScript},
        {"other/page.htm", pageLinking("menu.js")},  // the same name in another folder
    };
}

// One listed page as the tests compare it: the row key (the page URL), the shown text and the
// folder text; the defaulted == lets EXPECT_EQ compare whole vectors of rows.
struct Row {
    QString key;
    QString text;
    QString folder;
    bool operator==(const Row&) const = default;
};

// Copies the three compared fields of each view row, keeping the view's list order.
std::vector<Row> rowsOf(const tagwright::MemoryEngineView& view)
{
    std::vector<Row> rows;
    for (const auto& r : view.fileRows())
        rows.push_back({r.key, r.text, r.folder});
    return rows;
}

// gtest finds this by argument-dependent lookup and uses it to print a Row when a comparison
// fails.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{" << r.key.toStdString() << ", " << r.text.toStdString() << ", " << r.folder.toStdString() << "}";
}

// Holds the web by reference, so the TestWeb must outlive the Scan; the engine works on the web's
// application.
struct Scan {
    TestWeb& web;
    RecordingView view;
    modMain engine;

    // The tests expect 15 as the progress maximum, the value set in WebFileCount here, which
    // matches scanWeb's fifteen files.
    explicit Scan(TestWeb& w, const QString& script = "js/menu.js") : web(w), engine(w.applicationPtr())
    {
        view.setScriptText(script);
        engine.WebFileCount = 15;
    }
    void run() { engine.ParseWeb(view); }
};

TEST(ParseWeb, ListsThePagesThatLinkTheScriptInWalkOrder)
{
    TestWeb web(scanWeb());
    Scan scan(web);
    scan.run();
    // The streamed text calls front() only when the assertion fails, that is when the list is not
    // empty.
    ASSERT_TRUE(scan.view.messages().empty()) << scan.view.messages().front().text.toStdString();
    // The text is the file name with its letter case kept; the folder is the page's folder below
    // the web, with / for the root.
    EXPECT_EQ(rowsOf(scan.view), (std::vector<Row>{
                                     {web.url("about.HTML"), "about.HTML", "/"},
                                     {web.url("index.htm"), "index.htm", "/"},
                                     {web.url("docs/x.aspx"), "x.aspx", "/docs"},
                                     {web.url("docs/api/ref.htm"), "ref.htm", "/docs/api"},
                                 }));
}

TEST(ParseWeb, StatusAndProgressFollowEveryFileOfEveryFolder)
{
    TestWeb web(scanWeb());
    Scan scan(web);
    scan.run();
    // Only pages get a status text, but the progress value counts every file visited: c.shtml,
    // d.php and noext take 3, 4 and 6, and the two js scripts and other/menu.js take 12 to 14, so
    // other/page.htm shows 15.
    const struct {
        const char* status;
        float value;
    } expected[] = {
        {"Parsing about.HTML", 1},      {"Parsing b.htm", 2},        {"Parsing index.htm", 5},
        {"Parsing docs/guide.asp", 7},  {"Parsing docs/x.aspx", 8},  {"Parsing docs/y.htm", 9},
        {"Parsing docs/z.htm", 10},     {"Parsing docs/api/ref.htm", 11}, {"Parsing other/page.htm", 15},
    };
    // One snapshot per page plus the final Ready, which also goes to panel 1.
    ASSERT_EQ(scan.view.snapshots.size(), std::size(expected) + 1);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& s = scan.view.snapshots[i];
        EXPECT_EQ(s.status, expected[i].status);
        EXPECT_EQ(s.progressValue, expected[i].value) << expected[i].status;
        EXPECT_EQ(s.progressMax, 15.0f);
        EXPECT_FALSE(s.anyButtonEnabled);
        EXPECT_TRUE(s.topmost);
        EXPECT_TRUE(s.moreInfoVisible);
    }
    // After the scan the progress value returns to 0 but keeps its maximum, and the more-info
    // caption stays set while hidden.
    EXPECT_EQ(scan.view.snapshots.back().status, "Ready");
    EXPECT_EQ(scan.view.progressValue(), 0.0f);
    EXPECT_EQ(scan.view.progressMax(), 15.0f);
    EXPECT_EQ(scan.view.moreInfoCaption(),
              "Parsing Web site.  No changes are being made to your Web site at this time.  Please wait...");
    EXPECT_FALSE(scan.view.moreInfoVisible());
    EXPECT_FALSE(scan.view.topmost());
    // Every button is disabled, in this order, before the first status and enabled again in the
    // same order afterwards.
    EXPECT_EQ(scan.view.buttonLog, QStringList({"Add-", "Cancel-", "Go-", "Remove-", "ScriptBrowse-", "Add+", "Cancel+",
                                                "Go+", "Remove+", "ScriptBrowse+"}));
}

TEST(ParseWeb, ChangesNoPageAndLeavesTheReadPagesOpen)
{
    TestWeb web(scanWeb());
    // Reads every file first, so the comparison after the scan covers scripts and non-pages as
    // well.
    std::vector<QByteArray> before;
    for (const auto& [path, bytes] : scanWeb())
        before.push_back(web.read(path));
    Scan scan(web);
    scan.run();
    size_t i = 0;
    for (const auto& [path, bytes] : scanWeb())
        EXPECT_EQ(web.read(path), before[i++]) << path.toStdString();
    // Each of the nine pages read stays open as a page window, docs/z.htm included though it was
    // not listed; c.shtml, not a page, is never opened.
    EXPECT_EQ(web.application()->pageWindowCount(), 9);
    EXPECT_TRUE(web.application()->pageWindow(web.url("docs/z.htm")));
    EXPECT_FALSE(web.application()->pageWindow(web.url("c.shtml")));
}

TEST(ParseWeb, NoLinkingPageAddsNothing)
{
    // a.htm links another script and docs/b.htm has no script at all, so neither is listed.
    TestWeb web({{"js/menu.js", kScript}, {"a.htm", pageLinking("js/other.js")}, {"docs/b.htm", "<p>x</p>"}});
    Scan scan(web);
    scan.run();
    EXPECT_TRUE(scan.view.fileRows().empty());
    EXPECT_TRUE(scan.view.messages().empty());
    // Panel 1 holds the status text; Remove stays disabled when nothing was listed.
    EXPECT_EQ(scan.view.panelText(1), "Ready");
    EXPECT_EQ(scan.view.progressValue(), 0.0f);
    EXPECT_FALSE(scan.view.buttonEnabled(EngineButton::Remove));
}

TEST(ParseWeb, RootRelativeLinksLeadToTheScriptOnlyInAWebAtTheServerRoot)
{
    const struct {
        const char* httpUrl;
        bool found;
    } cases[] = {{"", false}, {"http://www.example.com", true}, {"http://www.example.com/site", false}};
    for (const auto& c : cases) {
        TestWeb web({{"js/menu.js", kScript}, {"docs/r.htm", pageLinking("/js/menu.js")}}, c.httpUrl);
        Scan scan(web);
        scan.run();
        ASSERT_TRUE(scan.view.messages().empty()) << c.httpUrl;
        ASSERT_EQ(scan.view.fileRows().size(), c.found ? 1u : 0u) << c.httpUrl;
        if (c.found) {
            // A published web keys its row by the page's http URL.
            EXPECT_EQ(rowsOf(scan.view).front(), (Row{"http://www.example.com/docs/r.htm", "r.htm", "/docs"}));
        }
    }
}

// A page already in the list is passed over: the scan goes on and lists the rest.
TEST(ParseWeb, PagesAlreadyListedArePassedOver)
{
    TestWeb web(scanWeb());
    Scan scan(web);
    // A row added before the scan, with text and folder the scan itself would not produce.
    scan.view.addFileRow(web.url("docs/x.aspx"), "from the dialog");
    scan.view.setLastFileRowFolder("/dialog");
    scan.run();
    ASSERT_TRUE(scan.view.messages().empty()) << scan.view.messages().front().text.toStdString();
    // The scan leaves that row as it was and appends the other three after it.
    EXPECT_EQ(rowsOf(scan.view), (std::vector<Row>{
                                     {web.url("docs/x.aspx"), "from the dialog", "/dialog"},
                                     {web.url("about.HTML"), "about.HTML", "/"},
                                     {web.url("index.htm"), "index.htm", "/"},
                                     {web.url("docs/api/ref.htm"), "ref.htm", "/docs/api"},
                                 }));
    // A second scan finds only pages already listed.
    scan.run();
    EXPECT_TRUE(scan.view.messages().empty());
    EXPECT_EQ(scan.view.fileRows().size(), 4u);
}

TEST(ParseWeb, PageLinkingTwiceIsListedOnce)
{
    // The second src names the same file through ./, so a.htm gets one row beside b.htm.
    TestWeb web({{"js/menu.js", kScript},
                 {"a.htm", "<head><script src=\"js/menu.js\"></script><script src=\"./js/menu.js\"></script></head>"},
                 {"b.htm", pageLinking("js/menu.js")}});
    Scan scan(web);
    scan.run();
    EXPECT_TRUE(scan.view.messages().empty());
    EXPECT_EQ(scan.view.fileRows().size(), 2u);
}

TEST(ParseWeb, ARefusedRowEndsTheScanWithTheParsingMessage)
{
    TestWeb web(scanWeb());
    Scan scan(web);
    // addFileRow throws for this key as a list view does for a duplicate key; ParseWeb turns that
    // into a message.
    scan.view.refusedKey = web.url("docs/x.aspx");
    scan.run();
    ASSERT_EQ(scan.view.messages().size(), 1u);
    // The message is the parsing prefix, a blank line and the thrown error's description.
    EXPECT_EQ(scan.view.messages().front().text,
              "An error occurred while parsing your Web site.\r\n\r\nKey is not unique in collection");
    EXPECT_EQ(scan.view.messages().front().style, 16);
    EXPECT_EQ(scan.view.messages().front().title, "Orvex Tagwright");
    // about.HTML and index.htm were listed before the throw.
    EXPECT_EQ(scan.view.fileRows().size(), 2u) << "rows found before the error stay";
    EXPECT_EQ(scan.view.statusTexts().last(), "Ready");
    // Statuses for about.HTML, b.htm, index.htm, docs/guide.asp and docs/x.aspx, then Ready: the
    // scan stopped at the refused page.
    EXPECT_EQ(scan.view.statusTexts().size(), 6) << "nothing read after docs/x.aspx";
    EXPECT_EQ(scan.view.progressValue(), 0.0f);
    EXPECT_FALSE(scan.view.moreInfoVisible());
    EXPECT_TRUE(scan.view.topmost()) << "stays topmost on the error path";
    // After the five disables the error path enables the buttons in its own order, unlike the
    // success path.
    EXPECT_EQ(scan.view.buttonLog.mid(5),
              QStringList({"Go+", "Cancel+", "Remove+", "ScriptBrowse+", "Add+"}));
}

TEST(ParseWeb, NoActiveWebIsReported)
{
    // An application with no web opened, so no TestWeb and no WebFileCount are involved.
    host::ComPtr<host::WebApplication> application = host::WebApplication::create();
    RecordingView view;
    view.setScriptText("js/menu.js");
    modMain engine(application);
    engine.ParseWeb(view);
    ASSERT_EQ(view.messages().size(), 1u);
    EXPECT_EQ(view.messages().front().text, "An error occurred while parsing your Web site.\r\n\r\nNo Web site is open.");
    EXPECT_FALSE(view.moreInfoVisible());
    // On this error Go ends enabled and Remove disabled.
    EXPECT_TRUE(view.buttonEnabled(EngineButton::Go));
    EXPECT_FALSE(view.buttonEnabled(EngineButton::Remove));
}

TEST(ParseWeb, LongPathsAreCutInTheStatus)
{
    // "a-rather-long-folder/p.htm" has 26 characters; "a-rather-long-folder/and-deeper/p.htm" 37.
    TestWeb web({{"js/menu.js", kScript},
                 {"a-rather-long-folder/p.htm", "<p></p>"},
                 {"a-rather-long-folder/and-deeper/p.htm", "<p></p>"}});
    Scan scan(web);
    scan.run();
    // Both pages get a status though neither links the script; the 26-character path is kept whole
    // with ... added, the 37-character one is cut to its first 27 characters.
    EXPECT_EQ(scan.view.statusTexts(), QStringList({"Parsing a-rather-long-folder/p.htm...",
                                                    "Parsing a-rather-long-folder/and-de...", "Ready"}));
}

TEST(ParseWeb, FindsLinksWrittenForAnyScriptName)
{
    // Names with quotes, angle brackets, an ampersand and spaces, a non-ASCII UTF-8 name and a
    // .vbs script, each in its own web.
    for (const char* script : {"js/my \"menu\" <a&b>.js", "js/m\xC3\xA9nu.js", "js/a b.vbs"}) {
        const QString name = QString::fromUtf8(script);
        TestWeb web({{name, kScript}, {"index.htm", "<html><head></head></html>"}, {"docs/a.htm", "<head></head>"}});
        RecordingView view;
        modMain engine(web.applicationPtr());
        view.setScriptText(name);
        // Links the script into both pages through the Add queue, so the src values checked are
        // the ones the engine writes.
        view.queueAppend(EngineQueue::Add, web.url("index.htm"));
        view.queueAppend(EngineQueue::Add, web.url("docs/a.htm"));
        engine.ExecuteQueues(view);
        ASSERT_TRUE(view.messages().empty()) << script;
        // The attribute holds nothing that could end it or start markup.
        for (const QString& page : {QString("index.htm"), QString("docs/a.htm")}) {
            const QByteArray text = web.read(page);
            // Takes the text between the first src=" and the next quote, which is the written
            // link.
            const qsizetype at = text.indexOf("src=\"") + 5;
            const QByteArray src = text.mid(at, text.indexOf('"', at) - at);
            EXPECT_FALSE(src.contains(' ') || src.contains('<') || src.contains('&') || src.contains('>')) << src.constData();
            for (char ch : src)
                EXPECT_GT(uchar(ch), 0x20) << src.constData();
            EXPECT_LT(src.count('"'), 1);
        }
        // The scan must recognise the links the engine wrote, whatever escaping they carry, and
        // list both pages.
        engine.ParseWeb(view);
        ASSERT_TRUE(view.messages().empty()) << script;
        EXPECT_EQ(view.fileRows().size(), 2u) << script;
    }
}

// ---- the texts and the page filter -----------------------------------------------------------

TEST(ParsingStatus, CutsAtTwentyFiveAndKeepsTwentySeven)
{
    const QString path40 = "abcdefghij/bcdefghij/cdefghij/defghij.h";  // 39
    const struct {
        QString path;
        QString status;
    } cases[] = {
        {QString(24, 'a'), "Parsing " + QString(24, 'a')},
        {QString(25, 'a'), "Parsing " + QString(25, 'a') + "..."},
        {QString(26, 'a'), "Parsing " + QString(26, 'a') + "..."},
        {QString(27, 'a'), "Parsing " + QString(27, 'a') + "..."},
        {QString(28, 'a'), "Parsing " + QString(27, 'a') + "..."},
        {path40 + "m", "Parsing abcdefghij/bcdefghij/cdefgh..."},
        {"", "Parsing "},
    };
    // Paths of 25 or more characters get ... even when nothing is cut; longer than 27 only the
    // first 27 stay, so 28 a's show 27, and path40 plus m shows abcdefghij/bcdefghij/cdefgh. An
    // empty path keeps the trailing space.
    for (const auto& c : cases)
        EXPECT_EQ(EngineText::parsingStatus(c.path), c.status) << c.path.size();
}

TEST(FolderText, DropsTheWebUrlAndTheNameThenTheLastSlash)
{
    const struct {
        const char* page;
        const char* web;
        const char* name;
        const char* folder;
    } cases[] = {
        {"file:///w/index.htm", "file:///w", "index.htm", "/"},
        {"file:///w/docs/api/a.htm", "file:///w", "a.htm", "/docs/api"},
        {"http://h.example/docs/a.htm", "http://h.example", "a.htm", "/docs"},
        // Every occurrence goes, so a folder named like the page loses its name too.
        {"file:///w/a.htm/a.htm", "file:///w", "a.htm", "/"},
        {"file:///w/docs/sub/docs", "file:///w", "docs", "//sub"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineText::folderText(c.page, c.web, c.name), QString::fromUtf8(c.folder)) << c.page;
    // Removing the web URL leaves nothing, so there is no slash to drop and folderText throws.
    EXPECT_THROW(EngineText::folderText("file:///w", "file:///w", "w"), com::Error);
}

TEST(IsPageExtension, AcceptsTheFourPageTypesInAnyCase)
{
    // Exactly four extensions, matched in any letter case, given without a dot and without
    // padding.
    for (const char* yes : {"htm", "html", "asp", "aspx", "HTM", "Html", "ASPX"})
        EXPECT_TRUE(modMain::IsPageExtension(yes)) << yes;
    for (const char* no : {"", "shtml", "php", "js", "htmx", "ht", "asp ", ".htm"})
        EXPECT_FALSE(modMain::IsPageExtension(no)) << no;
}

}  // namespace
}  // namespace enginetest

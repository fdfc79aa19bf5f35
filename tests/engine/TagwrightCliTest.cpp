/*
 * Runs the built tagwright program as a separate process against a fresh web folder in a temporary
 * directory, checking its exit status, standard output, standard error and which files it changed.
 * SetUp writes pages, a text file and two scripts and keeps their bytes in files, so changedFiles
 * can compare the disk with that baseline after each run. The tests cover help, usage errors,
 * scan, link, unlink, run with queues, scan piped into unlink, a web published at an http address,
 * and runs that must fail without changes or after changing only the pages before the failure.
 */
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace {

const QByteArray kScript = "var menu = 1;\n";
// Written with CRLF line ends so linkedPage can match byte for byte what link makes of it.
const QByteArray kPage = "<html>\r\n<head>\r\n<title>P</title>\r\n</head>\r\n<body>p</body>\r\n</html>\r\n";

// The exact bytes link writes into kPage for a given src: the uppercase SCRIPT element with
// LANGUAGE, placed after the title and followed by CRLF.
QByteArray linkedPage(const char* src)
{
    return QByteArray("<html>\r\n<head>\r\n<title>P</title>\r\n<SCRIPT LANGUAGE=\"JavaScript\" src=\"") + src
        + "\"></SCRIPT>\r\n</head>\r\n<body>p</body>\r\n</html>\r\n";
}

// What unlinking leaves of linkedPage(): the element goes, the line end written after it stays.
const QByteArray kUnlinkedPage = "<html>\r\n<head>\r\n<title>P</title>\r\n\r\n</head>\r\n<body>p</body>\r\n</html>\r\n";

// status stays -1 when the program did not exit normally, so a crash never passes for exit 0.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// A web folder of its own for each test, and the built program run on it.
class TagwrightCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        web = dir.path() + "/web";
        // c.html links the script with backslashes and readme.txt names it only as text, so
        // index.htm, docs/b.htm and docs/api/c.html are the linking pages.
        files = {
            {"index.htm", linkedPage("js/menu.js")},
            {"about.htm", kPage},
            {"docs/a.htm", kPage},
            {"docs/b.htm", linkedPage("../js/menu.js")},
            {"docs/api/c.html", "<head><script src=\"..\\..\\js\\menu.js\"></script></head>"},
            {"docs/readme.txt", "js/menu.js"},
            {"js/menu.js", kScript},
            {"js/submenu.js", kScript},
        };
        for (const auto& [path, bytes] : files)
            write(path, bytes);
    }

    // Creates missing folders first; ASSERT_TRUE is usable here because write returns void.
    void write(const QString& path, const QByteArray& bytes)
    {
        const QString full = web + "/" + path;
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QByteArray read(const QString& path) const
    {
        QFile f(web + "/" + path);
        // A file that cannot be opened reads as <missing>, so a deleted file counts as changed.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Files that differ from what SetUp wrote.
    QStringList changedFiles() const
    {
        // files is a std::map, so changed paths come out sorted, the order the expectations list
        // them in.
        QStringList changed;
        for (const auto& [path, bytes] : files)
            if (read(path) != bytes)
                changed.append(path);
        return changed;
    }

    // Uses the canonical path so the URL matches the one the program prints even when the
    // temporary directory is reached through a symbolic link.
    QString fileUrl(const QString& path) const { return QUrl::fromLocalFile(QFileInfo(web).canonicalFilePath() + "/" + path).toString(); }

    // Starts the program from the build's bin folder with the given arguments and input, and
    // returns its status and both streams decoded as UTF-8.
    Result tagwright(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        p.setProgram(testsupport::binDir() + "/tagwright");
        p.setArguments(args);
        p.start();
        EXPECT_TRUE(p.waitForStarted()) << "build/bin/tagwright";
        // Closing the write channel after the input lets a - argument read to end of input instead
        // of waiting.
        p.write(input);
        p.closeWriteChannel();
        // A program still running after 60 seconds fails the test instead of blocking it.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir dir;
    QString web;
    std::map<QString, QByteArray> files;
};

TEST_F(TagwrightCli, HelpExplainsEveryCommand)
{
    // --help, -h and help all print the usage to standard output and exit 0.
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"help"}}) {
        const Result r = tagwright(args);
        EXPECT_EQ(r.status, 0);
        for (const char* part : {"tagwright scan [--long] WEB SCRIPT", "tagwright link WEB SCRIPT PAGE...",
                                 "tagwright unlink WEB SCRIPT PAGE...", "--add PAGE...", "--remove PAGE...",
                                 "URL=FOLDER", "standard input", "Exit status: 0 success; 1", "2 a usage error"})
            EXPECT_TRUE(r.out.contains(part)) << part;
    }
}

TEST_F(TagwrightCli, UsageErrorsExitWithTwoAndChangeNothing)
{
    // Missing or extra arguments, an unknown command or option, --long and --add on link, - given
    // twice, run with no queue and a page before the first queue option.
    const QList<QStringList> cases = {
        {},
        {"scan"},
        {"scan", web},
        {"frobnicate", web, "js/menu.js"},
        {"scan", web, "js/menu.js", "extra"},
        {"scan", "--bogus", web, "js/menu.js"},
        {"link", web, "js/menu.js"},
        {"link", "--long", web, "js/menu.js", "about.htm"},
        {"link", web, "js/menu.js", "--add", "about.htm"},
        {"link", web, "js/menu.js", "-", "-"},
        {"run", web, "js/menu.js"},
        {"run", web, "js/menu.js", "about.htm", "--add", "docs/a.htm"},
    };
    for (const QStringList& args : cases) {
        const Result r = tagwright(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Try 'tagwright --help'.")) << r.err.toStdString();
    }
    EXPECT_TRUE(changedFiles().isEmpty());
}

TEST_F(TagwrightCli, ScanPrintsTheLinkingPagesInScanOrder)
{
    const Result r = tagwright({"scan", web, "js/menu.js"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Paths are relative to the web, in scan order: root files, then docs, then docs/api.
    EXPECT_EQ(r.out, "index.htm\ndocs/b.htm\ndocs/api/c.html\n");
    // One Parsing line per page, so readme.txt and the scripts have none, then Ready.
    EXPECT_EQ(r.err, "Parsing about.htm\nParsing index.htm\nParsing docs/a.htm\nParsing docs/b.htm\n"
                     "Parsing docs/api/c.html\nReady\n");
    EXPECT_TRUE(changedFiles().isEmpty());
}

TEST_F(TagwrightCli, ScanLongPrintsNameFolderAndUrl)
{
    // --quiet is accepted after the positional arguments and silences standard error.
    const Result r = tagwright({"scan", "--long", web, "js/menu.js", "--quiet"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // --long prints name, folder and file URL, separated by tabs.
    EXPECT_EQ(r.out, "index.htm\t/\t" + fileUrl("index.htm") + "\n" + "b.htm\t/docs\t" + fileUrl("docs/b.htm") + "\n"
                         + "c.html\t/docs/api\t" + fileUrl("docs/api/c.html") + "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(TagwrightCli, LinkWritesTheRelativeLinkIntoEachPage)
{
    // Pages may be named by web-relative path or by file URL.
    const Result r = tagwright({"link", web, "js/menu.js", "about.htm", "docs/a.htm", fileUrl("index.htm")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Processing about.htm\nProcessing docs/a.htm\nProcessing index.htm\nReady\n");
    EXPECT_EQ(read("about.htm"), linkedPage("js/menu.js"));
    // The link is written relative to the page's folder.
    EXPECT_EQ(read("docs/a.htm"), linkedPage("../js/menu.js"));
    EXPECT_EQ(changedFiles(), QStringList({"about.htm", "docs/a.htm"})) << "index.htm was linked already";
}

TEST_F(TagwrightCli, UnlinkRemovesTheLinks)
{
    const Result r = tagwright({"unlink", "-q", web, "js/menu.js", "docs/b.htm", "docs/api/c.html"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(read("docs/b.htm"), kUnlinkedPage);
    // c.html had no line end after its element, so nothing is left between the head tags.
    EXPECT_EQ(read("docs/api/c.html"), "<head></head>");
    EXPECT_EQ(changedFiles(), QStringList({"docs/api/c.html", "docs/b.htm"}));
}

TEST_F(TagwrightCli, RunLinksThenUnlinks)
{
    const Result r = tagwright({"run", web, "js/menu.js", "--remove", "index.htm", "--add", "docs/a.htm", "--remove",
                                "docs/b.htm"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Pages to link are processed before pages to unlink, each group in argument order.
    EXPECT_EQ(r.err, "Processing docs/a.htm\nProcessing index.htm\nProcessing docs/b.htm\nReady\n");
    EXPECT_EQ(read("docs/a.htm"), linkedPage("../js/menu.js"));
    EXPECT_EQ(read("index.htm"), kUnlinkedPage);
    EXPECT_EQ(read("docs/b.htm"), kUnlinkedPage);
}

TEST_F(TagwrightCli, ScanPipedIntoUnlinkUnlinksEveryPage)
{
    const Result scan = tagwright({"scan", "-q", web, "js/menu.js"});
    ASSERT_EQ(scan.status, 0);
    // The scan output, one relative path per line, becomes the page list, which unlink reads from
    // standard input when given -.
    const Result unlink = tagwright({"unlink", "-q", web, "js/menu.js", "-"}, scan.out.toUtf8());
    EXPECT_EQ(unlink.status, 0) << unlink.err.toStdString();
    // A new scan finding nothing shows every page was unlinked.
    const Result again = tagwright({"scan", "-q", web, "js/menu.js"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(read("index.htm"), kUnlinkedPage);
    // Nothing on standard input: nothing to do.
    EXPECT_EQ(tagwright({"unlink", "-q", web, "js/menu.js", "-"}).status, 0);
}

TEST_F(TagwrightCli, PublishedWebUsesItsHttpAddress)
{
    // A root-relative link that only a web at a server root resolves.
    write("docs/root.htm", "<head><script src=\"/js/menu.js\"></script></head>");
    // URL=FOLDER publishes the web folder at that http address.
    const QString published = "http://www.example.com=" + web;
    const Result scan = tagwright({"scan", "--long", "-q", published, "js/menu.js"});
    EXPECT_EQ(scan.status, 0) << scan.err.toStdString();
    EXPECT_TRUE(scan.out.contains("root.htm\t/docs\thttp://www.example.com/docs/root.htm\n")) << scan.out.toStdString();
    EXPECT_TRUE(scan.out.startsWith("index.htm\t/\thttp://www.example.com/index.htm\n")) << scan.out.toStdString();

    // A page may be named by its http URL as well.
    const Result link = tagwright({"link", "-q", published, "js/menu.js", "http://www.example.com/docs/a.htm"});
    EXPECT_EQ(link.status, 0) << link.err.toStdString();
    EXPECT_EQ(read("docs/a.htm"), linkedPage("../js/menu.js"));
}

TEST_F(TagwrightCli, BadInputIsNamedAndChangesNothing)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"scan", dir.path() + "/nowhere", "js/menu.js"}, "there is no web at"},
        {{"scan", web, "../outside.js"}, "the script ../outside.js is outside the web"},
        {{"link", web, "js/missing.js", "about.htm"}, "has no script js/missing.js"},
        {{"link", web, "js/menu.js", "about.htm", "../outside.htm"}, "../outside.htm is not a file of the web"},
        {{"link", web, "js/menu.js", "about.htm", "file:///etc/hostname"}, "file:///etc/hostname is not a file of the web"},
        {{"link", web, "js/menu.js", "about.htm", "docs/missing.htm"}, "docs/missing.htm is not a file of the web"},
        {{"link", web, "js/menu.js", "about.htm", "docs/readme.txt"}, "docs/readme.txt is not a page"},
        {{"run", web, "js/menu.js", "--add", "about.htm", "--remove", "about.htm"}, "queued both to link and to unlink"},
        {{"scan", "http://www.example.com=" + dir.path() + "/nowhere", "js/menu.js"}, "nowhere"},
    };
    // Each run exits 1, names the problem on standard error and prints nothing on standard output.
    for (const auto& c : cases) {
        const Result r = tagwright(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_EQ(r.out, "");
    }
    // No case changes a file, so in these cases every check comes before any page is written.
    EXPECT_TRUE(changedFiles().isEmpty()) << changedFiles().join(' ').toStdString();
}

TEST_F(TagwrightCli, PageWithoutHeadStopsTheRunAfterThePagesBeforeIt)
{
    write("docs/headless.htm", "<html><body>x</body></html>");
    // Added to files so changedFiles takes the new page as part of the baseline.
    files["docs/headless.htm"] = "<html><body>x</body></html>";
    // about.htm is linked before the headless page stops the run; docs/a.htm after it is never
    // touched.
    const Result r = tagwright({"link", web, "js/menu.js", "about.htm", "docs/headless.htm", "docs/a.htm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("An error occurred while processing the request.\n\nThe page " + fileUrl("docs/headless.htm")
                               + " has no head element.\n"))
        << r.err.toStdString();
    EXPECT_EQ(changedFiles(), QStringList({"about.htm"}));
}

TEST_F(TagwrightCli, ReadOnlyPageIsNamedAndKept)
{
    // Owner read only, so writing docs/a.htm fails after about.htm is already linked.
    QFile::setPermissions(web + "/docs/a.htm", QFileDevice::ReadOwner);
    const Result r = tagwright({"link", "-q", web, "js/menu.js", "about.htm", "docs/a.htm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("An error occurred while processing the request.\n\n")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("a.htm")) << r.err.toStdString();
    // The page before the failing one keeps its change.
    EXPECT_EQ(changedFiles(), QStringList({"about.htm"}));
}

}  // namespace

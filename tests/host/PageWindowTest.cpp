/*
 * Tests how the host's page windows open, share, hold and save a page's document, each case on a
 * temporary web holding a byte-exact ASP page and an index page. The application finds windows by
 * URL and counts them. A window keeps its document only while someone holds it or it is changed,
 * and closing with save writes it back. A save must keep every unchanged byte and the file mode,
 * leave the file untouched when nothing changed, and leave no temporary files. If a save fails,
 * the page must stay as it was on disk and the window must stay open and modified.
 */
#include "TempWeb.h"

#include "DiskFile.h"
#include "HtmlDocument.h"
#include "PageWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

using host::ComPtr;
using host::HostFile;
using host::HostPageWindow;

namespace {

// CRLF line ends, a byte-order mark and server code: all of it must survive a save.
const QByteArray asp = "\xEF\xBB\xBF<%@ Language=VBScript %>\r\n<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\xE9</body>\r\n</html>\r\n";
// linked() and addLink() add this same line, so a saved page can be compared with linked(asp) byte
// for byte.
const QByteArray link = "<SCRIPT LANGUAGE=\"JavaScript\" src=\"../js/menu.js\"></SCRIPT>\r\n";

QByteArray linked(const QByteArray& page)
{
    QByteArray out = page;
    // The line goes just before the first "</head>", so in asp it sits after the title line, where
    // a head's "beforeEnd" insertion must also put it.
    out.insert(out.indexOf("</head>"), link);
    return out;
}

void addLink(const ComPtr<HostPageWindow>& window)
{
    // The document pointer is released as soon as the call returns, so afterwards only the window
    // can keep the change.
    window->Document()->all()->tags("head")->Item(0)->insertAdjacentHTML("beforeEnd", QString::fromLatin1(link));
}

QStringList leftovers(const QString& folder)
{
    // Any name containing ".~" counts as a leftover, hidden files included, whether the save
    // succeeded or failed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".~");
}

struct stat statOf(const QString& path)
{
    // The struct is zeroed first, so a failed stat gives zero fields.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

class PageWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both pages are written before app() opens the web, so the web finds them at once.
        web.write("docs/page.asp", asp);
        web.write("index.htm", "<html><head></head></html>");
        app = web.app();
        file = app->ActiveWeb()->FindFileByUrl("docs/page.asp");
        ASSERT_TRUE(file);
    }
    void TearDown() override
    {
        // Folders made read-only by a case must be writable again for the temporary dir to go.
        ::chmod(QFile::encodeName(web.path("docs")).constData(), 0755);
    }

    TempWeb web;
    ComPtr<host::WebApplication> app;
    ComPtr<HostFile> file;
};

TEST_F(PageWindowTest, OpeningAnOpenPageGivesItsWindowAgain)
{
    // A second lookup of the same URL must give the same window, and the application must list
    // exactly one.
    const ComPtr<HostPageWindow> first = file->OpenPage(host::PageViewNormal);
    const ComPtr<HostFile> again = app->ActiveWeb()->FindFileByUrl(file->Url());
    EXPECT_EQ(again->OpenPage(host::PageViewNormal).get(), first.get());
    EXPECT_EQ(app->pageWindow(file->Url()).get(), first.get());
    EXPECT_EQ(app->pageWindowCount(), 1);

    first->ClosePage(true);
    EXPECT_FALSE(app->pageWindow(file->Url()));
    EXPECT_EQ(app->pageWindowCount(), 0);
    const ComPtr<HostPageWindow> reopened = file->OpenPage(host::PageViewNormal);
    EXPECT_NE(reopened.get(), first.get());
    // A closed window throws on any further use instead of reopening its page.
    EXPECT_THROW(first->Document(), com::Error);
    EXPECT_THROW(first->ClosePage(true), com::Error);
}

TEST_F(PageWindowTest, WindowsAreListedInOrderOfOpeningAndAnnounced)
{
    QStringList heard;
    QObject::connect(app->events(), &host::WebEvents::pageOpened, [&](const QString& url) { heard << "opened " + url; });
    QObject::connect(app->events(), &host::WebEvents::pageClosed, [&](const QString& url) { heard << "closed " + url; });
    const ComPtr<HostFile> index = app->ActiveWeb()->FindFileByUrl("index.htm");
    file->OpenPage(host::PageViewNormal);
    index->OpenPage(host::PageViewNormal);
    // Opening file again neither adds nor moves its window nor announces it again, so the list
    // keeps the order of first opening and heard gets one "opened" per page.
    file->OpenPage(host::PageViewNormal);
    const auto windows = app->pageWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->url(), file->Url());
    EXPECT_EQ(windows[1]->url(), index->Url());
    // ClosePage(false) still announces the close.
    windows[0]->ClosePage(false);
    EXPECT_EQ(heard, QStringList({"opened " + file->Url(), "opened " + index->Url(), "closed " + file->Url()}));
}

TEST_F(PageWindowTest, APageThatCannotBeReadIsNotOpened)
{
    // The web still lists the file, but its bytes are gone, so opening must throw with the URL in
    // the message and register no window.
    QFile::remove(web.path("docs/page.asp"));
    try {
        file->OpenPage(host::PageViewNormal);
        ADD_FAILURE() << "opened a page that is gone";
    } catch (const com::Error& e) {
        EXPECT_TRUE(e.description().contains(file->Url())) << e.description().toStdString();
    }
    EXPECT_EQ(app->pageWindowCount(), 0);
}

TEST_F(PageWindowTest, AnUnchangedDocumentIsNotKeptAndFollowsTheDisk)
{
    const ComPtr<HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    {
        const ComPtr<host::PageDocument> document = window->Document();
        EXPECT_EQ(window->Document().get(), document.get());  // the same while anyone holds it
        EXPECT_TRUE(document.as<host::PageDocument>());
    }
    // Nobody holds the document: the window kept no tree, so it reads the page afresh.
    const QByteArray edited = QByteArray(asp).replace("<title>T</title>", "<title>Edited</title>");
    web.write("docs/page.asp", edited);
    // The cast checks that the document is an HtmlDocument, whose bytes() gives the text compared
    // here.
    const auto* document = dynamic_cast<host::HtmlDocument*>(window->Document().get());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->bytes(), edited);
    EXPECT_FALSE(static_cast<host::PageWindow*>(window.get())->isModified());
}

TEST_F(PageWindowTest, AChangedDocumentIsKeptUntilSaved)
{
    const ComPtr<HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    addLink(window);  // the caller lets go of the document at once
    const auto* document = dynamic_cast<host::HtmlDocument*>(window->Document().get());
    ASSERT_NE(document, nullptr);
    // The change outlives the caller's pointer but stays in memory only: the disk still holds asp.
    EXPECT_EQ(document->bytes(), linked(asp));
    EXPECT_TRUE(static_cast<host::PageWindow*>(window.get())->isModified());
    EXPECT_EQ(web.read("docs/page.asp"), asp);
}

TEST_F(PageWindowTest, SavingKeepsEveryOtherByteAndTheMode)
{
    ::chmod(QFile::encodeName(web.path("docs/page.asp")).constData(), 0640);
    // Mode 0640 is set first, so the later check shows the save kept the mode rather than applying
    // its own.
    const ComPtr<HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    addLink(window);
    window->ClosePage(true);
    EXPECT_EQ(web.read("docs/page.asp"), linked(asp));
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(statOf(web.path("docs/page.asp")).st_mode & 07777, 0640u);
    EXPECT_EQ(leftovers(web.path("docs")), QStringList());
    EXPECT_EQ(app->pageWindowCount(), 0);
}

TEST_F(PageWindowTest, AnUnchangedPageIsNotRewritten)
{
    const struct stat before = statOf(web.path("docs/page.asp"));
    const ComPtr<HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    // Only reading the tree must not mark the window modified.
    window->Document()->all()->tags("script");  // reading changes nothing
    window->ClosePage(true);
    const struct stat after = statOf(web.path("docs/page.asp"));
    // The same inode and the same modification time, down to the nanosecond, show the file was
    // neither replaced nor rewritten.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

TEST_F(PageWindowTest, ClosingWithoutSavingDropsTheChanges)
{
    const ComPtr<HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    addLink(window);
    window->ClosePage(false);
    EXPECT_EQ(web.read("docs/page.asp"), asp);
    // Reopening after the changes were dropped must read the page from disk again, not reuse the
    // discarded tree.
    const auto* document = dynamic_cast<host::HtmlDocument*>(file->OpenPage(host::PageViewNormal)->Document().get());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->bytes(), asp);
}

// Makes writes beyond a few bytes fail as a full disk would, for root too.
class WriteLimit {
public:
    // Lowers only the soft RLIMIT_FSIZE and keeps the hard limit. SIGXFSZ is ignored, so a write
    // past the limit fails with an error instead of the signal ending the test process.
    explicit WriteLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the old limit and signal handler, so later writes are not cut short.
    ~WriteLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};

// One way a save can fail. prepare changes the disk and returns the bytes expected afterwards,
// cause is text the error must contain, and during may create a WriteLimit that is held only
// around ClosePage.
struct FailureCase {
    const char* name;
    // Runs after the link was added; gives the bytes the page must hold on disk afterwards.
    std::function<QByteArray(TempWeb&)> prepare;
    const char* cause;
    // By default there is no write limit.
    std::function<std::unique_ptr<WriteLimit>()> during = [] { return nullptr; };
};

TEST_F(PageWindowTest, AFailedSaveLeavesThePageAsItWasAndTheWindowOpen)
{
    const FailureCase cases[] = {
        {"read-only file",
         [](TempWeb& w) {
             ::chmod(QFile::encodeName(w.path("docs/page.asp")).constData(), 0444);
             return asp;
         },
         "read-only"},
        {"changed on disk",
         [](TempWeb& w) {
             const QByteArray other = QByteArray(asp).replace("<title>T</title>", "<title>Theirs</title>");
             w.write("docs/page.asp", other);
             return other;
         },
         "changed on disk"},
        {"changed on disk, same size",
         [](TempWeb& w) {
             // "T" becomes "U", so the page keeps asp's size and the change has to be noticed
             // without a size difference.
             const QByteArray other = QByteArray(asp).replace("<title>T</title>", "<title>U</title>");
             w.write("docs/page.asp", other);
             return other;
         },
         "changed on disk"},
        {"disk full", [](TempWeb&) { return asp; }, "File too large",
         [] { return std::make_unique<WriteLimit>(16); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own web and application, so permissions, windows and disk changes
        // from one case do not reach the next.
        TempWeb w;
        w.write("docs/page.asp", asp);
        const ComPtr<host::WebApplication> a = w.app();
        const ComPtr<HostPageWindow> window = a->ActiveWeb()->FindFileByUrl("docs/page.asp")->OpenPage(host::PageViewNormal);
        addLink(window);
        // prepare runs after the link is added and before the save, so the disk changes under a
        // window that is open and modified.
        const QByteArray expected = c.prepare(w);
        const QString url = window->File()->Url();
        try {
            // The limit (16 bytes for the disk-full case, much less than asp) ends with this try
            // block, before the page is read back.
            const std::unique_ptr<WriteLimit> limit = c.during();
            window->ClosePage(true);
            ADD_FAILURE() << "saved";
        } catch (const com::Error& e) {
            EXPECT_TRUE(e.description().contains(url)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.cause)) << e.description().toStdString();
        }
        EXPECT_EQ(w.read("docs/page.asp"), expected);
        EXPECT_EQ(leftovers(w.path("docs")), QStringList());
        // The window must still be the one registered under its URL and still modified, so its
        // changes are not lost.
        EXPECT_EQ(a->pageWindow(url).get(), static_cast<host::PageWindow*>(window.get()));
        EXPECT_TRUE(static_cast<host::PageWindow*>(window.get())->isModified());
    }
}

TEST_F(PageWindowTest, ASaveIntoAReadOnlyFolderFailsAndLeavesThePage)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits of a folder do not stop root; the failed write itself is covered by the disk-full case";
    const ComPtr<HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    addLink(window);
    ::chmod(QFile::encodeName(web.path("docs")).constData(), 0555);
    try {
        // Only the folder is read-only and the page file itself stays writable, yet the save must
        // fail with "Permission denied".
        window->ClosePage(true);
        ADD_FAILURE() << "saved into a read-only folder";
    } catch (const com::Error& e) {
        EXPECT_TRUE(e.description().contains(file->Url())) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("Permission denied")) << e.description().toStdString();
    }
    EXPECT_EQ(web.read("docs/page.asp"), asp);
    EXPECT_EQ(leftovers(web.path("docs")), QStringList());
    // TearDown makes the folder writable again, so the temporary directory can be removed.
    EXPECT_EQ(app->pageWindowCount(), 1);
}

TEST_F(PageWindowTest, ASaveRefusedForAReadOnlyFileSucceedsOnceItIsWritable)
{
    const ComPtr<HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    addLink(window);
    ::chmod(QFile::encodeName(web.path("docs/page.asp")).constData(), 0444);
    // The refused close leaves the window open, so ClosePage can be called again on the same
    // window and must now save.
    EXPECT_THROW(window->ClosePage(true), com::Error);
    ::chmod(QFile::encodeName(web.path("docs/page.asp")).constData(), 0644);
    window->ClosePage(true);
    EXPECT_EQ(web.read("docs/page.asp"), linked(asp));
    EXPECT_EQ(app->pageWindowCount(), 0);
}

}  // namespace

/*
 * Tests the host web model through its C++ classes: webs, folders, files, the home node, and the
 * application that opens, maps and closes webs. The WebModelTest fixture builds one web with
 * pages, non-page files, dot-named entries, mixed-case and spaced names, and empty folders. It
 * also places outside.htm and a sibling folder web2 next to the web's folder, so tests can check
 * that neither URLs nor on-disk links reach past the web. The WebHomeTest and WebOpenTest tests
 * build their own TempWeb for each case. Case tables pair inputs with expected results and report
 * the failing input with each expectation.
 */
#include "TempWeb.h"

#include "DiskWeb.h"
#include "UrlRules.h"

#include "host/HostFolder.h"
#include "host/HostPageWindow.h"
#include "host/PageDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using host::ComPtr;
using host::HostFile;
using host::HostFolder;
using host::HostWeb;
using host::PageDocument;

namespace {

// Collects Name() of each item in the order the model returns it, so that listing order can be
// compared as a whole.
QStringList namesOf(const std::vector<ComPtr<HostFile>>& files)
{
    QStringList names;
    for (const ComPtr<HostFile>& f : files)
        names << f->Name();
    return names;
}

QStringList namesOf(const std::vector<ComPtr<HostFolder>>& folders)
{
    QStringList names;
    for (const ComPtr<HostFolder>& f : folders)
        names << f->Name();
    return names;
}

// Returns the direct subfolder whose name matches exactly, or a null pointer when there is none.
ComPtr<HostFolder> subfolder(const ComPtr<HostFolder>& folder, const QString& name)
{
    for (const ComPtr<HostFolder>& f : folder->Folders())
        if (f->Name() == name)
            return f;
    return {};
}

class WebModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The title has two spaces, yet the title test expects "Home page" with one, so Title
        // collapses runs of whitespace.
        web.write("index.htm", "<html><head><title>Home  page</title></head></html>");
        web.write("b.html", "<p>no title</p>");
        web.write("A.htm", "<title>Upper</title>");
        // The space in this name appears as %20 in both Name and Url.
        web.write("My Page.htm", "<title>Spaced</title>");
        web.write("NOTES.HTM", "<title>Shouting</title>");
        web.write("logo.gif", "GIF89a");
        web.write("README", "plain");
        // Dot-named entries like .hidden.htm and .git must stay out of listings and lookups.
        web.write(".hidden.htm", "<title>dot</title>");
        web.write(".git/config", "[core]");
        web.write("docs/a.htm", "<title>A</title>");
        web.write("docs/api/b.htm", "<title>B</title>");
        web.write("_private/secret.htm", "<title>Secret</title>");
        web.write("js/menu.js", "//");
        // Zeta and alpha are empty folders, yet they still appear in listings; their case puts
        // Zeta before alpha in byte order.
        web.makeFolder("Zeta");
        web.makeFolder("alpha");
        // web2 sits beside the web's folder, and its path begins with the web's own path, so a
        // lookup that compared plain prefixes would wrongly reach it.
        QDir().mkpath(web.outside("web2"));
        QFile outsideFile(web.outside("outside.htm"));
        ASSERT_TRUE(outsideFile.open(QIODevice::WriteOnly));
        outsideFile.write("<title>outside</title>");
        outsideFile.close();
        QFile sibling(web.outside("web2/x.htm"));
        ASSERT_TRUE(sibling.open(QIODevice::WriteOnly));
        sibling.close();
        app = web.app();
        active = app->ActiveWeb();
        ASSERT_TRUE(active);
    }

    TempWeb web;
    ComPtr<host::WebApplication> app;
    ComPtr<HostWeb> active;
};

TEST_F(WebModelTest, WebUrlIsTheFoldersFileUrl)
{
    // Url is the folder's file: URL without a trailing slash, and the root folder reports the same
    // URL.
    EXPECT_EQ(active->Url(), web.webUrl());
    EXPECT_TRUE(active->Url().startsWith("file:///"));
    EXPECT_FALSE(active->Url().endsWith('/'));
    EXPECT_EQ(active->RootFolder()->Url(), active->Url());
}

TEST_F(WebModelTest, ItemsComeInByteOrderOfTheirNamesWithoutDotNames)
{
    const ComPtr<HostFolder> root = active->RootFolder();
    // Byte order puts uppercase before lowercase, since 'A' to 'Z' are 0x41 to 0x5A and 'b' is
    // 0x62, so README precedes b.html. Non-page files such as logo.gif and README are listed too.
    EXPECT_EQ(namesOf(root->Files()), QStringList({"A.htm", "My%20Page.htm", "NOTES.HTM", "README", "b.html", "index.htm", "logo.gif"}));
    // '_' (0x5F) falls between uppercase letters and lowercase ones, so _private lands between
    // Zeta and alpha.
    EXPECT_EQ(namesOf(root->Folders()), QStringList({"Zeta", "_private", "alpha", "docs", "js"}));
    EXPECT_EQ(namesOf(subfolder(root, "docs")->Folders()), QStringList({"api"}));
    EXPECT_EQ(namesOf(subfolder(subfolder(root, "docs"), "api")->Files()), QStringList({"b.htm"}));
}

TEST_F(WebModelTest, OnlyFoldersBeginningWithUnderscoreAreExcluded)
{
    // Only _private is excluded at the root, the root itself is not, and an excluded folder still
    // lists its files.
    for (const ComPtr<HostFolder>& folder : active->RootFolder()->Folders())
        EXPECT_EQ(folder->IsExcluded(), folder->Name() == "_private") << folder->Name().toStdString();
    EXPECT_FALSE(active->RootFolder()->IsExcluded());
    EXPECT_EQ(namesOf(subfolder(active->RootFolder(), "_private")->Files()), QStringList({"secret.htm"}));
}

TEST_F(WebModelTest, FileUrlsNamesExtensionsAndTitles)
{
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
        const char* title;
    };
    // Title falls back to Name when a page has no title or the file is no page. Extension keeps
    // the name's case and is empty when there is no dot. Name stays percent-encoded.
    const Case cases[] = {
        {"index.htm", "index.htm", "htm", "Home page"},
        {"b.html", "b.html", "html", "b.html"},  // a page without a title shows its name
        {"My%20Page.htm", "My%20Page.htm", "htm", "Spaced"},
        {"NOTES.HTM", "NOTES.HTM", "HTM", "Shouting"},
        {"logo.gif", "logo.gif", "gif", "logo.gif"},
        {"README", "README", "", "README"},
        {"docs/api/b.htm", "b.htm", "htm", "B"},
        {"_private/secret.htm", "secret.htm", "htm", "Secret"},
    };
    for (const Case& c : cases) {
        // The path is passed as a URL relative to the web, so its Url must be the web URL plus
        // that path.
        const ComPtr<HostFile> file = active->FindFileByUrl(QString::fromLatin1(c.path));
        ASSERT_TRUE(file) << c.path;
        EXPECT_EQ(file->Url(), active->Url() + '/' + c.path);
        EXPECT_EQ(file->Name(), QString::fromLatin1(c.name));
        EXPECT_TRUE(file->Url().endsWith('/' + file->Name()));
        EXPECT_EQ(file->Extension(), QString::fromLatin1(c.extension)) << c.path;
        EXPECT_EQ(file->Title(), QString::fromLatin1(c.title)) << c.path;
    }
}

TEST_F(WebModelTest, FindFileByUrlReachesOnlyFilesOfTheWeb)
{
    const QString w = active->Url();
    struct Case {
        QString url;
        const char* found;  // the path inside the web, or nullptr for none
    };
    // The found cases show that lookup accepts relative and absolute URLs, backslashes, dot
    // segments that stay inside, raw or percent-encoded characters, surrounding whitespace, and
    // the localhost host form. The none cases show that it refuses anything that climbs out of the
    // web, even with percent-encoded dots or slashes. It also refuses other schemes and absolute
    // paths, queries, fragments, dot names, folders, empty text, unknown files and case
    // mismatches.
    const Case cases[] = {
        {"docs/a.htm", "docs/a.htm"},
        {w + "/docs/a.htm", "docs/a.htm"},
        {"docs\\a.htm", "docs/a.htm"},
        {w + "\\docs\\api\\b.htm", "docs/api/b.htm"},
        {"docs/../index.htm", "index.htm"},
        {"./docs/./a.htm", "docs/a.htm"},
        {"My Page.htm", "My%20Page.htm"},
        {"My%20Page.htm", "My%20Page.htm"},
        {"%4Dy%20Page.htm", "My%20Page.htm"},
        {"  index.htm ", "index.htm"},
        {"file://localhost" + w.mid(7) + "/index.htm", "index.htm"},
        {"_private/secret.htm", "_private/secret.htm"},
        {"../outside.htm", nullptr},
        {"docs/../../outside.htm", nullptr},
        {"%2e%2e/outside.htm", nullptr},
        {"docs/%2E%2E/%2e%2e/outside.htm", nullptr},
        {"docs%2f..%2f..%2foutside.htm", nullptr},
        {"..%5Coutside.htm", nullptr},
        {"..\\outside.htm", nullptr},
        {w + "2/x.htm", nullptr},  // a sibling folder whose name begins like the web's
        {w + "/../outside.htm", nullptr},
        {"file:///etc/passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"http://example.com/docs/a.htm", nullptr},
        {"index.htm?x=1", nullptr},
        {"index.htm#top", nullptr},
        {".hidden.htm", nullptr},
        {".git/config", nullptr},
        {"docs", nullptr},
        {"docs/", nullptr},
        {"", nullptr},
        {"missing.htm", nullptr},
        {"Index.htm", nullptr},  // names are case-sensitive on disk
    };
    // On a wrong hit, the message also shows the URL the lookup returned.
    for (const Case& c : cases) {
        const ComPtr<HostFile> file = active->FindFileByUrl(c.url);
        if (c.found) {
            ASSERT_TRUE(file) << c.url.toStdString();
            EXPECT_EQ(file->Url(), w + '/' + c.found) << c.url.toStdString();
        } else {
            EXPECT_FALSE(file) << c.url.toStdString() << " gave " << (file ? file->Url().toStdString() : "");
        }
    }
}

TEST_F(WebModelTest, LinksOnDiskCountOnlyWhenTheyPointInsideTheWeb)
{
    // The links are made after the fixture opened the web, and the listings read afterward include
    // or drop them.
    web.link("escape.htm", web.outside("outside.htm"));
    web.link("escape", web.outside("web2"));
    // A relative link target is judged by where it resolves; ../../outside.htm from docs leaves
    // the web.
    web.link("docs/up.htm", "../../outside.htm");
    // These targets resolve inside the web, so alias.htm and apilink list and resolve like plain
    // entries.
    web.link("alias.htm", "index.htm");
    web.link("docs/apilink", "api");

    const ComPtr<HostFolder> root = active->RootFolder();
    EXPECT_FALSE(namesOf(root->Files()).contains("escape.htm"));
    EXPECT_FALSE(namesOf(root->Folders()).contains("escape"));
    EXPECT_FALSE(namesOf(subfolder(root, "docs")->Files()).contains("up.htm"));
    EXPECT_FALSE(active->FindFileByUrl("escape.htm"));
    EXPECT_FALSE(active->FindFileByUrl("escape/x.htm"));
    EXPECT_FALSE(active->FindFileByUrl("docs/up.htm"));

    EXPECT_TRUE(namesOf(root->Files()).contains("alias.htm"));
    EXPECT_TRUE(active->FindFileByUrl("alias.htm"));
    EXPECT_EQ(namesOf(subfolder(root, "docs")->Folders()), QStringList({"api", "apilink"}));
    EXPECT_TRUE(active->FindFileByUrl("docs/apilink/b.htm"));
}

TEST_F(WebModelTest, ALinkedOutsidePageIsNeverOpened)
{
    web.link("escape.htm", web.outside("outside.htm"));
    // Even a file object made before the link was swapped must not read through it.
    web.write("swap.htm", "<title>inside</title>");
    // The file object is taken while swap.htm is still a plain file inside the web. The link
    // replaces it only afterward, so the check must happen when the page is read, not when it is
    // found.
    const ComPtr<HostFile> file = active->FindFileByUrl("swap.htm");
    ASSERT_TRUE(file);
    QFile::remove(web.path("swap.htm"));
    web.link("swap.htm", web.outside("outside.htm"));
    EXPECT_THROW(file->OpenPage(host::PageViewNormal), com::Error);
    // Title also refuses to read through the outside link and falls back to the name.
    EXPECT_EQ(file->Title(), QString("swap.htm"));
}

TEST_F(WebModelTest, PagesAreReadThroughLinksOnlyWhileTheyStayInside)
{
    // Each page is found while it is a plain file, then replaced by a link.
    struct Case {
        const char* page;
        QString target;
        bool readable;
    };
    web.write("docs/inside.htm", "<title>inside</title>");
    // Relative and absolute targets are both judged by the location they resolve to.
    const Case cases[] = {
        {"docs/rel-inside.htm", "inside.htm", true},
        {"docs/abs-inside.htm", web.path("docs/inside.htm"), true},
        {"docs/rel-outside.htm", "../../outside.htm", false},
        {"docs/abs-outside.htm", web.outside("outside.htm"), false},
    };
    for (const Case& c : cases) {
        // Each page is written plain, found, then removed and relinked, so every HostFile predates
        // its link.
        web.write(c.page, "<title>plain</title>");
        const ComPtr<HostFile> file = active->FindFileByUrl(c.page);
        ASSERT_TRUE(file) << c.page;
        QFile::remove(web.path(c.page));
        web.link(c.page, c.target);
        if (c.readable) {
            const ComPtr<PageDocument> document = file->OpenPage(host::PageViewNormal)->Document();
            // Reading through the inside link yields the target's single title element, and Title
            // reports "inside".
            EXPECT_EQ(document->all()->tags("title")->length(), 1) << c.page;
            EXPECT_EQ(file->Title(), QString("inside")) << c.page;
        } else {
            EXPECT_THROW(file->OpenPage(host::PageViewNormal), com::Error) << c.page;
        }
    }
}

struct HomeCase {
    std::vector<const char*> files;
    const char* home;  // nullptr: no home node
};

TEST(WebHomeTest, HomePageIsTheFirstOfTheKnownNames)
{
    // The cases drop the winner one at a time, showing the preference order index.htm, index.html,
    // default.htm, default.asp, default.aspx. Other names, different case, a home name in a
    // subfolder, and an empty web give no home node.
    const HomeCase cases[] = {
        {{"index.htm", "index.html", "default.htm"}, "index.htm"},
        {{"index.html", "default.htm"}, "index.html"},
        {{"default.aspx", "default.asp", "default.htm"}, "default.htm"},
        {{"default.aspx", "default.asp"}, "default.asp"},
        {{"default.aspx"}, "default.aspx"},
        {{"home.htm", "Index.htm", "docs/index.htm"}, nullptr},
        {{}, nullptr},
    };
    for (const HomeCase& c : cases) {
        TempWeb web;
        for (const char* f : c.files)
            web.write(f, "<title>x</title>");
        const ComPtr<HostWeb> w = web.app()->ActiveWeb();
        const ComPtr<host::HomeNode> home = w->HomeNode();
        if (c.home) {
            ASSERT_TRUE(home) << c.home;
            EXPECT_EQ(home->Url(), w->Url() + '/' + c.home);
            // The home node's URL leads back to the same file through FindFileByUrl.
            EXPECT_EQ(w->FindFileByUrl(home->Url())->Url(), home->Url());
        } else {
            EXPECT_FALSE(home) << (c.files.empty() ? "empty web" : c.files[0]);
        }
    }
}

TEST(WebHomeTest, AFolderNamedLikeAHomePageIsNoHomePage)
{
    TempWeb web;
    // A folder named index.htm does not count, so the next known name, default.htm, becomes the
    // home page.
    web.makeFolder("index.htm");
    web.write("default.htm", "x");
    const ComPtr<HostWeb> w = web.app()->ActiveWeb();
    ASSERT_TRUE(w->HomeNode());
    EXPECT_TRUE(w->HomeNode()->Url().endsWith("/default.htm"));
}

TEST(WebOpenTest, AWebOpensByPathByFileUrlAndOnce)
{
    TempWeb web;
    web.write("My Folder/index.htm", "x");
    const ComPtr<host::WebApplication> app = host::WebApplication::create();
    const QString folder = web.path("My Folder");
    const ComPtr<HostWeb> byPath = app->openWeb(folder);
    EXPECT_TRUE(byPath->Url().endsWith("/web/My%20Folder")) << byPath->Url().toStdString();
    // A trailing slash, backslashes, the file URL with or without a slash, the localhost form, and
    // a path with .. all name the same folder, so each must return the web already open.
    const QString forms[] = {folder + "/", QString(folder).replace('/', '\\'), byPath->Url(), byPath->Url() + "/",
                             "file://localhost" + byPath->Url().mid(7), web.path("My Folder/../My Folder")};
    for (const QString& form : forms)
        EXPECT_EQ(app->openWeb(form).get(), byPath.get()) << form.toStdString();
    // Reopening in these other forms added no entries to Webs.
    EXPECT_EQ(app->Webs()->Count(), 1);
    EXPECT_EQ(app->Webs()->Item(0).get(), byPath.get());
}

TEST(WebOpenTest, OpeningWhatIsNoWebFailsNamingIt)
{
    TempWeb web;
    web.write("page.htm", "x");
    const ComPtr<host::WebApplication> app = host::WebApplication::create();
    // A missing folder, a plain file, a missing file URL, an unmapped http URL, another scheme,
    // and a file URL with a server host must all fail.
    const QString bad[] = {web.path("missing"), web.path("page.htm"), "file:///no/such/folder", "http://unmapped.example.com/site",
                           "ftp://example.com/site", "file://server/share"};
    for (const QString& location : bad) {
        try {
            app->openWeb(location);
            ADD_FAILURE() << "opened " << location.toStdString();
        } catch (const com::Error& e) {
            // The error description must quote the location exactly as it was given.
            EXPECT_TRUE(e.description().contains(location)) << e.description().toStdString();
        }
    }
    // Failed opens leave no web behind and no active web.
    EXPECT_EQ(app->Webs()->Count(), 0);
    EXPECT_FALSE(app->ActiveWeb());
}

TEST(WebOpenTest, AFolderPublishedUnderAnHttpUrlHandsOutHttpUrls)
{
    TempWeb web;
    web.write("docs/a b.htm", "x");
    web.write("js/menu.js", "//");
    web.write("index.htm", "x");
    const ComPtr<host::WebApplication> app = host::WebApplication::create();
    // After this mapping, the web hands out URLs under the http prefix. The scheme and host match
    // regardless of case and the trailing slash is dropped, since the lowercase open succeeds and
    // Url has no slash.
    app->webCollection()->mapHttpUrl("HTTP://Example.com/site/", web.webFolder());
    const ComPtr<HostWeb> w = app->openWeb("http://example.com/site");
    EXPECT_EQ(w->Url(), "http://example.com/site");
    EXPECT_EQ(w->HomeNode()->Url(), "http://example.com/site/index.htm");
    // Names are percent-encoded in the http URLs as well.
    EXPECT_EQ(w->FindFileByUrl("docs/a b.htm")->Url(), "http://example.com/site/docs/a%20b.htm");
    EXPECT_TRUE(w->FindFileByUrl("http://example.com/site/js/menu.js"));
    // Only URLs under the mapped prefix find files; the folder's file: URL, another path on the
    // same host, and https all miss.
    EXPECT_FALSE(w->FindFileByUrl(web.webUrl() + "/js/menu.js"));  // the file: form is another web
    EXPECT_FALSE(w->FindFileByUrl("http://example.com/js/menu.js"));
    EXPECT_FALSE(w->FindFileByUrl("https://example.com/site/js/menu.js"));
    EXPECT_EQ(subfolder(w->RootFolder(), "docs")->Url(), "http://example.com/site/docs");
    EXPECT_EQ(app->openWeb("http://example.com/site/").get(), w.get());

    // Mapping refuses a URL that is not http and a folder that does not exist.
    EXPECT_THROW(app->webCollection()->mapHttpUrl("file:///x", web.webFolder()), com::Error);
    EXPECT_THROW(app->webCollection()->mapHttpUrl("http://example.com/other", web.path("missing")), com::Error);
}

TEST(WebOpenTest, ClosingAWebClosesItsPagesAndActivatesTheWebBefore)
{
    TempWeb first;
    TempWeb second;
    first.write("a.htm", "<head></head>");
    second.write("b.htm", "<head></head>");
    const ComPtr<host::WebApplication> app = host::WebApplication::create();
    QStringList heard;
    // Records signals in the order they fire, to check that activation comes before the close
    // notice.
    QObject::connect(app->events(), &host::WebEvents::webClosed, [&](const QString& url) { heard << "closed " + url; });
    QObject::connect(app->events(), &host::WebEvents::activeWebChanged, [&](const QString& url) { heard << "active " + url; });
    const ComPtr<HostWeb> a = app->openWeb(first.webFolder());
    const ComPtr<HostWeb> b = app->openWeb(second.webFolder());
    EXPECT_EQ(app->ActiveWeb().get(), b.get());
    const ComPtr<HostFile> page = b->FindFileByUrl("b.htm");
    page->OpenPage(host::PageViewNormal);
    ASSERT_EQ(app->pageWindowCount(), 1);

    heard.clear();
    // Closing the active web b closes its page windows and activates a, the web opened before it.
    // activeWebChanged fires before webClosed.
    app->CloseWeb(b.get());
    EXPECT_EQ(app->pageWindowCount(), 0);
    EXPECT_EQ(app->ActiveWeb().get(), a.get());
    EXPECT_EQ(app->Webs()->Count(), 1);
    EXPECT_EQ(heard, QStringList({"active " + a->Url(), "closed " + b->Url()}));
    // A file of a closed web can no longer open pages, and closing the same web twice throws.
    EXPECT_THROW(page->OpenPage(host::PageViewNormal), com::Error);  // its web is closed
    EXPECT_THROW(app->CloseWeb(b.get()), com::Error);

    // Closing the last web leaves no active web.
    app->CloseWeb(a.get());
    EXPECT_FALSE(app->ActiveWeb());
}

TEST(WebOpenTest, ClosingAWebWithUnsavedChangesIsRefusedUnlessDiscarded)
{
    TempWeb web;
    web.write("a.htm", "<head></head>");
    const ComPtr<host::WebApplication> app = web.app();
    const ComPtr<HostWeb> w = app->ActiveWeb();
    const auto window = w->FindFileByUrl("a.htm")->OpenPage(host::PageViewNormal);
    // Inserting into head gives the open page unsaved changes.
    window->Document()->all()->tags("head")->Item(0)->insertAdjacentHTML("beforeEnd", "<b></b>");
    try {
        app->CloseWeb(w.get());
        ADD_FAILURE() << "closed a web with unsaved changes";
    } catch (const com::Error& e) {
        // The refusal names the URL of the page holding the unsaved changes.
        EXPECT_TRUE(e.description().contains(w->Url() + "/a.htm")) << e.description().toStdString();
    }
    EXPECT_EQ(app->pageWindowCount(), 1);
    // Passing true discards the edit: the window closes and the file keeps its original bytes.
    app->CloseWeb(w.get(), true);
    EXPECT_EQ(app->pageWindowCount(), 0);
    EXPECT_EQ(web.read("a.htm"), QByteArray("<head></head>"));
}

}  // namespace

/*
 * Tests reach the web model only through the name-based IDispatch helpers of com, the way a script
 * or add-in would. Each test starts from the application's dispatch interface, reads properties
 * and calls methods by string name, and checks the results as Variants. The fixture writes four
 * files to a fresh temporary web before every test, so the folder and file counts asserted below
 * follow from exactly those writes. Failures are expected to surface as com::Error exceptions.
 */
#include "TempWeb.h"

#include "com/Dispatch.h"

#include <gtest/gtest.h>

using com::Variant;
using host::ComPtr;

namespace {

// Unwraps a Variant holding an object into an IDispatch pointer, so each step of a chained lookup
// fits in one expression.
ComPtr<com::IDispatch> object(const Variant& v)
{
    return v.toObject<com::IDispatch>();
}

class WebDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These writes give the root one page and two folders, _private and docs, which is why the
        // root is expected to hold two folders and one file.
        web.write("index.htm", "<html><head><title>Home</title></head></html>");
        web.write("docs/a.htm", "<head></head>");
        web.write("docs/api/b.htm", "x");
        web.write("_private/p.htm", "x");
        app = web.app();
        // dispApp wraps the same pointer as app, but seen only as IDispatch, so the tests take the
        // by-name path rather than the C++ methods.
        dispApp = ComPtr<com::IDispatch>(app.get());
    }
    TempWeb web;
    ComPtr<host::WebApplication> app;
    ComPtr<com::IDispatch> dispApp;
};

// The tree control and the add-in reach the model by name, as a script would.
TEST_F(WebDispatchTest, TheWholeModelIsReachableByName)
{
    const ComPtr<com::IDispatch> activeWeb = object(com::getProperty(dispApp.get(), "ActiveWeb"));
    ASSERT_TRUE(activeWeb);
    const QString webUrl = com::getProperty(activeWeb.get(), "url").toString();
    EXPECT_EQ(webUrl, web.webUrl());

    const ComPtr<com::IDispatch> webs = object(com::getProperty(dispApp.get(), "Webs"));
    EXPECT_EQ(com::getProperty(webs.get(), "Count").toInt32(), 1);
    // Item takes an index here; index 0 is the only open web, so its Url must match ActiveWeb's.
    EXPECT_EQ(com::getProperty(object(com::getProperty(webs.get(), "Item", 0)).get(), "Url").toString(), webUrl);
    const ComPtr<com::IDispatch> reopened = object(com::callMethod(webs.get(), "OpenWeb", web.webFolder(), "", ""));
    // Opening the already open folder again must hand back the existing web object, not a second
    // one.
    EXPECT_TRUE(com::sameObject(reopened, activeWeb));

    const ComPtr<com::IDispatch> root = object(com::getProperty(activeWeb.get(), "RootFolder"));
    const ComPtr<com::IDispatch> folders = object(com::getProperty(root.get(), "Folders"));
    ASSERT_EQ(com::getProperty(folders.get(), "Count").toInt32(), 2);
    // Item 0 is _private because '_' (0x5F) sorts before 'd' (0x64).
    const ComPtr<com::IDispatch> hidden = object(com::getProperty(folders.get(), "Item", 0));
    EXPECT_EQ(com::getProperty(hidden.get(), "Name").toString(), "_private");
    EXPECT_EQ(com::getProperty(hidden.get(), "IsExcluded"), Variant(true));
    // Item also accepts a folder name instead of an index.
    const ComPtr<com::IDispatch> docs = object(com::getProperty(folders.get(), "Item", "docs"));
    EXPECT_EQ(com::getProperty(docs.get(), "IsExcluded"), Variant(false));
    // With two folders, index 2 is one past the end and must throw, just like an unknown name.
    EXPECT_THROW(com::getProperty(folders.get(), "Item", 2), com::Error);
    EXPECT_THROW(com::getProperty(folders.get(), "Item", "missing"), com::Error);

    const ComPtr<com::IDispatch> files = object(com::getProperty(root.get(), "Files"));
    ASSERT_EQ(com::getProperty(files.get(), "Count").toInt32(), 1);
    const ComPtr<com::IDispatch> home = object(com::getProperty(files.get(), "Item", 0));
    EXPECT_EQ(com::getProperty(home.get(), "Title").toString(), "Home");
    EXPECT_EQ(com::getProperty(home.get(), "Extension").toString(), "htm");
    EXPECT_EQ(com::getProperty(object(com::getProperty(activeWeb.get(), "HomeNode")).get(), "Url").toString(),
              com::getProperty(home.get(), "Url").toString());

    // A URL that climbs out of the web finds nothing, but the result is still an object-typed
    // Variant, holding a null pointer.
    const Variant none = com::callMethod(activeWeb.get(), "FindFileByUrl", "../escape.htm");
    EXPECT_TRUE(none.isObject());
    EXPECT_FALSE(none.toUnknown());
}

TEST_F(WebDispatchTest, UrlOperationsTakeWebsFoldersAndPageUrls)
{
    const ComPtr<com::IDispatch> activeWeb = object(com::getProperty(dispApp.get(), "ActiveWeb"));
    const ComPtr<com::IDispatch> root = object(com::getProperty(activeWeb.get(), "RootFolder"));
    const ComPtr<com::IDispatch> docs = object(com::getProperty(object(com::getProperty(root.get(), "Folders")).get(), "Item", "docs"));
    const QString w = web.webUrl();
    const Variant webBase(activeWeb);
    const Variant docsBase(docs);

    struct Case {
        Variant base;
        QString url;
        QString resolved;  // "" when the base cannot resolve (a page URL as text)
        QString relative;
    };
    // A web or folder base resolves against that web's or folder's URL. A page URL given as text
    // serves only as a base for MakeRelativeUrl, relative to the page's folder: base w/docs/a.htm
    // with target w/js/menu.js gives ../js/menu.js.
    const Case cases[] = {
        {webBase, "docs/a.htm", w + "/docs/a.htm", "docs/a.htm"},
        {webBase, w + "/docs/api/b.htm", w + "/docs/api/b.htm", "docs/api/b.htm"},
        {webBase, "docs\\api\\b.htm", w + "/docs/api/b.htm", "docs/api/b.htm"},
        {webBase, w, w, ""},
        {webBase, "http://example.com/x.js", "http://example.com/x.js", "http://example.com/x.js"},
        {webBase, "../outside.js", w.left(w.lastIndexOf('/')) + "/outside.js", w.left(w.lastIndexOf('/')) + "/outside.js"},
        {docsBase, "a.htm", w + "/docs/a.htm", "a.htm"},
        {docsBase, "api", w + "/docs/api", "api"},
        {docsBase, "api/", w + "/docs/api/", "api"},
        {docsBase, "api/b.htm", w + "/docs/api/b.htm", "api/b.htm"},
        {docsBase, "../index.htm", w + "/index.htm", "../index.htm"},
        {Variant(w + "/docs/a.htm"), w + "/js/menu.js", "", "../js/menu.js"},
        {Variant(w + "/docs/a.htm"), w + "/docs/a.htm", "", "a.htm"},
        {Variant(w + "/index.htm"), w + "/js/menu.js", "", "js/menu.js"},
    };
    for (const Case& c : cases) {
        // Page-URL cases carry an empty resolved value, so ResolveUrl is skipped for them and only
        // MakeRelativeUrl is checked.
        if (!c.resolved.isEmpty()) {
            EXPECT_EQ(com::callMethod(dispApp.get(), "ResolveUrl", c.base, c.url).toString(), c.resolved) << c.url.toStdString();
        }
        EXPECT_EQ(com::callMethod(dispApp.get(), "MakeRelativeUrl", c.base, c.url).toString(), c.relative) << c.url.toStdString();
    }
    // Neither an empty Variant nor the application object is a web, folder or URL text, so both
    // must be refused.
    EXPECT_THROW(com::callMethod(dispApp.get(), "ResolveUrl", Variant(), "a.htm"), com::Error);
    EXPECT_THROW(com::callMethod(dispApp.get(), "MakeRelativeUrl", Variant(dispApp), "a.htm"), com::Error);
}

TEST_F(WebDispatchTest, PagesOpenEditAndCloseByName)
{
    const ComPtr<com::IDispatch> activeWeb = object(com::getProperty(dispApp.get(), "ActiveWeb"));
    const ComPtr<com::IDispatch> file = object(com::callMethod(activeWeb.get(), "FindFileByUrl", "docs/a.htm"));
    const ComPtr<com::IDispatch> window = object(com::callMethod(file.get(), "OpenPage", 128));
    // Opening the same file again returns the window that is already open, not a new one.
    EXPECT_TRUE(com::sameObject(window, object(com::callMethod(file.get(), "OpenPage", 128))));
    EXPECT_TRUE(com::sameObject(object(com::getProperty(window.get(), "File")), file));
    const ComPtr<com::IDispatch> document = object(com::getProperty(window.get(), "Document"));
    const ComPtr<com::IDispatch> all = object(com::getProperty(document.get(), "all"));
    // Finds the first head element through document.all.tags, as page script would.
    const ComPtr<com::IDispatch> head = object(com::callMethod(object(com::callMethod(all.get(), "tags", "head")).get(), "Item", 0));
    com::callMethod(head.get(), "insertAdjacentHTML", "beforeEnd", "<script src=\"x.js\"></script>");
    // After ClosePage(true), the edit is on disk and no page window remains.
    com::callMethod(window.get(), "ClosePage", true);
    EXPECT_EQ(web.read("docs/a.htm"), QByteArray("<head><script src=\"x.js\"></script></head>"));
    EXPECT_EQ(app->pageWindowCount(), 0);
    // The closed window object is still held here, but its Document property now throws.
    EXPECT_THROW(com::getProperty(window.get(), "Document"), com::Error);
}

}  // namespace

/*
 * Checks the sample web under examples/web as the host presents it: which files and folders it
 * lists and in what order, which folders are marked excluded, its home page, titles read from
 * pages, and a file it must not expose. A second test walks every file and checks that a relative
 * link to the menu script resolves back to that script.
 */
#include "TempWeb.h"

#include "support/TestPaths.h"

#include "host/HostFolder.h"

#include <gtest/gtest.h>

using host::ComPtr;
using host::HostFile;
using host::HostFolder;

namespace {

// Every file the sample web shows, folder by folder, files before subfolders, in the host's order.
void walk(const ComPtr<HostFolder>& folder, const QString& prefix, QStringList& out)
{
    // Files come first, then each subfolder depth-first. Excluded folders are still walked, but
    // they are marked in the prefix.
    for (const ComPtr<HostFile>& f : folder->Files())
        out << prefix + f->Name();
    for (const ComPtr<HostFolder>& sub : folder->Folders())
        walk(sub, prefix + sub->Name() + (sub->IsExcluded() ? "(excluded)/" : "/"), out);
}

TEST(SampleWebTest, TheSampleWebShowsItsPagesScriptsAndImages)
{
    const ComPtr<host::WebApplication> app = host::WebApplication::create();
    const ComPtr<host::HostWeb> web = app->openWeb(testsupport::sourceDir() + "/examples/web");
    QStringList items;
    walk(web->RootFolder(), "", items);
    // Listed names stay URL-encoded ("release%20notes.htm"), while FindFileByUrl below also finds
    // the file by its decoded name with a space.
    EXPECT_EQ(items, QStringList({"about.html", "contact.asp", "index.htm", "nohead.htm", "_private(excluded)/draft.htm",
                                  "docs/guide.htm", "docs/release%20notes.htm", "docs/api/classes.html", "docs/api/reference.htm",
                                  "images/dot.png", "images/logo.gif", "js/menu.js", "js/other.js", "js/util.vbs"}));
    ASSERT_TRUE(web->HomeNode());
    EXPECT_EQ(web->HomeNode()->Url(), web->Url() + "/index.htm");
    EXPECT_EQ(web->FindFileByUrl("contact.asp")->Title(), "Contact");
    EXPECT_EQ(web->FindFileByUrl("docs/release notes.htm")->Title(), "Release notes");
    // Nothing under .svn may be found as a file of the web.
    EXPECT_FALSE(web->FindFileByUrl(".svn/entries"));
}

// The engine's round trip on the sample: the link a page would get reads back to the script.
TEST(SampleWebTest, LinksFromEveryPageOfTheSampleReadBackToTheScript)
{
    const ComPtr<host::WebApplication> app = host::WebApplication::create();
    const ComPtr<host::HostWeb> web = app->openWeb(testsupport::sourceDir() + "/examples/web");
    // The script's absolute URL, which every relative link must resolve back to.
    const QString script = app->ResolveUrl(web.get(), "js/menu.js");
    ASSERT_TRUE(web->FindFileByUrl(script));
    std::vector<ComPtr<HostFolder>> folders{web->RootFolder()};
    int pages = 0;
    // The walk uses a stack, so it visits folders in a different order from walk(), but it still
    // reaches every folder.
    while (!folders.empty()) {
        const ComPtr<HostFolder> folder = folders.back();
        folders.pop_back();
        for (const ComPtr<HostFolder>& sub : folder->Folders())
            folders.push_back(sub);
        for (const ComPtr<HostFile>& file : folder->Files()) {
            // The link is made relative to the file's own URL and then resolved against its
            // folder, the way a page's link is read.
            const QString relative = app->MakeRelativeUrl(com::Variant(file->Url()), script);
            EXPECT_EQ(app->ResolveUrl(folder.get(), relative), script) << file->Url().toStdString();
            ++pages;
        }
    }
    // Fails if the walk found no files, since an empty walk would check nothing.
    EXPECT_GT(pages, 0);
}

}  // namespace

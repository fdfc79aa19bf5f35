/*
 * Maps a page URL to its HostFolder. It climbs parent URLs until it reaches a folder it already
 * knows, then lists subfolders on the way back down. The hash of found folders and the set of
 * listed parents last as long as the index does.
 */
#include "FolderIndex.h"

#include "com/Error.h"

namespace tagwright {

using host::ComPtr;
using host::HostFolder;

FolderIndex::FolderIndex(ComPtr<host::HostWeb> web) : m_web(std::move(web))
{
    // The root is known from the start, so the upward recursion in folderAt stops there at the
    // latest.
    ComPtr<HostFolder> root = m_web->RootFolder();
    m_rootUrl = root->Url();
    m_folders.insert(m_rootUrl, root);
}

ComPtr<HostFolder> FolderIndex::folderOfPage(const QString& pageUrl)
{
    const qsizetype slash = pageUrl.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        throwNoFolder(pageUrl);
    return folderAt(pageUrl.left(slash));
}

ComPtr<HostFolder> FolderIndex::folderAt(const QString& folderUrl)
{
    if (ComPtr<HostFolder> known = m_folders.value(folderUrl))
        return known;
    if (folderUrl.size() <= m_rootUrl.size() || !folderUrl.startsWith(m_rootUrl + QLatin1Char('/')))
        throwNoFolder(folderUrl);
    const QString parentUrl = folderUrl.left(folderUrl.lastIndexOf(QLatin1Char('/')));
    ComPtr<HostFolder> parent = folderAt(parentUrl);
    if (!m_listed.contains(parentUrl)) {
        for (const ComPtr<HostFolder>& sub : parent->Folders())
            m_folders.insert(sub->Url(), sub);
        m_listed.insert(parentUrl);
    }
    if (ComPtr<HostFolder> found = m_folders.value(folderUrl))
        return found;
    throwNoFolder(folderUrl);
}

void FolderIndex::throwNoFolder(const QString& url) const
{
    throw com::Error(com::E_FAIL, QStringLiteral("No folder of the Web site %1 holds %2.").arg(m_rootUrl, url));
}

}  // namespace tagwright

#pragma once

#include "host/HostFolder.h"
#include "host/HostWeb.h"

#include <QHash>
#include <QSet>

namespace tagwright {

// Finds the HostFolder that holds a page of a web. A HostFile does not name its folder, and a
// page's src must be read against that folder; the folders are found by walking down from the
// root by URL and remembered, so a run over many pages lists each folder once.
class FolderIndex {
public:
    FolderIndex() = default;
    explicit FolderIndex(host::ComPtr<host::HostWeb> web);

    bool isFor(host::HostWeb* web) const { return m_web.get() == web; }
    // The folder that holds the page at pageUrl (a file URL of the web). Throws when the web
    // has no such folder.
    host::ComPtr<host::HostFolder> folderOfPage(const QString& pageUrl);

private:
    host::ComPtr<host::HostFolder> folderAt(const QString& folderUrl);
    [[noreturn]] void throwNoFolder(const QString& url) const;

    host::ComPtr<host::HostWeb> m_web;
    QString m_rootUrl;
    QHash<QString, host::ComPtr<host::HostFolder>> m_folders;
    QSet<QString> m_listed;  // folders whose subfolders are in m_folders
};

}  // namespace tagwright

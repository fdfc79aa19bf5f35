#pragma once

#include "host/HostWeb.h"

#include "com/ComObject.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace host {

class WebApplication;
class DiskFile;
class DiskFolder;

// The decoded names from the web's root down to an item: {"docs", "api", "index.htm"}.
using WebPath = std::vector<QByteArray>;

// A web: a folder on disk, handed out under a file: URL or under the http: URL it was mapped to.
// Nothing outside the folder is ever read or written through it: every item is reached by its
// decoded names, and the real path of each is checked to lie inside the folder's real path, so
// "..", escaped slashes and links on disk that point outside lead nowhere.
class DiskWeb final : public com::ComObject<HostWeb> {
public:
    // rootPath: the folder's canonical real path. url: canonical, no trailing "/".
    // application: not owned; the application detaches its webs before it goes.
    static ComPtr<DiskWeb> create(WebApplication* application, QByteArray rootPath, QString url);

    QString Url() override { return m_url; }
    ComPtr<HostFolder> RootFolder() override;
    ComPtr<host::HomeNode> HomeNode() override;
    ComPtr<HostFile> FindFileByUrl(const QString& url) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    const QByteArray& rootPath() const { return m_rootPath; }
    // None once the web was closed or its application is gone.
    WebApplication* application() const { return m_application; }
    void detach() { m_application = nullptr; }

    QString urlOf(const WebPath& path) const;
    // The names of the item a URL (absolute, or relative to the web's root) leads to; none when
    // it leads outside the web, to a name beginning with ".", or carries a query or fragment.
    std::optional<WebPath> pathOf(const QString& url) const;
    // The real path of an item when it exists and lies inside the web's folder; none otherwise.
    std::optional<QByteArray> realPathOf(const WebPath& path) const;
    // Opens an item for reading in one step that the kernel keeps inside the web's folder (links
    // that stay inside are followed). -1 with errno set when it cannot; callers then take the
    // longer road through realPathOf, which also tells why.
    int openInside(const WebPath& path) const;
    // Whether a real path (already resolved) lies inside the web's folder.
    bool contains(const QByteArray& realPath) const;

    ComPtr<DiskFile> fileAt(const WebPath& path);
    ComPtr<DiskFolder> folderAt(const WebPath& path);

private:
    DiskWeb(WebApplication* application, QByteArray rootPath, QString url);
    ~DiskWeb() override = default;
    // realpath of a path whose components include a link, when the result lies inside the web.
    std::optional<QByteArray> resolvedInside(const QByteArray& candidate) const;

    WebApplication* m_application;
    QByteArray m_rootPath;
    QString m_url;
};

}  // namespace host

#pragma once

#include "DiskWeb.h"

#include "host/HostFolder.h"

namespace host {

// A file of a web.
class DiskFile final : public com::ComObject<HostFile> {
public:
    static ComPtr<DiskFile> create(ComPtr<DiskWeb> web, WebPath path);

    QString Extension() override;  // as written on disk, without the dot
    QString Name() override;       // the last segment of the URL, escaped as there
    QString Url() override { return m_url; }
    // Pages (htm, html, asp, aspx in any letter case): the title element's text, the name when
    // the page has none or cannot be read; any other file: its name.
    QString Title() override;
    // The page's window in the web's application; the one already open when there is one.
    ComPtr<HostPageWindow> OpenPage(int view) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    DiskWeb* web() const { return m_web.get(); }
    const WebPath& path() const { return m_path; }
    // The file's real path, checked to lie inside the web; throws naming the page otherwise.
    QByteArray realPath() const;
    // The file's bytes; throws com::Error naming the page and the cause.
    QByteArray readBytes() const;
    // The same, from a real path that realPath() gave a moment ago.
    QByteArray readBytesAt(const QByteArray& realPath) const;
    bool isPage() const;

private:
    DiskFile(ComPtr<DiskWeb> web, WebPath path);
    // Reads the whole file and closes fd; throws naming the page.
    QByteArray readFrom(int fd) const;
    com::Error readFailure(int error) const;
    ~DiskFile() override = default;

    ComPtr<DiskWeb> m_web;
    WebPath m_path;
    QString m_url;
};

}  // namespace host

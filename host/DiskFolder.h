#pragma once

#include "DiskWeb.h"

#include "host/HostFolder.h"

namespace host {

// A folder of a web. Listings are read from disk on every call, so they follow the disk.
// Order: names compared byte by byte as the file system holds them (so "Zebra" comes before
// "apple"); stable whatever the locale.
class DiskFolder final : public com::ComObject<HostFolder> {
public:
    static ComPtr<DiskFolder> create(ComPtr<DiskWeb> web, WebPath path);

    std::vector<ComPtr<HostFile>> Files() override;
    std::vector<ComPtr<HostFolder>> Folders() override;
    QString Url() override;
    QString Name() override;  // the last segment of the URL, escaped as there
    bool IsExcluded() override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    const WebPath& path() const { return m_path; }
    DiskWeb* web() const { return m_web.get(); }

private:
    struct Listing {
        std::vector<QByteArray> files;
        std::vector<QByteArray> folders;
    };
    // The folder's own items that belong to the web, each sorted; throws when it cannot be read.
    Listing list() const;

    DiskFolder(ComPtr<DiskWeb> web, WebPath path);
    ~DiskFolder() override = default;

    ComPtr<DiskWeb> m_web;
    WebPath m_path;
};

}  // namespace host

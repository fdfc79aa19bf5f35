#pragma once

#include "DiskWeb.h"

#include "host/HostApplication.h"

#include <QHash>

namespace host {

// The open webs of an application and the http: addresses the user published folders under.
class WebCollection final : public com::ComObject<HostWebCollection> {
public:
    // application: not owned; it owns the collection.
    static ComPtr<WebCollection> create(WebApplication* application);

    // url: a folder path (relative to the working folder, "\" taken as "/"), a file: URL, or an
    // http:/https: URL mapped with mapHttpUrl. A web already open under that URL is given
    // again. The web becomes the active web. userName and password are not needed for webs on
    // disk and are ignored.
    ComPtr<HostWeb> OpenWeb(const QString& url, const QString& userName, const QString& password) override;
    int32_t Count() override { return int32_t(m_webs.size()); }
    ComPtr<HostWeb> Item(int32_t index) override;  // from 0, in order of opening

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    // Publishes a folder under an http: or https: URL: OpenWeb of that URL opens the folder,
    // and every URL of that web is then under the http: URL. Throws for a URL that is no
    // http: URL or a folder that does not exist.
    void mapHttpUrl(const QString& httpUrl, const QString& folder);

    ComPtr<DiskWeb> active() const { return m_active; }
    void activate(const ComPtr<DiskWeb>& web);
    // The open web that is that object; none for any other object.
    ComPtr<DiskWeb> find(com::IUnknown* web) const;
    // Drops the web from the list (its pages must be closed already); the last web opened
    // before it that is still open becomes active.
    void remove(DiskWeb* web);
    void detachAll();

private:
    explicit WebCollection(WebApplication* application) : m_application(application) {}
    ~WebCollection() override = default;

    ComPtr<DiskWeb> openUrl(const QString& url);
    ComPtr<DiskWeb> openFolder(const QByteArray& folder, const QString& given, const QString& httpUrl);
    ComPtr<DiskWeb> findUrl(const QString& url) const;

    WebApplication* m_application;  // not owned
    std::vector<ComPtr<DiskWeb>> m_webs;
    ComPtr<DiskWeb> m_active;
    QHash<QString, QByteArray> m_published;  // canonical http: URL, no trailing "/" -> folder's real path
};

}  // namespace host

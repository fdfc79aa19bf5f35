#pragma once

#include "HostFwd.h"

namespace host {

struct HostApplication : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D001}"_guid;
    using Base = com::IDispatch;

    // The web open in the host; none when no web is open.
    virtual ComPtr<HostWeb> ActiveWeb() = 0;
    // The command-bar collection (reached by late binding).
    virtual ComPtr<com::IDispatch> CommandBars() = 0;
    virtual ComPtr<HostWebCollection> Webs() = 0;
    // base: a HostWeb or a HostFolder. The absolute URL of url read relative to base (RFC 3986).
    virtual QString ResolveUrl(com::IUnknown* base, const QString& url) = 0;
    // base: a HostWeb (gives url's path inside the web), a HostFolder (the bare name of an item
    // directly in it), or a page's URL as text (url relative to the page's folder, "../" as needed).
    virtual QString MakeRelativeUrl(const com::Variant& base, const QString& url) = 0;
};

struct HostWebCollection : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D002}"_guid;
    using Base = com::IDispatch;

    // Opens the web at url (a folder path, a file: URL, or an http: URL the user mapped to a
    // folder) and makes it the active web. Throws when there is no such web.
    virtual ComPtr<HostWeb> OpenWeb(const QString& url, const QString& userName, const QString& password) = 0;
    virtual int32_t Count() = 0;
    virtual ComPtr<HostWeb> Item(int32_t index) = 0;  // from 0
};

}  // namespace host

#pragma once

#include "HostFwd.h"

namespace host {

struct HostWeb : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D003}"_guid;
    using Base = com::IDispatch;

    // Fully percent-encoded; begins every file URL of the web. No trailing "/".
    virtual QString Url() = 0;
    virtual ComPtr<HostFolder> RootFolder() = 0;
    // The home page's node; none when the web has no home page.
    virtual ComPtr<host::HomeNode> HomeNode() = 0;
    // None for a URL that is no file of the web (also anything that leads outside it).
    // "\" is accepted as "/".
    virtual ComPtr<HostFile> FindFileByUrl(const QString& url) = 0;
};

struct HomeNode : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D004}"_guid;
    using Base = com::IDispatch;

    virtual QString Url() = 0;
};

}  // namespace host

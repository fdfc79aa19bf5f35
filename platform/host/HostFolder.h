#pragma once

#include "HostFwd.h"

namespace host {

struct HostFolder : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D005}"_guid;
    using Base = com::IDispatch;

    // In name order. Names that begin with "." are no part of the web.
    virtual std::vector<ComPtr<HostFile>> Files() = 0;
    virtual std::vector<ComPtr<HostFolder>> Folders() = 0;
    virtual QString Url() = 0;  // no trailing "/"
    virtual QString Name() = 0;
    // True for hidden folders of the web (names beginning with "_").
    virtual bool IsExcluded() = 0;
};

struct HostFile : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D006}"_guid;
    using Base = com::IDispatch;

    virtual QString Extension() = 0;  // without the dot; "" when none
    virtual QString Name() = 0;       // the last segment of the URL
    virtual QString Url() = 0;
    // A page's title element text; any other file's name.
    virtual QString Title() = 0;
    // Opens the page (or gives the window of the page already open).
    virtual ComPtr<HostPageWindow> OpenPage(int view) = 0;
};

}  // namespace host

#pragma once

#include "HostFwd.h"

namespace host {

struct HostPageWindow : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D007}"_guid;
    using Base = com::IDispatch;

    virtual ComPtr<PageDocument> Document() = 0;
    virtual ComPtr<HostFile> File() = 0;
    // save True: writes the changes atomically (throws, leaving the page on disk as it was,
    // when the page cannot be written or changed on disk since it was read), then closes.
    virtual void ClosePage(bool save) = 0;
};

}  // namespace host

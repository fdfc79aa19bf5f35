#pragma once

#include "Error.h"
#include "Guid.h"

#include <cstdint>

namespace com {

// Base of every interface. An interface is a struct of pure virtual functions with a static
// `iid` and, when it extends another interface than IUnknown, `using Base = ...;`.
struct IUnknown {
    static constexpr Guid iid = "{00000000-0000-0000-C000-000000000046}"_guid;

    // On success *out holds an added reference; E_NOINTERFACE leaves it null.
    virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    // Objects die by Release alone.
    ~IUnknown() = default;
};

}  // namespace com

#pragma once

#include "ComPtr.h"
#include "Variant.h"

#include <QString>

#include <span>
#include <vector>

namespace com {

using DispId = int32_t;

constexpr DispId DISPID_VALUE = 0;
constexpr DispId DISPID_UNKNOWN = -1;
constexpr DispId DISPID_NEWENUM = -4;

enum class InvokeKind : int { Method = 1, PropertyGet = 2, PropertyPut = 4, PropertyPutRef = 8 };

struct InterfaceInfo;

// Automation: members called by dispatch id, ids found by name (late binding).
// Arguments come in declaration order; a property put passes the new value as the last one.
// Invoke throws com::Error; the description reaches the caller unchanged.
struct IDispatch : IUnknown {
    static constexpr Guid iid = "{00020400-0000-0000-C000-000000000046}"_guid;

    // Case-insensitive; throws DISP_E_UNKNOWNNAME.
    virtual DispId GetIDOfName(const QString& name) = 0;
    virtual Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;
    // The description of the interface, when the object has one; may be null.
    virtual const InterfaceInfo* GetTypeInfo() { return nullptr; }
};

// Late binding by name, as a script host would call.
PLATFORM_EXPORT Variant invokeByName(IDispatch* object, const QString& name, InvokeKind kind, std::span<Variant> args);

inline Variant getProperty(IDispatch* object, const QString& name)
{
    return invokeByName(object, name, InvokeKind::PropertyGet, {});
}

template <class... Args>
Variant getProperty(IDispatch* object, const QString& name, Args&&... index)
{
    std::vector<Variant> a{Variant(std::forward<Args>(index))...};
    return invokeByName(object, name, InvokeKind::PropertyGet, a);
}

inline void setProperty(IDispatch* object, const QString& name, Variant value)
{
    Variant a[1] = {std::move(value)};
    invokeByName(object, name, InvokeKind::PropertyPut, a);
}

template <class... Args>
Variant callMethod(IDispatch* object, const QString& name, Args&&... args)
{
    std::vector<Variant> a{Variant(std::forward<Args>(args))...};
    return invokeByName(object, name, InvokeKind::Method, a);
}

}  // namespace com

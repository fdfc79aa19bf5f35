#pragma once

#include "ComPtr.h"
#include "ModuleCount.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace com {

namespace detail {
template <class I, class = void>
struct BaseOf {
    using type = void;
};
template <class I>
struct BaseOf<I, std::void_t<typename I::Base>> {
    using type = typename I::Base;
};

// True when iid names I or one of the interfaces I extends.
template <class I>
bool implements(const Guid& iid)
{
    if (iid == I::iid)
        return true;
    using B = typename BaseOf<I>::type;
    if constexpr (!std::is_void_v<B>)
        return implements<B>(iid);
    return false;
}

template <class First, class... Rest>
struct FirstOf {
    using type = First;
};
}  // namespace detail

// Implements IUnknown for a class from the list of interfaces it implements:
//   class Tree final : public ComObject<ITree, IEventSource> { ... };
// QueryInterface answers for each listed interface and every interface it extends. The count
// starts at 0; create with makeObject<T>(...), which hands back the first reference.
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    HRESULT QueryInterface(const Guid& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid == IUnknown::iid) {
            *out = static_cast<IUnknown*>(static_cast<typename detail::FirstOf<Interfaces...>::type*>(this));
        } else {
            (void)((detail::implements<Interfaces>(iid) ? (*out = static_cast<Interfaces*>(this), true) : false) || ...);
        }
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return uint32_t(++m_refs); }
    uint32_t Release() override
    {
        const long n = --m_refs;
        if (n == 0)
            delete this;
        return uint32_t(n);
    }

    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

protected:
    ComObject() : m_module(&thisModule()) { ++m_module->objects; }
    virtual ~ComObject() { --m_module->objects; }

private:
    std::atomic<long> m_refs{0};
    // The module whose code made the object; the count goes back to the same module.
    ModuleCount* m_module;
};

template <class T, class... Args>
ComPtr<T> makeObject(Args&&... args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace com

#pragma once

#include "Unknown.h"

#include <cstddef>
#include <utility>

namespace com {

// The one owning pointer for reference-counted objects. Bare AddRef/Release should be rare.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference.
    ComPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(const ComPtr<U>& other) : ComPtr(static_cast<T*>(other.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(ComPtr<U>&& other) noexcept : m_p(other.detach()) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept { std::swap(m_p, other.m_p); return *this; }

    // Takes over a reference the caller already owns (an out-parameter, a fresh object).
    static ComPtr adopt(T* p) { ComPtr r; r.m_p = p; return r; }
    // Gives up the reference without releasing it.
    T* detach() { return std::exchange(m_p, nullptr); }

    void reset() { if (T* p = std::exchange(m_p, nullptr)) p->Release(); }
    // For out-parameters: releases what is held and returns the slot to fill.
    T** put() { reset(); return &m_p; }
    void** putVoid() { reset(); return reinterpret_cast<void**>(&m_p); }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // QueryInterface: null when the object does not implement U.
    template <class U>
    ComPtr<U> as() const
    {
        ComPtr<U> r;
        if (m_p)
            m_p->QueryInterface(U::iid, r.putVoid());
        return r;
    }
    // QueryInterface that throws E_NOINTERFACE (or E_POINTER on null).
    template <class U>
    ComPtr<U> query() const
    {
        if (!m_p)
            throw Error(E_POINTER, QStringLiteral("Object variable not set"));
        ComPtr<U> r = as<U>();
        if (!r)
            throw Error(E_NOINTERFACE, QStringLiteral("The object does not support the requested interface."));
        return r;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.m_p == b.m_p; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.m_p == nullptr; }

private:
    T* m_p = nullptr;
};

// Identity test: two pointers name the same object when their IUnknowns are equal.
template <class A, class B>
bool sameObject(const ComPtr<A>& a, const ComPtr<B>& b)
{
    return a.template as<IUnknown>().get() == b.template as<IUnknown>().get();
}

}  // namespace com

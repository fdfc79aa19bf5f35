#pragma once

#include "com/ComObject.h"
#include "com/Dispatch.h"

#include <functional>

namespace editortest {

// An event sink: every event the source raises goes to one function with its dispatch id.
class TestSink final : public com::ComObject<com::IDispatch> {
public:
    using Handler = std::function<void(com::DispId, std::span<com::Variant>)>;
    static com::ComPtr<TestSink> make(Handler handler) { return com::makeObject<TestSink>(std::move(handler)); }

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    explicit TestSink(Handler handler) : m_handler(std::move(handler)) {}
    template <class T, class... A>
    friend com::ComPtr<T> com::makeObject(A&&...);

    Handler m_handler;
};

}  // namespace editortest

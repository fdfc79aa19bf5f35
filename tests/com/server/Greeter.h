#pragma once

#include "ServerIds.h"

#include <com/EventSource.h>

namespace comtest {

struct IGreeter : com::IDispatch {
    static constexpr com::Guid iid = GreeterIid;
    using Base = com::IDispatch;
};

// The creatable class: a few dispatch members and one event.
class Greeter final : public com::ComObject<IGreeter, com::IEventSource> {
public:
    Greeter();

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
    const com::InterfaceInfo* GetTypeInfo() override;

    int Advise(const com::Guid& sourceIid, com::ComPtr<com::IDispatch> sink) override { return m_sinks.advise(sourceIid, std::move(sink)); }
    void Unadvise(int cookie) override { m_sinks.unadvise(cookie); }

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int32_t mood() const { return m_mood; }
    void setMood(int32_t mood) { m_mood = mood; }
    // Raises Announced(text, ByRef handled) and returns what the sinks left in handled.
    bool raiseAnnounced(const QString& text);

private:
    ~Greeter() override;

    QString m_name = QStringLiteral("World");
    int32_t m_mood = 0;
    com::EventSinks m_sinks{GreeterEventsIid};
};

}  // namespace comtest

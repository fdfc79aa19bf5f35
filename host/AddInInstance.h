#pragma once

#include "host/Extensibility.h"

#include "com/ComObject.h"
#include "com/EventSource.h"

namespace host {

// The AddIn object the editor hands to an add-in's OnConnection: what the add-in may learn of
// its own registration, and the source of its own disconnection notice.
class AddInInstance final : public com::ComObject<AddIn, com::IEventSource> {
public:
    static ComPtr<AddInInstance> make(const QString& progId, const QString& description);

    void setConnected(bool connected) { m_connected = connected; }
    // Raises OnDisconnection(removeMode) to the connected sinks; a sink's error reaches the caller.
    void raiseDisconnection(int removeMode);
    // Lets go of every sink, so an add-in that listens to its own instance is not kept alive.
    void dropSinks() { m_sinks.clear(); }

    // AddIn
    QString ProgId() override { return m_progId; }
    QString Description() override { return m_description; }
    bool Connect() override { return m_connected; }

    // IEventSource: AddInInstanceEvents
    int Advise(const com::Guid& sourceIid, ComPtr<com::IDispatch> sink) override;
    void Unadvise(int cookie) override;

    // IDispatch
    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    AddInInstance(const QString& progId, const QString& description);
    template <class T, class... A>
    friend ComPtr<T> com::makeObject(A&&...);

    QString m_progId;
    QString m_description;
    bool m_connected = false;
    com::EventSinks m_sinks{AddInInstanceEvents::iid};
};

}  // namespace host

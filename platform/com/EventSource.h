#pragma once

#include "ComObject.h"
#include "Dispatch.h"

#include <vector>

namespace com {

// An object that raises events lets sinks connect to its source interface. A sink is any
// IDispatch; an event is a call of the sink's member of that dispatch id.
struct IEventSource : IUnknown {
    static constexpr Guid iid = "{B196B284-BAB4-101A-B69C-00AA00341D07}"_guid;
    // Returns a cookie; throws E_NOINTERFACE for a source the object does not have.
    virtual int Advise(const Guid& sourceIid, ComPtr<IDispatch> sink) = 0;
    virtual void Unadvise(int cookie) = 0;
};

// The connected sinks of one object, in order of connection. Objects with events hold one and
// forward Advise/Unadvise to it.
class PLATFORM_EXPORT EventSinks {
public:
    explicit EventSinks(const Guid& sourceIid) : m_source(sourceIid) {}
    int advise(const Guid& sourceIid, ComPtr<IDispatch> sink);
    void unadvise(int cookie);
    // Calls every sink's member `id` with args (by-reference arguments let a sink change the
    // caller's values). An error from a sink reaches the raiser.
    void raise(DispId id, std::span<Variant> args);
    size_t count() const { return m_sinks.size(); }
    bool isConnected(int cookie) const;
    void clear() { m_sinks.clear(); }

private:
    Guid m_source;
    int m_next = 1;
    std::vector<std::pair<int, ComPtr<IDispatch>>> m_sinks;
};

// Connects a sink to an object's source: the object must implement IEventSource.
PLATFORM_EXPORT int connectEvents(const ComPtr<IUnknown>& source, const Guid& sourceIid, ComPtr<IDispatch> sink);

}  // namespace com

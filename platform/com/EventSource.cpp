#include "EventSource.h"

#include <algorithm>

namespace com {

int EventSinks::advise(const Guid& sourceIid, ComPtr<IDispatch> sink)
{
    if (sourceIid != m_source)
        throw Error(E_NOINTERFACE, QStringLiteral("The object has no event interface %1.").arg(sourceIid.toString()));
    if (!sink)
        throw Error(E_POINTER, QStringLiteral("Object variable not set"));
    const int cookie = m_next++;
    m_sinks.emplace_back(cookie, std::move(sink));
    return cookie;
}

void EventSinks::unadvise(int cookie)
{
    std::erase_if(m_sinks, [cookie](const auto& entry) { return entry.first == cookie; });
}

bool EventSinks::isConnected(int cookie) const
{
    return std::any_of(m_sinks.cbegin(), m_sinks.cend(), [cookie](const auto& entry) { return entry.first == cookie; });
}

void EventSinks::raise(DispId id, std::span<Variant> args)
{
    // A sink may disconnect itself or others while handling the event: walk a copy, which also
    // keeps every sink alive until its call returns.
    const auto sinks = m_sinks;
    for (const auto& [cookie, sink] : sinks) {
        if (isConnected(cookie))
            sink->Invoke(id, InvokeKind::Method, args);
    }
}

int connectEvents(const ComPtr<IUnknown>& source, const Guid& sourceIid, ComPtr<IDispatch> sink)
{
    return source.query<IEventSource>()->Advise(sourceIid, std::move(sink));
}

}  // namespace com

/*
 * Forwards every Invoke to the stored handler with its dispatch id and arguments and returns an
 * empty Variant. Name lookups always throw, so an event source reaches it only by dispatch id.
 */
#include "TestSink.h"

#include "com/DispatchTable.h"

namespace editortest {

com::DispId TestSink::GetIDOfName(const QString& name)
{
    throw com::unknownName(name);
}

com::Variant TestSink::Invoke(com::DispId id, com::InvokeKind, std::span<com::Variant> args)
{
    m_handler(id, args);
    return {};
}

}  // namespace editortest

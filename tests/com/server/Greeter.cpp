/*
 * Greeter answers late-bound calls through a static table that maps each member's id and name to a
 * lambda, and Invoke and GetIDOfName both go through that table. Its type description comes from
 * the server's type library. Announce raises the Announced event through m_sinks, which holds the
 * sinks added with Advise. The constructor and destructor bump the shared life counters that the
 * tests read.
 */
#include "Greeter.h"

#include "LifeCount.h"
#include "ServerResources.h"

#include <com/DispatchTable.h>

namespace comtest {

using com::InvokeKind;
using com::Variant;
using Table = com::DispatchTable<Greeter>;

namespace {
const Table& table()
{
    static const Table t{
        {IdName, QStringLiteral("Name"), Table::GetPut,
         [](Greeter& g, InvokeKind k, std::span<Variant> a) -> Variant {
             // For Name, a get takes no arguments and a put exactly one.
             com::requireArgs(a, k == InvokeKind::PropertyPut ? 1 : 0, k == InvokeKind::PropertyPut ? 1 : 0);
             // The comma operator calls setName and then yields an empty Variant as the put's
             // result.
             return k == InvokeKind::PropertyPut ? (g.setName(a[0].toString()), Variant()) : Variant(g.name());
         }},
        {IdGreet, QStringLiteral("Greet"), Table::Method,
         [](Greeter& g, InvokeKind, std::span<Variant> a) -> Variant {
             com::requireArgs(a, 0, 0);
             // With the default name this returns "Hello, World".
             return Variant(QStringLiteral("Hello, %1").arg(g.name()));
         }},
        {IdAdd, QStringLiteral("Add"), Table::Method,
         [](Greeter&, InvokeKind, std::span<Variant> a) -> Variant {
             com::requireArgs(a, 2, 2);
             // The sum is formed in 32 bits, so two shorts cannot overflow before Variant converts
             // the result back to 16 bits. For example, 2 + 3 gives 5, while 20000 + 20000 is
             // 40000 before that conversion.
             return Variant(Variant(int32_t(a[0].toInt16()) + a[1].toInt16()).toInt16());
         }},
        {IdFail, QStringLiteral("Fail"), Table::Method,
         [](Greeter&, InvokeKind, std::span<Variant> a) -> Variant {
             com::requireArgs(a, 1, 1);
             // This member never returns: it raises error number 5 with the caller's text as the
             // description.
             throw com::controlError(5, a[0].toString());
         }},
        {IdTwice, QStringLiteral("Twice"), Table::Method,
         [](Greeter&, InvokeKind, std::span<Variant> a) -> Variant {
             com::requireArgs(a, 1, 1);
             // deref() reaches the variable the argument refers to, so the caller's own variable
             // is doubled, for example 21 becomes 42.
             a[0].deref() = Variant(a[0].toInt32() * 2);
             return Variant();
         }},
        {IdAnnounce, QStringLiteral("Announce"), Table::Method,
         [](Greeter& g, InvokeKind, std::span<Variant> a) -> Variant {
             com::requireArgs(a, 1, 1);
             return Variant(g.raiseAnnounced(a[0].toString()));
         }},
        {IdMood, QStringLiteral("Mood"), Table::GetPut,
         [](Greeter& g, InvokeKind k, std::span<Variant> a) -> Variant {
             if (k != InvokeKind::PropertyPut)
                 return Variant(g.mood());
             com::requireArgs(a, 1, 1);
             g.setMood(a[0].toInt32());
             return Variant();
         }},
    };
    return t;
}
}  // namespace

Greeter::Greeter()
{
    ++lifeCount().constructed;
}

Greeter::~Greeter()
{
    ++lifeCount().destroyed;
}

com::DispId Greeter::GetIDOfName(const QString& name)
{
    return table().idOf(name);
}

Variant Greeter::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

const com::InterfaceInfo* Greeter::GetTypeInfo()
{
    // This name must match the interface name given in ServerResources.cpp.
    return serverResources().typeLib->findInterface(QStringLiteral("_Greeter"));
}

bool Greeter::raiseAnnounced(const QString& text)
{
    // handled starts false, so Announce returns false when no sink sets it. Because it lives on
    // this stack frame, it is read as soon as raise returns.
    Variant handled(false);
    Variant args[2] = {Variant(text), Variant::byRef(&handled)};
    m_sinks.raise(IdAnnounced, args);
    return handled.toBool();
}

}  // namespace comtest

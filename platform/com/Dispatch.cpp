/*
 * Provides shared automation helpers: a by-name call that resolves the id and then invokes it, an
 * argument-count check, and the two errors a dispatch table raises.
 */
#include "Dispatch.h"

#include "DispatchTable.h"

namespace com {

Variant invokeByName(IDispatch* object, const QString& name, InvokeKind kind, std::span<Variant> args)
{
    if (!object)
        throw Error(E_POINTER, QStringLiteral("Object variable not set"));
    // GetIDOfName throws for an unknown name, so Invoke runs only with a resolved id.
    return object->Invoke(object->GetIDOfName(name), kind, args);
}

void requireArgs(std::span<Variant> args, size_t min, size_t max)
{
    if (args.size() < min || args.size() > max)
        throw Error(DISP_E_BADPARAMCOUNT, QStringLiteral("Wrong number of arguments or invalid property assignment"));
}

Error memberNotFound(DispId id)
{
    // The id prints as the eight hex digits of its unsigned form, so DISPID_NEWENUM (-4) shows as
    // fffffffc.
    return Error(DISP_E_MEMBERNOTFOUND,
                 QStringLiteral("Object doesn't support this property or method (dispatch id 0x%1)").arg(uint32_t(id), 8, 16, QLatin1Char('0')));
}

Error unknownName(const QString& name)
{
    return Error(DISP_E_UNKNOWNNAME, QStringLiteral("Object doesn't support this property or method: %1").arg(name));
}

}  // namespace com

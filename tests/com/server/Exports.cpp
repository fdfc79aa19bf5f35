// The entry points of the test server library.
#include "Gauge.h"
#include "Greeter.h"
#include "LifeCount.h"
#include "ServerResources.h"

#include <com/Server.h>

COM_DEFINE_MODULE()

namespace comtest {
LifeCount& lifeCount()
{
    static LifeCount count;
    return count;
}
}  // namespace comtest

using namespace com;

COM_SERVER_EXPORT HRESULT DllRegisterServer()
{
    try {
        registerModule(comtest::serverResources(), modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
        return S_OK;
    } catch (...) {
        return hresultFromCurrentException();
    }
}

COM_SERVER_EXPORT HRESULT DllUnregisterServer()
{
    try {
        unregisterModule(comtest::serverResources());
        return S_OK;
    } catch (...) {
        return hresultFromCurrentException();
    }
}

COM_SERVER_EXPORT HRESULT DllGetClassObject(const Guid& clsid, const Guid& iid, void** out)
{
    try {
        ComPtr<IClassFactory> factory;
        if (clsid == comtest::GreeterClsid)
            factory = makeClassFactory([] { return makeObject<comtest::Greeter>().as<IUnknown>(); });
        else if (clsid == comtest::GaugeClsid)
            factory = makeClassFactory([] { return makeObject<comtest::Gauge>().as<IUnknown>(); });
        else
            throw Error(CLASS_E_CLASSNOTAVAILABLE, QStringLiteral("The test server has no class %1.").arg(clsid.toString()));
        return factory->QueryInterface(iid, out);
    } catch (...) {
        return hresultFromCurrentException();
    }
}

COM_SERVER_EXPORT HRESULT DllCanUnloadNow()
{
    return thisModule().canUnload() ? S_OK : S_FALSE;
}

COM_SERVER_EXPORT const ModuleResources* DllGetResources()
{
    return &comtest::serverResources();
}

COM_SERVER_EXPORT int comtest_constructed()
{
    return comtest::lifeCount().constructed;
}

COM_SERVER_EXPORT int comtest_destroyed()
{
    return comtest::lifeCount().destroyed;
}

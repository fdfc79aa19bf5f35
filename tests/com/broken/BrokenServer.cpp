// A server library that fails: its registration reports an error and it offers no class objects.
#include <com/Server.h>

COM_DEFINE_MODULE()

using namespace com;

COM_SERVER_EXPORT HRESULT DllRegisterServer()
{
    try {
        throw Error(SELFREG_E_CLASS, QStringLiteral("The broken server refuses to register."));
    } catch (...) {
        return hresultFromCurrentException();
    }
}

// Fails without leaving a description: the loader must still say something useful.
COM_SERVER_EXPORT HRESULT DllUnregisterServer()
{
    return E_ACCESSDENIED;
}

COM_SERVER_EXPORT HRESULT DllCanUnloadNow()
{
    return S_OK;
}

#pragma once

#include "ComObject.h"
#include "Error.h"
#include "Guid.h"
#include "TypeLib.h"

#include <functional>

namespace com {

// Creates objects of one class for the module's DllGetClassObject.
struct IClassFactory : IUnknown {
    static constexpr Guid iid = "{00000001-0000-0000-C000-000000000046}"_guid;
    // Returns the new object's interface iid with one reference, or throws.
    virtual void CreateInstance(const Guid& iid, void** out) = 0;
    virtual void LockServer(bool lock) = 0;
};

// The exports of a server library, with C linkage:
//   HRESULT DllRegisterServer();
//   HRESULT DllUnregisterServer();
//   HRESULT DllGetClassObject(const com::Guid& clsid, const com::Guid& iid, void** out);
//   HRESULT DllCanUnloadNow();               // S_OK: nothing of the module is alive
//   const com::ModuleResources* DllGetResources();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllGetClassObjectFn = HRESULT (*)(const Guid&, const Guid&, void**);
using DllCanUnloadNowFn = HRESULT (*)();
using DllGetResourcesFn = const ModuleResources* (*)();

// A class factory that creates with a function. It counts as a live object of `module`, and
// LockServer locks that module; the default argument is evaluated in the calling module, so a
// server's factory keeps the server (not libplatform) loaded.
PLATFORM_EXPORT ComPtr<IClassFactory> makeClassFactory(std::function<ComPtr<IUnknown>()> create, ModuleCount& module = thisModule());

// Registration helpers for DllRegisterServer/DllUnregisterServer: write or remove the keys of
// the module's type library and classes (ProgID, library path, control flag, type library,
// version). modulePath is the library's own file (see modulePathOf).
PLATFORM_EXPORT void registerModule(const ModuleResources& resources, const QString& modulePath);
PLATFORM_EXPORT void unregisterModule(const ModuleResources& resources);

// Path of the shared library that holds the given address (use the address of a function of the module).
PLATFORM_EXPORT QString modulePathOf(const void* addressInModule);

// Turns an exception into an HRESULT at a C export boundary, keeping the description as the
// thread's last error (lastErrorDescription) so a loader can still show it.
PLATFORM_EXPORT HRESULT hresultFromCurrentException();
PLATFORM_EXPORT void setLastErrorDescription(const QString& text);
PLATFORM_EXPORT QString lastErrorDescription();

}  // namespace com

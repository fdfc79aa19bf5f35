#pragma once

#include "ComPtr.h"
#include "Dispatch.h"
#include "TypeLib.h"

#include <QString>

namespace com {

// Finds a class by ProgID ("SylvaneLib.ucTree") or by a "{...}" class id string.
PLATFORM_EXPORT Guid classIdFromProgId(const QString& progIdOrClsid);  // throws CO_E_CLASSSTRING
PLATFORM_EXPORT QString progIdFromClassId(const Guid& clsid);

// Activation: reads the class's registry entry, checks it, loads its server library once per
// process and asks the library's class object. Throws REGDB_E_CLASSNOTREG, CO_E_DLLNOTFOUND,
// CLASS_E_CLASSNOTAVAILABLE or the module's own error, with a description that names the class.
PLATFORM_EXPORT ComPtr<IUnknown> createInstance(const Guid& clsid);
PLATFORM_EXPORT ComPtr<IUnknown> createObject(const QString& progIdOrClsid);

template <class T>
ComPtr<T> createInstanceAs(const Guid& clsid)
{
    return createInstance(clsid).template query<T>();
}

// GetObject(path, class): with an empty path, the running object of the class (MK_E_UNAVAILABLE
// when none runs).
PLATFORM_EXPORT ComPtr<IUnknown> getObject(const QString& path, const QString& className);

// Unloads every loaded server library whose DllCanUnloadNow answers S_OK.
PLATFORM_EXPORT void freeUnusedLibraries();
// Whether a server library at this path is loaded in the process.
PLATFORM_EXPORT bool isLibraryLoaded(const QString& path);

// Registers or unregisters a server library by its exports, as the platform's tool does.
// Throws with the library's error when loading or the export fails.
PLATFORM_EXPORT void registerServer(const QString& libraryPath);
PLATFORM_EXPORT void unregisterServer(const QString& libraryPath);

// Reads a library's resources without registering it (the module stays loaded until freed).
PLATFORM_EXPORT const ModuleResources* loadModuleResources(const QString& libraryPath);

// The registered type library of the given id and version ("1.0"): its module's description.
PLATFORM_EXPORT const TypeLibInfo* loadRegisteredTypeLib(const Guid& libid, const QString& version = QString());

}  // namespace com

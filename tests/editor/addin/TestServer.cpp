// The exports of the test add-in's server library.
#include "TestConnect.h"

#include "com/ModuleCount.h"
#include "com/Server.h"

// DllCanUnloadNow takes its answer from com::thisModule().
COM_DEFINE_MODULE()

namespace {
using namespace com;

constexpr Guid LibId = "{6E0D39A4-2B61-4C55-9E0A-5F0C1E7D2A01}"_guid;
// DllGetClassObject tells the two classes apart by these two CLSIDs, and both are also listed in
// the type library.
constexpr Guid ConnectClsid = "{6E0D39A4-2B61-4C55-9E0A-5F0C1E7D2A02}"_guid;
constexpr Guid RefusingClsid = "{6E0D39A4-2B61-4C55-9E0A-5F0C1E7D2A03}"_guid;

const TypeLibInfo& typeLib()
{
    // The static lambda builds the library description once, on the first call. Later calls return
    // that same object.
    static const TypeLibInfo lib = [] {
        TypeLibInfo t;
        t.name = QStringLiteral("EditorTest");
        t.libid = LibId;
        t.description = QStringLiteral("Editor test add-in");
        // Each class pairs a name and a CLSID with the ProgID that TestAddIn lists. These are the
        // same strings as ConnectProgId and RefusingProgId.
        t.classes.push_back({QStringLiteral("Connect"), ConnectClsid, QStringLiteral("EditorTest.Connect"), ClsCanCreate, {}, {}, {}});
        t.classes.push_back({QStringLiteral("Refusing"), RefusingClsid, QStringLiteral("EditorTest.Refusing"), ClsCanCreate, {}, {}, {}});
        return t;
    }();
    return lib;
}

const ModuleResources& resources()
{
    static const VersionInfo version{QStringLiteral("1.00.0001"), QStringLiteral("1.00.0001"), QStringLiteral("Editor test add-in"),
                                     QStringLiteral("EditorTest"), QString(), true};
    // Registration, unregistration and DllGetResources all read this one static description.
    static const ModuleResources r{&typeLib(), &version, nullptr, 0};
    return r;
}
}  // namespace

COM_SERVER_EXPORT com::HRESULT DllRegisterServer()
{
    try {
        // The library's own path is found from the address of this exported function, so the
        // module is registered at wherever it was loaded from. Any exception is turned into an
        // HRESULT and does not leave the export.
        com::registerModule(resources(), com::modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
        return com::S_OK;
    } catch (...) {
        return com::hresultFromCurrentException();
    }
}

COM_SERVER_EXPORT com::HRESULT DllUnregisterServer()
{
    try {
        com::unregisterModule(resources());
        return com::S_OK;
    } catch (...) {
        return com::hresultFromCurrentException();
    }
}

COM_SERVER_EXPORT com::HRESULT DllGetClassObject(const com::Guid& clsid, const com::Guid& iid, void** out)
{
    try {
        if (clsid != ConnectClsid && clsid != RefusingClsid)
            return com::CLASS_E_CLASSNOTAVAILABLE;
        const bool refuse = clsid == RefusingClsid;
        const QString progId = refuse ? QStringLiteral("EditorTest.Refusing") : QStringLiteral("EditorTest.Connect");
        // The factory captures progId and refuse by value. Each object it creates from the
        // Refusing CLSID throws from OnConnection.
        auto factory = com::makeClassFactory([progId, refuse] { return com::ComPtr<com::IUnknown>(editortest::TestConnect::make(progId, refuse).as<com::IUnknown>()); });
        // QueryInterface on the factory decides whether iid is supported and fills out.
        return factory->QueryInterface(iid, out);
    } catch (...) {
        return com::hresultFromCurrentException();
    }
}

COM_SERVER_EXPORT com::HRESULT DllCanUnloadNow()
{
    // Returns S_FALSE for as long as the module reports that it cannot unload.
    return com::thisModule().canUnload() ? com::S_OK : com::S_FALSE;
}

COM_SERVER_EXPORT const com::ModuleResources* DllGetResources()
{
    return &resources();
}

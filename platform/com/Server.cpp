/*
 * Provides the server side of the component model. It supplies a class factory that wraps a
 * creation function and counts itself in a module's ModuleCount, and it writes and removes a
 * module's type library, interface and class keys under HKEY_CLASSES_ROOT. It also finds the file
 * of a loaded library and turns exceptions into HRESULTs. Registration writes go through a
 * RegistryUpdate, so the values of one call reach the file in a single sync at commit, and the
 * update is still closed when an exception leaves early.
 */
#include "Server.h"

#include "OwnedString.h"
#include "Registry.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace com {

namespace {

class FunctionClassFactory final : public ComObject<IClassFactory> {
public:
    FunctionClassFactory(std::function<ComPtr<IUnknown>()> create, ModuleCount& module)
        : m_create(std::move(create)), m_module(module)
    {
        // The factory counts as a live object until its destructor, so DllCanUnloadNow of the
        // server refuses while a factory exists.
        ++m_module.objects;
    }

    void CreateInstance(const Guid& iid, void** out) override
    {
        if (!out)
            throw Error(E_POINTER, QStringLiteral("Object variable not set"));
        *out = nullptr;
        ComPtr<IUnknown> object = m_create();
        if (!object)
            throw Error(E_FAIL, QStringLiteral("The class factory made no object."));
        // The local ComPtr drops its own reference on return, so the caller is left with the
        // reference QueryInterface put in *out.
        if (failed(object->QueryInterface(iid, out)))
            throw Error(E_NOINTERFACE, QStringLiteral("The object does not support the requested interface %1.").arg(iid.toString()));
    }

    void LockServer(bool lock) override
    {
        if (lock)
            ++m_module.locks;
        else
            --m_module.locks;
    }

private:
    ~FunctionClassFactory() override { --m_module.objects; }

    std::function<ComPtr<IUnknown>()> m_create;
    ModuleCount& m_module;  // the server's count; outlives the factory, which keeps it loaded
};

const QString ClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT\\");

// Writes a registration's values to the file together; commit reports a failed write.
class RegistryUpdate {
public:
    // beginUpdate throws when the file is unwritable, before any value has been set.
    RegistryUpdate() { Registry::instance().beginUpdate(); }
    ~RegistryUpdate()
    {
        // Reached without commit only when a setValue threw; closing the update here brings the
        // depth back to zero.
        if (m_open) {
            try {
                Registry::instance().endUpdate();
            } catch (const Error&) {
                // Already failing: the first error is the one reported.
            }
        }
    }
    void commit()
    {
        // Cleared before endUpdate, so that if endUpdate throws, the destructor does not decrement
        // the update depth a second time.
        m_open = false;
        Registry::instance().endUpdate();
    }

private:
    bool m_open = true;
};

QString versionOf(const TypeLibInfo& lib)
{
    // Example: major 1 and minor 0 give "1.0", which ends the key
    // "HKEY_CLASSES_ROOT\TypeLib\{libid}\1.0".
    return QStringLiteral("%1.%2").arg(lib.major).arg(lib.minor);
}

QString typeLibKey(const TypeLibInfo& lib)
{
    return ClassesRoot + QStringLiteral("TypeLib\\") + lib.libid.toString() + QLatin1Char('\\') + versionOf(lib);
}

QString classKey(const ClassInfo& c) { return ClassesRoot + QStringLiteral("CLSID\\") + c.clsid.toString(); }
QString interfaceKey(const InterfaceInfo& i) { return ClassesRoot + QStringLiteral("Interface\\") + i.iid.toString(); }

const BitmapResource* toolboxBitmap(const ModuleResources& resources)
{
    // The module's first bitmap is the toolbox image; with no bitmaps the class gets no
    // ToolboxBitmap32 value.
    return resources.bitmapCount > 0 ? &resources.bitmaps[0] : nullptr;
}

void registerTypeLib(const TypeLibInfo& lib, const QString& modulePath)
{
    Registry& reg = Registry::instance();
    const QString key = typeLibKey(lib);
    reg.setValue(key, QString(), lib.description);
    reg.setValue(key + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("0"));
    // Language-neutral: one module serves every locale.
    reg.setValue(key + QStringLiteral("\\0\\win32"), QString(), modulePath);
    reg.setValue(key + QStringLiteral("\\HELPDIR"), QString(), QFileInfo(modulePath).absolutePath());
    for (const InterfaceInfo& i : lib.interfaces) {
        reg.setValue(interfaceKey(i), QString(), i.name);
        reg.setValue(interfaceKey(i) + QStringLiteral("\\TypeLib"), QString(), lib.libid.toString());
        // The named value "Version" sits beside the default value of the same TypeLib subkey.
        reg.setValue(interfaceKey(i) + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), versionOf(lib));
    }
}

void registerClass(const ClassInfo& c, const TypeLibInfo& lib, const ModuleResources& resources, const QString& modulePath)
{
    Registry& reg = Registry::instance();
    const QString key = classKey(c);
    // The default value of the class key is the ProgID, or the class name when there is no ProgID.
    reg.setValue(key, QString(), c.progId.isEmpty() ? c.name : c.progId);
    reg.setValue(key + QStringLiteral("\\InprocServer32"), QString(), modulePath);
    reg.setValue(key + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
    reg.setValue(key + QStringLiteral("\\TypeLib"), QString(), lib.libid.toString());
    reg.setValue(key + QStringLiteral("\\Version"), QString(), versionOf(lib));
    if (c.flags & ClsControl) {
        // The Control key holds only an empty default value; its presence marks the class as a
        // control.
        reg.setValue(key + QStringLiteral("\\Control"), QString(), QString());
        if (const BitmapResource* b = toolboxBitmap(resources))
            reg.setValue(key + QStringLiteral("\\ToolboxBitmap32"), QString(), QStringLiteral("%1, %2").arg(modulePath).arg(b->id));
    }
    // A class without a ProgID gets no ProgID keys, and unregisterModule skips them for it as
    // well.
    if (c.progId.isEmpty())
        return;
    reg.setValue(key + QStringLiteral("\\ProgID"), QString(), c.progId);
    reg.setValue(ClassesRoot + c.progId, QString(), c.name);
    reg.setValue(ClassesRoot + c.progId + QStringLiteral("\\CLSID"), QString(), c.clsid.toString());
}

// A key that another server has taken over since is left to it.
bool stillPointsTo(const QString& key, const QString& valueKey, const Guid& id)
{
    Guid current;
    // This reads the default value of the subkey key + valueKey; if that value is missing or does
    // not parse as a guid, the result is false and the key is left in place.
    return Guid::tryParse(Registry::instance().value(key + valueKey).toString(), current) && current == id;
}

}  // namespace

ComPtr<IClassFactory> makeClassFactory(std::function<ComPtr<IUnknown>()> create, ModuleCount& module)
{
    return makeObject<FunctionClassFactory>(std::move(create), module);
}

void registerModule(const ModuleResources& resources, const QString& modulePath)
{
    // Registering without a type library fails, whereas unregisterModule then simply returns.
    if (!resources.typeLib)
        throw Error(SELFREG_E_CLASS, QStringLiteral("The module \"%1\" has no type library to register.").arg(modulePath));
    const TypeLibInfo& lib = *resources.typeLib;
    RegistryUpdate update;
    registerTypeLib(lib, modulePath);
    for (const ClassInfo& c : lib.classes)
        registerClass(c, lib, resources, modulePath);
    update.commit();
}

void unregisterModule(const ModuleResources& resources)
{
    if (!resources.typeLib)
        return;
    Registry& reg = Registry::instance();
    const TypeLibInfo& lib = *resources.typeLib;
    RegistryUpdate update;
    for (const ClassInfo& c : lib.classes) {
        // The ProgID key goes only if its CLSID still names this class; the class key is removed
        // in every case.
        if (!c.progId.isEmpty() && stillPointsTo(ClassesRoot + c.progId, QStringLiteral("\\CLSID"), c.clsid))
            reg.removeKey(ClassesRoot + c.progId);
        reg.removeKey(classKey(c));
    }
    for (const InterfaceInfo& i : lib.interfaces) {
        if (stillPointsTo(interfaceKey(i), QStringLiteral("\\TypeLib"), lib.libid))
            reg.removeKey(interfaceKey(i));
    }
    reg.removeKey(typeLibKey(lib));
    update.commit();
}

QString modulePathOf(const void* addressInModule)
{
    Dl_info info{};
    // dladdr returns 0 when the address lies in no loaded object.
    if (!dladdr(addressInModule, &info) || !info.dli_fname)
        return QString();
    const QString path = QString::fromLocal8Bit(info.dli_fname);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath resolves symbolic links but is empty for a file that does not exist, so
    // the absolute path is the fallback.
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

namespace {
// Kept per thread, so failures on different threads do not overwrite each other's text.
thread_local QString t_lastErrorDescription;
}

HRESULT hresultFromCurrentException()
{
    try {
        // Rethrows the exception being handled, so this must be called inside a catch block; with
        // no active exception, throw; calls std::terminate.
        throw;
    } catch (const Error& e) {
        setLastErrorDescription(e.description());
        // An Error that carries a success code still reports failure, as E_FAIL.
        return failed(e.code()) ? e.code() : E_FAIL;
    } catch (const std::exception& e) {
        setLastErrorDescription(QString::fromLocal8Bit(e.what()));
        return E_FAIL;
    } catch (...) {
        setLastErrorDescription(QStringLiteral("Unexpected failure"));
        return E_UNEXPECTED;
    }
}

void setLastErrorDescription(const QString& text)
{
    // Copied so that the text outlives the module that built it.
    t_lastErrorDescription = ownedCopy(text);
}

QString lastErrorDescription()
{
    return t_lastErrorDescription;
}

}  // namespace com

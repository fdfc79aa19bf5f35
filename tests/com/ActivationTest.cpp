/*
 * Drives the component runtime against a test server library and checks registry writing and
 * removal, activation by ProgID and by class id, dispatch calls by id and by name, error codes
 * with their descriptions, by-reference arguments, event connections, library unloading, and
 * type-library and resource reading. The Activation fixture registers the server before each test,
 * then unregisters it and frees unused libraries afterwards. The Registration and BrokenServers
 * tests run without the fixture and register and clean up on their own.
 */
#include "ServerTestSupport.h"
#include "server/ServerIds.h"

#include <support/TestPaths.h>

#include <com/Activation.h>
#include <com/DispatchTable.h>
#include <com/EventSource.h>
#include <com/Registry.h>
#include <com/Server.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/ErrorCode.h"

#include <dlfcn.h>

#include <memory>

using namespace com;
using comtest::serverPath;

namespace {

// Registry paths of the two test classes and the test type library, built from their ids as text.
const QString GreeterKey = QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + comtest::GreeterClsid.toString();
const QString GaugeKey = QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + comtest::GaugeClsid.toString();
const QString TypeLibKey = QStringLiteral("HKEY_CLASSES_ROOT\\TypeLib\\") + comtest::LibId.toString();

class Activation : public ::testing::Test {
protected:
    void SetUp() override { registerServer(serverPath()); }
    void TearDown() override
    {
        unregisterServer(serverPath());
        // Unregistering alone does not unload the server; freeing unused libraries lets the next
        // test's activation load it again.
        freeUnusedLibraries();
    }
};

// The server's own interface, asked for by its id.
struct IGreeter : IDispatch {
    // With this iid, query<IGreeter> asks the server for its own interface rather than IDispatch.
    static constexpr Guid iid = comtest::GreeterIid;
};

// Records the events it receives and answers Handled = True.
class AnnounceSink final : public ComObject<IDispatch> {
public:
    // The sink is only called by dispatch id, so any lookup by name fails.
    DispId GetIDOfName(const QString& name) override { throw unknownName(name); }
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override
    {
        // Each event is recorded as "id:first argument", for example "1:ready".
        received << QStringLiteral("%1:%2").arg(id).arg(args.empty() ? QString() : args[0].toString());
        // Writing True into a by-reference second argument is what makes Announce return True to
        // its caller.
        if (args.size() > 1 && args[1].isByRef())
            args[1].deref() = Variant(true);
        return Variant();
    }
    QStringList received;
};

using testsupport::errorCodeOf;

}  // namespace

TEST_F(Activation, RegistrationWritesTheClassAndTypeLibraryKeys)
{
    Registry& reg = Registry::instance();
    const QString path = serverPath();
    struct Case {
        QString key;
        QString name;
        QString value;
    };
    // Each case reads the default value (empty name) of a key. The ToolboxBitmap32 entry names
    // bitmap 30000, which the resource check further down also finds.
    const Case cases[] = {
        {GreeterKey + QStringLiteral("\\InprocServer32"), QString(), path},
        {GreeterKey + QStringLiteral("\\ProgID"), QString(), QStringLiteral("ComTestLib.Greeter")},
        {GreeterKey + QStringLiteral("\\TypeLib"), QString(), comtest::LibId.toString()},
        {GreeterKey + QStringLiteral("\\Version"), QString(), QStringLiteral("1.2")},
        {QStringLiteral("HKEY_CLASSES_ROOT\\ComTestLib.Greeter\\CLSID"), QString(), comtest::GreeterClsid.toString()},
        {GaugeKey + QStringLiteral("\\InprocServer32"), QString(), path},
        {GaugeKey + QStringLiteral("\\ToolboxBitmap32"), QString(), path + QStringLiteral(", 30000")},
        {TypeLibKey + QStringLiteral("\\1.2"), QString(), QStringLiteral("Component runtime test server")},
        {TypeLibKey + QStringLiteral("\\1.2\\0\\win32"), QString(), path},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reg.value(c.key, c.name).toString(), c.value) << c.key.toStdString();
    // Only the Gauge class is registered as a control.
    EXPECT_TRUE(reg.keyExists(GaugeKey + QStringLiteral("\\Control")));
    EXPECT_FALSE(reg.keyExists(GreeterKey + QStringLiteral("\\Control")));
}

TEST(Registration, UnregisteringRemovesEveryKeyItWroteAndNothingElse)
{
    // Entries beside the server's own must survive its unregistration untouched.
    Registry& reg = Registry::instance();
    // Neighbours: another class, another version of the same type library, a value beside them.
    reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32"), QString(), QStringLiteral("/other.so"));
    reg.setValue(TypeLibKey + QStringLiteral("\\9.0\\0\\win32"), QString(), QStringLiteral("/old.so"));
    reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID"), QStringLiteral("Note"), QStringLiteral("kept"));
    const QStringList before = comtest::registryDump();

    registerServer(serverPath());
    const QStringList registered = comtest::registryDump();
    // Registering must add keys, so the later equality check is not trivially true.
    EXPECT_GT(registered.size(), before.size());
    unregisterServer(serverPath());

    // An equal dump proves that unregistering removed exactly what registering wrote.
    EXPECT_EQ(comtest::registryDump(), before);
    freeUnusedLibraries();
}

TEST(Registration, AProgIdTakenOverByAnotherClassIsLeftToIt)
{
    Registry& reg = Registry::instance();
    registerServer(serverPath());
    const QString other = QStringLiteral("{00000000-1111-2222-3333-555555555555}");
    // The ProgID now points at another class, so unregistering must leave that value while still
    // removing the Greeter's class key.
    reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\ComTestLib.Greeter\\CLSID"), QString(), other);
    unregisterServer(serverPath());
    EXPECT_EQ(reg.value(QStringLiteral("HKEY_CLASSES_ROOT\\ComTestLib.Greeter\\CLSID")).toString(), other);
    EXPECT_FALSE(reg.keyExists(GreeterKey));
    // Unregistering leaves this key, so the test removes it itself.
    reg.removeKey(QStringLiteral("HKEY_CLASSES_ROOT\\ComTestLib.Greeter"));
    freeUnusedLibraries();
}

TEST_F(Activation, CreatesByProgIdAndByClassIdAndCallsByIdAndByName)
{
    // The ProgID lookup ignores letter case.
    EXPECT_EQ(classIdFromProgId(QStringLiteral("comtestlib.greeter")), comtest::GreeterClsid);
    EXPECT_EQ(progIdFromClassId(comtest::GreeterClsid), QStringLiteral("ComTestLib.Greeter"));

    const QString names[] = {QStringLiteral("ComTestLib.Greeter"), comtest::GreeterClsid.toString()};
    for (const QString& name : names) {
        ComPtr<IDispatch> greeter = createObject(name).query<IDispatch>();
        Variant put[1] = {Variant("Ada")};
        greeter->Invoke(comtest::IdName, InvokeKind::PropertyPut, put);
        EXPECT_EQ(greeter->Invoke(comtest::IdGreet, InvokeKind::Method, {}).toString(), QStringLiteral("Hello, Ada"));
        // Names resolve without regard to letter case; Add turns the text "40" into a number and
        // returns a 16-bit result, 2 + 40 = 42.
        EXPECT_EQ(callMethod(greeter.get(), QStringLiteral("GREET")).toString(), QStringLiteral("Hello, Ada"));
        EXPECT_EQ(callMethod(greeter.get(), QStringLiteral("Add"), int16_t(2), QStringLiteral("40")), Variant(int16_t(42)));
        EXPECT_EQ(greeter->GetIDOfName(QStringLiteral("mood")), comtest::IdMood);
        // The object's interface answers QueryInterface under its own id too.
        EXPECT_TRUE(greeter.as<IGreeter>());
    }
}

TEST_F(Activation, FailingCallsReachTheCallerWithTheirDescription)
{
    ComPtr<IDispatch> greeter = createObject(QStringLiteral("ComTestLib.Greeter")).query<IDispatch>();
    QString description;
    // The server's error code and its text both reach the caller.
    EXPECT_EQ(errorCodeOf([&] { callMethod(greeter.get(), QStringLiteral("Fail"), QStringLiteral("The web is not open.")); }, &description),
              makeControlError(5));
    EXPECT_EQ(description, QStringLiteral("The web is not open."));
    // 32767 + 1 does not fit in 16 bits.
    EXPECT_EQ(errorCodeOf([&] { callMethod(greeter.get(), QStringLiteral("Add"), int16_t(32767), int16_t(1)); }), DISP_E_OVERFLOW);
    EXPECT_EQ(errorCodeOf([&] { callMethod(greeter.get(), QStringLiteral("Add"), QStringLiteral("x"), int16_t(1)); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(errorCodeOf([&] { callMethod(greeter.get(), QStringLiteral("NoSuchMember")); }), DISP_E_UNKNOWNNAME);
    // 0x7777 is no member's dispatch id.
    EXPECT_EQ(errorCodeOf([&] { greeter->Invoke(0x7777, InvokeKind::Method, {}); }), DISP_E_MEMBERNOTFOUND);
    // Greet takes no argument, so one extra argument is a count mismatch.
    EXPECT_EQ(errorCodeOf([&] { callMethod(greeter.get(), QStringLiteral("Greet"), 1); }), DISP_E_BADPARAMCOUNT);
}

TEST_F(Activation, ByReferenceArgumentsWriteThrough)
{
    ComPtr<IDispatch> greeter = createObject(QStringLiteral("ComTestLib.Greeter")).query<IDispatch>();
    Variant value(int32_t(21));
    // Twice doubles the referenced value in place: 21 becomes 42.
    Variant args[1] = {Variant::byRef(&value)};
    greeter->Invoke(comtest::IdTwice, InvokeKind::Method, args);
    EXPECT_EQ(value, Variant(int32_t(42)));
}

TEST_F(Activation, EventsReachConnectedSinksUntilTheyDisconnect)
{
    ComPtr<IUnknown> greeter = createObject(QStringLiteral("ComTestLib.Greeter"));
    ComPtr<AnnounceSink> sink = makeObject<AnnounceSink>();
    // Connecting through the object's own interface id rather than its events id is refused.
    EXPECT_EQ(errorCodeOf([&] { connectEvents(greeter, comtest::GreeterIid, sink); }), E_NOINTERFACE);

    // The cookie is what Unadvise needs to disconnect this sink.
    const int cookie = connectEvents(greeter, comtest::GreeterEventsIid, sink);
    ComPtr<IDispatch> d = greeter.query<IDispatch>();
    // The sink's by-reference answer comes back to the raiser.
    EXPECT_EQ(callMethod(d.get(), QStringLiteral("Announce"), QStringLiteral("ready")), Variant(true));
    EXPECT_EQ(sink->received, QStringList{QStringLiteral("1:ready")});

    greeter.query<IEventSource>()->Unadvise(cookie);
    // With no sink left, nothing sets the answer, so Announce returns False and nothing new is
    // recorded.
    EXPECT_EQ(callMethod(d.get(), QStringLiteral("Announce"), QStringLiteral("again")), Variant(false));
    EXPECT_EQ(sink->received.size(), 1);
}

TEST_F(Activation, ALibraryUnloadsOnlyWhenNothingOfItLives)
{
    const QString path = serverPath();
    ComPtr<IUnknown> greeter = createObject(QStringLiteral("ComTestLib.Greeter"));
    ComPtr<IUnknown> second = createInstance(comtest::GreeterClsid);
    EXPECT_EQ(comtest::serverConstructed(), 2);
    EXPECT_EQ(comtest::serverDestroyed(), 0);

    second.reset();
    EXPECT_EQ(comtest::serverDestroyed(), 1);
    // One object is still alive, so freeing unused libraries keeps the server loaded.
    freeUnusedLibraries();
    EXPECT_TRUE(isLibraryLoaded(path));
    EXPECT_TRUE(comtest::mappedInProcess(path));

    greeter.reset();
    EXPECT_EQ(comtest::serverDestroyed(), 2);
    // Releasing the last object does not unload by itself; only the next freeUnusedLibraries does.
    EXPECT_TRUE(isLibraryLoaded(path));
    freeUnusedLibraries();
    EXPECT_FALSE(isLibraryLoaded(path));
    EXPECT_FALSE(comtest::mappedInProcess(path));

    // Activation loads it again, with fresh counts.
    ComPtr<IUnknown> again = createObject(QStringLiteral("ComTestLib.Greeter"));
    EXPECT_TRUE(isLibraryLoaded(path));
    // The count restarting at 1 shows that the library's state was loaded anew.
    EXPECT_EQ(comtest::serverConstructed(), 1);
}

TEST_F(Activation, ALockedServerStaysLoaded)
{
    const QString path = serverPath();
    // RTLD_NOLOAD gives a handle only for a library that is already mapped, and does not load one.
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(handle);
    // Our own handle must not keep the file mapped beyond the test.
    std::unique_ptr<void, int (*)(void*)> closer(handle, dlclose);
    // Calling the export directly skips activation, so only the factory lock keeps the library in
    // use.
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    ASSERT_TRUE(getClassObject);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(comtest::GreeterClsid, IClassFactory::iid, factory.putVoid()), S_OK);
    factory->LockServer(true);
    factory.reset();
    freeUnusedLibraries();
    EXPECT_TRUE(isLibraryLoaded(path));

    ASSERT_EQ(getClassObject(comtest::GreeterClsid, IClassFactory::iid, factory.putVoid()), S_OK);
    // Unlocking through a fresh factory from the same export lets the next free unload the
    // library.
    factory->LockServer(false);
    factory.reset();
    freeUnusedLibraries();
    EXPECT_FALSE(isLibraryLoaded(path));
}

TEST_F(Activation, TheRegisteredTypeLibraryDescribesTheServer)
{
    // An empty version and the registered 1.2 both find the library.
    for (const QString& version : {QString(), QStringLiteral("1.2")}) {
        const TypeLibInfo* lib = loadRegisteredTypeLib(comtest::LibId, version);
        ASSERT_TRUE(lib);
        EXPECT_EQ(lib->name, QStringLiteral("ComTestLib"));
        // Interface and member names are matched without regard to letter case.
        const InterfaceInfo* greeter = lib->findInterface(QStringLiteral("_greeter"));
        ASSERT_TRUE(greeter);
        EXPECT_EQ(findMemberId(*greeter, QStringLiteral("twice")), comtest::IdTwice);
        EXPECT_EQ(errorCodeOf([&] { findMemberId(*greeter, QStringLiteral("Twice2")); }), DISP_E_UNKNOWNNAME);
        ASSERT_TRUE(lib->findClass(comtest::GaugeClsid));
        EXPECT_EQ(lib->findClass(comtest::GaugeClsid)->progId, QStringLiteral("ComTestLib.Gauge"));
        // A library id is no class id, so no class is found.
        EXPECT_FALSE(lib->findClass(comtest::LibId));
    }
    // Only version 1.2 is registered, and a class id is not a library id.
    EXPECT_EQ(errorCodeOf([&] { loadRegisteredTypeLib(comtest::LibId, QStringLiteral("3.0")); }), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(errorCodeOf([&] { loadRegisteredTypeLib(comtest::GreeterClsid); }), TYPE_E_LIBNOTREGISTERED);

    const ModuleResources* res = loadModuleResources(serverPath());
    ASSERT_TRUE(res && res->version && res->bitmapCount == 1);
    EXPECT_TRUE(res->version->selfRegister);
    EXPECT_EQ(res->bitmaps[0].id, 30000);
    // The one bitmap measures 16 by 15 pixels.
    EXPECT_EQ(res->bitmaps[0].width * res->bitmaps[0].height, 16 * 15);
}

TEST(BrokenServers, FailuresNameTheClassOrFileAndTheCause)
{
    Registry& reg = Registry::instance();
    QTemporaryDir dir;
    const QString textFile = dir.path() + QStringLiteral("/notalibrary.so");
    {
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    const QString missing = dir.path() + QStringLiteral("/missing.so");
    // libplatform.so has no DllRegisterServer export, as the matching case expects.
    const QString platformLib = testsupport::binDir() + QStringLiteral("/libplatform.so");

    // Classes whose registration points at bad servers.
    auto registerClass = [&](const QString& clsid, const QString& progId, const QString& path) {
        reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + clsid + QStringLiteral("\\InprocServer32"), QString(), path);
        reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + clsid + QStringLiteral("\\ProgID"), QString(), progId);
        reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\") + progId + QStringLiteral("\\CLSID"), QString(), clsid);
    };
    // The broken library lacks DllGetClassObject; Unserved points at the real server under an id
    // it does not serve.
    registerClass(QStringLiteral("{0B0B0B0B-0000-0000-0000-000000000001}"), QStringLiteral("Broken.NoFactory"), comtest::brokenPath());
    registerClass(QStringLiteral("{0B0B0B0B-0000-0000-0000-000000000002}"), QStringLiteral("Broken.Missing"), missing);
    registerClass(QStringLiteral("{0B0B0B0B-0000-0000-0000-000000000003}"), QStringLiteral("Broken.NotALibrary"), textFile);
    registerClass(QStringLiteral("{0B0B0B0B-0000-0000-0000-000000000004}"), QStringLiteral("Broken.Unserved"), serverPath());
    // NoPath has a ProgID and class id but no InprocServer32 key.
    reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{0B0B0B0B-0000-0000-0000-000000000005}\\ProgID"), QString(), QStringLiteral("Broken.NoPath"));
    reg.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\Broken.NoPath\\CLSID"), QString(), QStringLiteral("{0B0B0B0B-0000-0000-0000-000000000005}"));

    struct Case {
        const char* what;
        std::function<void()> call;
        HRESULT code;
        QStringList mentions;
    };
    // Each case gives the call, the error code expected, and the words its description must
    // contain, such as the class, the file or the missing export.
    const Case cases[] = {
        {"registration refused", [&] { registerServer(comtest::brokenPath()); }, SELFREG_E_CLASS,
         {comtest::brokenPath(), QStringLiteral("DllRegisterServer"), QStringLiteral("refuses to register")}},
        {"unregistration fails silently", [&] { unregisterServer(comtest::brokenPath()); }, E_ACCESSDENIED,
         {QStringLiteral("DllUnregisterServer"), QStringLiteral("0x80070005")}},
        {"no such file", [&] { registerServer(missing); }, CO_E_DLLNOTFOUND, {missing, QStringLiteral("does not exist")}},
        {"not a library", [&] { registerServer(textFile); }, CO_E_DLLNOTFOUND, {textFile, QStringLiteral("cannot be loaded")}},
        {"no registration export", [&] { registerServer(platformLib); }, E_FAIL, {QStringLiteral("DllRegisterServer was not found")}},
        {"no class object export", [] { createObject(QStringLiteral("Broken.NoFactory")); }, CLASS_E_CLASSNOTAVAILABLE,
         {QStringLiteral("Broken.NoFactory"), QStringLiteral("DllGetClassObject")}},
        {"server file missing", [] { createObject(QStringLiteral("Broken.Missing")); }, CO_E_DLLNOTFOUND,
         {QStringLiteral("Broken.Missing"), missing}},
        {"server not a library", [] { createObject(QStringLiteral("Broken.NotALibrary")); }, CO_E_DLLNOTFOUND,
         {QStringLiteral("Broken.NotALibrary"), textFile}},
        {"class not served", [] { createObject(QStringLiteral("Broken.Unserved")); }, CLASS_E_CLASSNOTAVAILABLE,
         {QStringLiteral("Broken.Unserved"), QStringLiteral("The test server has no class")}},
        {"no server path", [] { createObject(QStringLiteral("Broken.NoPath")); }, REGDB_E_CLASSNOTREG,
         {QStringLiteral("Broken.NoPath"), QStringLiteral("no server library")}},
        {"class not registered", [] { createInstance("{0B0B0B0B-0000-0000-0000-0000000000FF}"_guid); }, REGDB_E_CLASSNOTREG,
         {QStringLiteral("{0B0B0B0B-0000-0000-0000-0000000000FF}"), QStringLiteral("not registered")}},
        {"unknown ProgID", [] { createObject(QStringLiteral("No.Such.Class")); }, CO_E_CLASSSTRING, {QStringLiteral("No.Such.Class")}},
        {"malformed class id", [] { createObject(QStringLiteral("{1234")); }, CO_E_CLASSSTRING, {QStringLiteral("{1234")}},
        {"no resources export", [&] { loadModuleResources(comtest::brokenPath()); }, E_FAIL, {QStringLiteral("DllGetResources")}},
    };
    for (const Case& c : cases) {
        QString description;
        EXPECT_EQ(errorCodeOf(c.call, &description), c.code) << c.what;
        for (const QString& m : c.mentions)
            EXPECT_TRUE(description.contains(m)) << c.what << ": " << description.toStdString();
    }
    // None of these failures may leave the broken library loaded.
    freeUnusedLibraries();
    EXPECT_FALSE(isLibraryLoaded(comtest::brokenPath()));
}

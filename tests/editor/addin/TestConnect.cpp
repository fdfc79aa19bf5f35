/*
 * Provides the add-in object the editor loads. Each extensibility callback appends one line
 * through logCall. OnConnection keeps the application, attaches a TestSink to the add-in
 * instance's events and adds a menu button that has its own click sink. When EDITORTEST_QUIT is
 * set, OnStartupComplete posts a task that checks the running object, reads the active web,
 * executes that button and quits. Calls made by name or id on the object itself always throw.
 */
#include "TestConnect.h"

#include "TestLog.h"
#include "TestSink.h"

#include "host/HostApplication.h"
#include "host/HostWeb.h"

#include "com/Activation.h"
#include "com/DispatchTable.h"
#include "com/EventSource.h"

#include <QCoreApplication>
#include <QTimer>

namespace editortest {

using com::ComPtr;
using com::Variant;

namespace {
// Gives the address as hex with a "0x" prefix. The address changes on every run, so the program
// test checks only the text up to "app=0x".
QString pointerText(const com::IUnknown* p)
{
    return QStringLiteral("0x%1").arg(quintptr(p), 0, 16);
}

// Spells booleans as "True" and "False", the form the expected log lines compare against, for
// example "Running same=True".
QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace

ComPtr<TestConnect> TestConnect::make(const QString& progId, bool refuse)
{
    return com::makeObject<TestConnect>(progId, refuse);
}

void TestConnect::OnConnection(ComPtr<com::IDispatch> application, int connectMode, ComPtr<com::IDispatch> addInInst,
                               std::span<Variant> custom)
{
    // Produces a line such as "OnConnection EditorTest.Connect mode=1 app=0x… instance=<ProgId>
    // custom=0". The instance part reads the ProgId property of addInInst, or is "none" when no
    // instance is passed.
    logCall(QStringLiteral("OnConnection %1 mode=%2 app=%3 instance=%4 custom=%5")
                .arg(m_progId)
                .arg(connectMode)
                .arg(pointerText(application.as<com::IUnknown>().get()),
                     addInInst ? com::getProperty(addInInst.get(), QStringLiteral("ProgId")).toString() : QStringLiteral("none"))
                .arg(custom.size()));
    // The call is logged before the refusal, so a test still sees the attempt. The throw comes
    // before the application is kept, before any event is attached and before the menu is touched.
    if (m_refuse)
        throw com::Error(com::E_FAIL, QStringLiteral("%1 refuses to connect.").arg(m_progId));
    m_application = application;
    // The sink captures a copy of the ProgID, not this. It logs the event id and its first
    // argument as an integer, or -1 when there are no arguments. The program test expects
    // "InstanceEvent EditorTest.Connect id=1 mode=0" as the last line.
    com::connectEvents(addInInst, host::AddInInstanceEvents::iid, TestSink::make([progId = m_progId](com::DispId id, std::span<Variant> a) {
                           logCall(QStringLiteral("InstanceEvent %1 id=%2 mode=%3").arg(progId).arg(id).arg(a.empty() ? -1 : a[0].toInt32()));
                       }));
    addMenuCommand(application);
}

void TestConnect::addMenuCommand(const ComPtr<com::IDispatch>& application)
{
    // Walks from the application to its command bars, then to the bar named "menu bar", and then
    // to the "Tools" control, whose own controls are searched next.
    ComPtr<host::CommandBars> bars = application.query<host::HostApplication>()->CommandBars().query<host::CommandBars>();
    ComPtr<host::CommandBarControl> tools = bars->Item(Variant("menu bar"))->Controls()->Item(Variant("Tools"));
    ComPtr<host::CommandBarControls> toolsControls = tools->Controls();
    ComPtr<host::CommandBarControl> popup;
    // Control indices start at 1. The loop stops at the first control tagged "ORVEX", so a popup
    // that already exists is reused and a second one is not added.
    for (int32_t i = 1; i <= toolsControls->Count() && !popup; ++i) {
        ComPtr<host::CommandBarControl> c = toolsControls->Item(Variant(i));
        if (c->Tag() == QLatin1String("ORVEX"))
            popup = c;
    }
    if (!popup) {
        // The popup is added by a late-bound "Add" call on the Controls collection, and the call
        // returns the new control wrapped in a Variant.
        Variant added = com::callMethod(com::getProperty(tools.get(), QStringLiteral("Controls")).toObject<com::IDispatch>().get(),
                                        QStringLiteral("Add"), int32_t(host::msoControlPopup), Variant(), "ORVEX", Variant(), true);
        popup = added.toObject<host::CommandBarControl>();
    }
    // Caption and tag are set in both cases, so a popup that was found is given the same caption,
    // and a new one gets the tag that the next search looks for.
    popup->SetCaption(QStringLiteral("&Orvex Add-ins"));
    popup->SetTag(QStringLiteral("ORVEX"));
    Variant button = com::callMethod(com::getProperty(popup.get(), QStringLiteral("Controls")).toObject<com::IDispatch>().get(),
                                     QStringLiteral("Add"), int32_t(host::msoControlButton), Variant(), "EditorTest", Variant(), true);
    // The button is kept so that driveEditorAndQuit can later Execute it.
    m_button = button.toObject<host::CommandBarControl>();
    m_button->SetCaption(QStringLiteral("Editor Test..."));
    com::connectEvents(m_button, host::CommandBarButtonEvents::iid, TestSink::make([](com::DispId id, std::span<Variant> a) {
                           // The caption comes from the first event argument, when there is one.
                           // Cancel is the second argument's value, and byref records whether that
                           // argument came by reference. The program test expects "ctrl=Editor
                           // Test... cancel=False byref=True".
                           const QString caption = a.size() > 0 ? a[0].toObject<host::CommandBarControl>()->Caption() : QString();
                           logCall(QStringLiteral("Click id=%1 ctrl=%2 cancel=%3 byref=%4")
                                       .arg(id)
                                       .arg(caption, boolText(a.size() > 1 && a[1].toBool()), boolText(a.size() > 1 && a[1].isByRef())));
                       }));
}

void TestConnect::OnDisconnection(int removeMode, std::span<Variant>)
{
    logCall(QStringLiteral("OnDisconnection %1 mode=%2").arg(m_progId).arg(removeMode));
    m_application.reset();
}

void TestConnect::OnAddInsUpdate(std::span<Variant>)
{
    logCall(QStringLiteral("OnAddInsUpdate %1").arg(m_progId));
}

void TestConnect::OnStartupComplete(std::span<Variant>)
{
    logCall(QStringLiteral("OnStartupComplete %1").arg(m_progId));
    // Only runs that set the variable are driven to an end, as the program test does. Any other
    // run leaves the editor open.
    if (qEnvironmentVariableIsSet("EDITORTEST_QUIT"))
        driveEditorAndQuit();
}

void TestConnect::OnBeginShutdown(std::span<Variant>)
{
    logCall(QStringLiteral("OnBeginShutdown %1").arg(m_progId));
}

void TestConnect::driveEditorAndQuit()
{
    // The deferred lambda holds the object through a ComPtr rather than a raw this.
    ComPtr<TestConnect> self(this);
    // A zero-delay single shot runs once control returns to the application's event loop. That is
    // after OnStartupComplete has returned and the editor is running.
    QTimer::singleShot(0, QCoreApplication::instance(), [self] {
        try {
            // Looks up the running object by ProgID with an empty path, then checks it is the same
            // object identity as the application handed to OnConnection.
            ComPtr<com::IUnknown> running = com::getObject(QString(), QStringLiteral("FrontPage.Application"));
            logCall(QStringLiteral("Running same=%1").arg(boolText(com::sameObject(running, self->m_application))));
            ComPtr<host::HostWeb> web = self->m_application.query<host::HostApplication>()->ActiveWeb();
            logCall(QStringLiteral("ActiveWeb %1").arg(web ? QStringLiteral("open") : QStringLiteral("none")));
            // Executing the button raises its click event. The click sink attached in
            // addMenuCommand logs the "Click" line.
            self->m_button->Execute();
        } catch (const com::Error& e) {
            // A com::Error from any step is logged as "Error …" instead of propagating out of the
            // event loop.
            logCall(QStringLiteral("Error %1").arg(e.description()));
        }
        // The program ends on both paths, so the program test's wait for the process to finish is
        // not left to run out.
        QCoreApplication::quit();
    });
}

com::DispId TestConnect::GetIDOfName(const QString& name)
{
    throw com::unknownName(name);
}

Variant TestConnect::Invoke(com::DispId id, com::InvokeKind, std::span<Variant>)
{
    throw com::memberNotFound(id);
}

}  // namespace editortest

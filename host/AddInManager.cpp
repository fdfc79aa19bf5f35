/*
 * Starts and stops the add-ins listed as subkeys of AddinsKey in the registry. connectAll loads
 * each one whose LoadBehavior equals LoadAtStartup: it is created by its progId and queried for
 * IDTExtensibility2, then handed a fresh AddInInstance through OnConnection. Each attempt is kept
 * as an Entry, failed ones included, and connected add-ins are then told the start is complete.
 * disconnectAll, which the destructor also runs, makes three passes over the connected entries and
 * then releases every object. Each error becomes the entry's errorString and goes to m_report,
 * which by default is showFailure.
 */
#include "AddInManager.h"

#include "com/Activation.h"
#include "com/Registry.h"

#include "controls/MessageBox.h"

namespace host {

namespace {
QString describe(const std::exception& e)
{
    // A com::Error gives its own description; any other exception gives its what() text, decoded
    // as local 8-bit.
    if (auto* error = dynamic_cast<const com::Error*>(&e))
        return error->description();
    return QString::fromLocal8Bit(e.what());
}

QString keyOf(const QString& progId)
{
    // A progId of "X.Connect" gives AddinsKey followed by "\X.Connect".
    return QString::fromLatin1(AddinsKey) + QLatin1Char('\\') + progId;
}
}  // namespace

AddInManager::AddInManager() : m_report(&AddInManager::showFailure) {}

AddInManager::~AddInManager()
{
    disconnectAll();
}

void AddInManager::showFailure(const QString& title, const QString& text)
{
    controls::MessageBox::show(text, controls::MessageBox::OKOnly, controls::MessageBox::Exclamation, title);
}

const AddInManager::Entry* AddInManager::find(const QString& progId) const
{
    // Compares ignoring case and returns the first match; the pointer stays valid only until
    // m_entries grows.
    for (const Entry& e : m_entries) {
        if (e.progId.compare(progId, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

void AddInManager::report(Entry& entry, const QString& stage, const QString& cause)
{
    // The friendly name is preferred in the text, with the progId in parentheses; with no reporter
    // set, the message is only kept as errorString.
    entry.errorString = QStringLiteral("The add-in \"%1\" (%2) could not be %3.\n\n%4")
                            .arg(entry.friendlyName.isEmpty() ? entry.progId : entry.friendlyName, entry.progId, stage, cause);
    if (m_report)
        m_report(QStringLiteral("webeditor"), entry.errorString);
}

void AddInManager::fail(Entry& entry, const QString& stage, const QString& cause)
{
    // The instance's sinks and the object are let go, so a failed add-in is not kept alive by the
    // editor.
    entry.state = State::Failed;
    if (entry.instance) {
        entry.instance->setConnected(false);
        entry.instance->dropSinks();
    }
    entry.object.reset();
    report(entry, stage, cause);
}

AddInManager::Entry AddInManager::load(const QString& progId, const ComPtr<com::IDispatch>& application)
{
    com::Registry& registry = com::Registry::instance();
    // The entry is returned even on failure, so the add-in stays listed with its error.
    Entry entry;
    entry.progId = progId;
    entry.friendlyName = registry.value(keyOf(progId), QStringLiteral("FriendlyName")).toString();
    entry.description = registry.value(keyOf(progId), QStringLiteral("Description")).toString();
    try {
        entry.object = com::createObject(progId).query<IDTExtensibility2>();
    } catch (const std::exception& e) {
        fail(entry, QStringLiteral("loaded"), describe(e));
        return entry;
    }
    entry.instance = AddInInstance::make(progId, entry.description);
    // Marked connected before OnConnection, so the add-in reads Connect as true during that call;
    // fail sets it back to false.
    entry.instance->setConnected(true);
    try {
        std::vector<com::Variant> custom;
        entry.object->OnConnection(application, ext_cm_Startup, entry.instance, custom);
        entry.state = State::Connected;
    } catch (const std::exception& e) {
        fail(entry, QStringLiteral("connected"), describe(e));
    }
    return entry;
}

void AddInManager::connectAll(const ComPtr<com::IDispatch>& application)
{
    com::Registry& registry = com::Registry::instance();
    for (const QString& progId : registry.subKeys(QString::fromLatin1(AddinsKey))) {
        bool ok = false;
        // A missing or non-numeric value, or any value but 3, skips the add-in: "3" loads it, "2"
        // or "abc" do not.
        const int behaviour = registry.value(keyOf(progId), QStringLiteral("LoadBehavior")).toInt(&ok);
        if (!ok || behaviour != LoadAtStartup)
            continue;
        m_entries.push_back(load(progId, application));
    }
    // A second pass, so every add-in has had OnConnection before any gets OnStartupComplete; a
    // failure here is reported but the add-in stays connected.
    for (Entry& e : m_entries) {
        if (e.state != State::Connected)
            continue;
        try {
            std::vector<com::Variant> custom;
            e.object->OnStartupComplete(custom);
        } catch (const std::exception& ex) {
            report(e, QStringLiteral("started"), describe(ex));
        }
    }
}

void AddInManager::forEachConnected(const QString& stage, const std::function<void(Entry&)>& f)
{
    for (Entry& e : m_entries) {
        if (e.state != State::Connected)
            continue;
        try {
            f(e);
        } catch (const std::exception& ex) {
            // A failure on the way out still lets the add-in be disconnected.
            report(e, stage, describe(ex));
        }
    }
}

void AddInManager::disconnectAll()
{
    // Each stage is a separate pass, so it reaches every add-in before the next stage begins, and
    // an add-in whose OnBeginShutdown throws still gets OnDisconnection.
    forEachConnected(QStringLiteral("shut down"), [](Entry& e) {
        std::vector<com::Variant> custom;
        e.object->OnBeginShutdown(custom);
    });
    forEachConnected(QStringLiteral("disconnected"), [](Entry& e) {
        std::vector<com::Variant> custom;
        e.object->OnDisconnection(ext_dm_HostShutdown, custom);
    });
    forEachConnected(QStringLiteral("disconnected"), [](Entry& e) {
        e.instance->setConnected(false);
        // The state changes before the notice is raised, so an error from a sink still leaves the
        // entry disconnected; a second call of disconnectAll finds no connected entry for these
        // passes.
        e.state = State::Disconnected;
        e.instance->raiseDisconnection(ext_dm_HostShutdown);
    });
    // The editor lets go of every add-in; each one's library may now unload.
    for (Entry& e : m_entries) {
        // Covers every entry, failed ones included; an entry that failed to load has no instance.
        if (e.instance)
            e.instance->dropSinks();
        e.object.reset();
    }
}

}  // namespace host

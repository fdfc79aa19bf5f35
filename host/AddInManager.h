#pragma once

#include "AddInInstance.h"

#include "host/Extensibility.h"

#include <QString>

#include <functional>
#include <vector>

namespace host {

// Loads the add-ins registered for the editor and connects them at start-up; disconnects them
// at exit. A failing add-in is reported and left out; the editor goes on without it.
class AddInManager {
public:
    enum class State { Connected, Failed, Disconnected };

    struct Entry {
        QString progId;
        QString friendlyName;
        QString description;
        State state = State::Failed;
        QString errorString;  // why it failed; empty otherwise
        ComPtr<IDTExtensibility2> object;
        ComPtr<AddInInstance> instance;
    };

    // How a failure reaches the user. The default shows the platform's message box; once the
    // user has read it the start goes on with the next add-in.
    using Reporter = std::function<void(const QString& title, const QString& text)>;

    AddInManager();
    ~AddInManager();
    AddInManager(const AddInManager&) = delete;
    AddInManager& operator=(const AddInManager&) = delete;

    void setReporter(Reporter reporter) { m_report = std::move(reporter); }

    // Connects every add-in registered with load behaviour 3, in registry order, then tells each
    // connected one that the start is complete. application: the editor's application object.
    void connectAll(const ComPtr<com::IDispatch>& application);
    // OnBeginShutdown to each connected add-in, then OnDisconnection and the instance's notice.
    void disconnectAll();

    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* find(const QString& progId) const;

    static constexpr int LoadAtStartup = 3;
    static void showFailure(const QString& title, const QString& text);

private:
    Entry load(const QString& progId, const ComPtr<com::IDispatch>& application);
    // Keeps the cause as the add-in's error string and shows it.
    void report(Entry& entry, const QString& stage, const QString& cause);
    // As report, and the add-in is let go: it was never connected.
    void fail(Entry& entry, const QString& stage, const QString& cause);
    // Calls f on each connected add-in; an error is reported and the walk goes on.
    void forEachConnected(const QString& stage, const std::function<void(Entry&)>& f);

    std::vector<Entry> m_entries;
    Reporter m_report;
};

}  // namespace host

#pragma once

#include "AddInManager.h"
#include "EditorWindow.h"
#include "WebApplication.h"

#include <memory>

namespace host {

// One run of the editor: the application object, its window, the running-object entry that lets
// controls and add-ins attach to it, and the connected add-ins. The program and the tests both
// start the editor through it, so they run the same start-up and shutdown.
class EditorSession {
public:
    explicit EditorSession(AddInManager::Reporter reporter = &AddInManager::showFailure);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Registers the application as the running "FrontPage.Application", connects the add-ins,
    // then opens webLocation when one is given (a failure is shown; the editor goes on).
    void start(const QString& webLocation = QString());
    // Disconnects the add-ins, withdraws the running object and closes the webs. Runs once.
    void shutdown();

    WebApplication* application() const { return m_app.get(); }
    EditorWindow& window() const { return *m_window; }
    AddInManager& addIns() { return m_addIns; }

private:
    ComPtr<WebApplication> m_app;
    std::unique_ptr<EditorWindow> m_window;
    AddInManager m_addIns;
    int m_runningCookie = 0;
    bool m_started = false;
};

}  // namespace host

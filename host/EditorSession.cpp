/*
 * Drives one run of the editor. start registers the application as a running object, connects the
 * add-ins and opens the first web, and it does so only once. shutdown undoes these in reverse and
 * then closes every web still open.
 */
#include "EditorSession.h"

#include "com/RunningObjectTable.h"

#include "host/HostWeb.h"

namespace host {

EditorSession::EditorSession(AddInManager::Reporter reporter)
    : m_app(WebApplication::create()), m_window(std::make_unique<EditorWindow>(m_app))
{
    m_addIns.setReporter(std::move(reporter));
}

EditorSession::~EditorSession()
{
    shutdown();
}

void EditorSession::start(const QString& webLocation)
{
    if (m_started)
        return;
    // Set before the steps run, so a second call to start does nothing even if a step throws.
    m_started = true;
    m_runningCookie = com::RunningObjectTable::instance().registerObject(CLSID_HostApplication,
                                                                         QString::fromLatin1(HostApplicationProgId), m_app);
    m_addIns.connectAll(m_app);
    if (!webLocation.isEmpty())
        m_window->openWeb(webLocation);
}

void EditorSession::shutdown()
{
    if (!m_started)
        return;
    m_started = false;
    // The add-ins go first, while the application and its webs can still answer them.
    m_addIns.disconnectAll();
    com::RunningObjectTable::instance().revoke(m_runningCookie);
    m_runningCookie = 0;
    // Pages still open after the add-ins let go were never saved by anyone: they close as they are on disk.
    WebCollection* webs = m_app->webCollection().get();
    // The loop ends only because each CloseWeb removes its web from the collection; true is passed
    // on to CloseWeb for every web closed here.
    while (webs->Count() > 0)
        m_app->CloseWeb(webs->Item(0).get(), true);
}

}  // namespace host

#pragma once

#include "PageWindow.h"
#include "WebCollection.h"
#include "WebEvents.h"

#include "host/HostApplication.h"

#include "com/ComObject.h"

#include <QHash>

#include <memory>

namespace host {

class DiskFile;

// The host application: its webs, the active web, the open page windows and the command bars.
// Windows are found by page URL in constant time, so that thousands of open pages stay cheap.
class WebApplication final : public com::ComObject<HostApplication> {
public:
    static ComPtr<WebApplication> create();

    ComPtr<HostWeb> ActiveWeb() override;
    ComPtr<com::IDispatch> CommandBars() override { return m_commandBars; }
    ComPtr<HostWebCollection> Webs() override { return m_webs; }
    // base: a web or folder of this host (any object with HostWeb or HostFolder).
    QString ResolveUrl(com::IUnknown* base, const QString& url) override;
    // base a web: url's path inside the web ("" for the web itself); a folder: url relative to
    // the folder, the bare name for an item directly in it; text: url relative to the folder of
    // the page named by the text. A url on another scheme or host comes back absolute, as does
    // a url outside the web for a web base.
    QString MakeRelativeUrl(const com::Variant& base, const QString& url) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    void setCommandBars(ComPtr<com::IDispatch> commandBars) { m_commandBars = std::move(commandBars); }
    ComPtr<WebCollection> webCollection() const { return m_webs; }
    // Signals for the editor window. Owned by the application.
    WebEvents* events() const { return m_events.get(); }

    // Opens a web as OpenWeb does.
    ComPtr<HostWeb> openWeb(const QString& location);
    // Closes the web's page windows, then the web. Refuses, naming the page, while one of its
    // pages has changes not saved, unless discardChanges.
    void CloseWeb(com::IUnknown* web, bool discardChanges = false);

    // The window of the page, opened when it is not open yet. Throws when it cannot be read.
    ComPtr<PageWindow> openPage(const ComPtr<DiskFile>& file);
    // The open window of a page URL (canonical, as the host hands it out); none when not open.
    ComPtr<PageWindow> pageWindow(const QString& pageUrl) const;
    // The open windows in order of opening.
    std::vector<ComPtr<PageWindow>> pageWindows() const;
    int pageWindowCount() const { return int(m_windows.size()); }

    // Called by a window as it closes or saves.
    void pageWindowClosed(PageWindow* window);
    void pageWindowSaved(PageWindow* window, const QByteArray& realPath);

    // Writes the pages saved so far to disk, one flush per file system. Runs by itself once the
    // event loop is back after a batch of saves; programs without an event loop call it when
    // they are done.
    void flushSaves();
    // Called by the collection.
    void webOpened(DiskWeb* web);
    void activeWebChanged();

private:
    WebApplication();
    ~WebApplication() override;

    struct OpenWindow {
        ComPtr<PageWindow> window;
        quint64 order = 0;
    };

    ComPtr<WebCollection> m_webs;
    ComPtr<com::IDispatch> m_commandBars;
    QHash<QString, OpenWindow> m_windows;  // by page URL
    quint64 m_nextOrder = 0;
    QHash<quint64, QByteArray> m_unflushed;  // a saved file per file system (device) not yet flushed
    bool m_flushScheduled = false;
    std::unique_ptr<WebEvents> m_events;
};

}  // namespace host

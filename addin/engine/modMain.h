#pragma once

#include "EngineView.h"
#include "FolderIndex.h"

#include "host/HostApplication.h"

#include <cstdint>

namespace tagwright {

// The engine: links the chosen script into the pages of the add queue, unlinks it from those of
// the remove queue, and scans the web for pages that link it. It works on the host application
// it is given and on whatever EngineView its caller offers.
class modMain {
public:
    // application: held for the module's lifetime; may be set later.
    explicit modMain(host::ComPtr<host::HostApplication> application = {});

    void setApplication(host::ComPtr<host::HostApplication> application);
    host::HostApplication* application() const { return m_application.get(); }

    // The web's file count as the file selection dialog's tree last reported it: the scan's
    // progress range. 0 until a fill reports one.
    int16_t WebFileCount = 0;

    // "Execute": the add queue, then the remove queue. Errors end in one message box.
    void ExecuteQueues(EngineView& frmMain);
    // Whether a SCRIPT element of the page (open or opened here) leads to scriptUrl when its src
    // is read from the page's own folder.
    bool IsAlreadyLinked(host::HostFile* file, const QString& scriptUrl);

    // "AutoParse": lists in lvwFiles every page that links the script. Changes no page.
    void ParseWeb(EngineView& frmMain);

    static bool IsPageExtension(const QString& extension);

private:
    struct Scan;

    host::ComPtr<host::HostWeb> activeWeb();
    host::ComPtr<host::HostFolder> folderOfPage(const QString& pageUrl);
    host::ComPtr<host::HostFile> findPage(host::HostWeb* web, const QString& entry);
    struct QueuedPage;
    // The first steps of both queues: progress, status text, then the page found and opened.
    QueuedPage openQueuedPage(EngineView& frmMain, host::HostWeb* web, const QString& entry);

    void refuseOversizedQueues(int addCount, int removeCount);
    void addLink(EngineView& frmMain, host::HostWeb* web, const QString& entry, const QString& scriptUrl,
                 const QString& language);
    void removeLinks(EngineView& frmMain, host::HostWeb* web, const QString& entry, const QString& scriptUrl);
    bool leadsToScript(host::HostFolder* folder, const QString& src, const QString& scriptUrl);
    void finishRun(EngineView& frmMain, int16_t savedMax);
    void failRun(EngineView& frmMain, const QString& description);

    void ParseFolder(Scan& scan, host::HostFolder* folder);
    void scanPage(Scan& scan, host::HostFolder* folder, host::HostFile* file);
    void failScan(EngineView& frmMain, const QString& description);

    static void advanceProgress(EngineView& frmMain);
    static void enableButtonsAfterRun(EngineView& frmMain);

    host::ComPtr<host::HostApplication> m_application;
    FolderIndex m_folders;  // of the web of the latest run
};

}  // namespace tagwright

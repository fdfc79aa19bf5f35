/*
 * Runs the two engine jobs against the host application through an EngineView. ExecuteQueues opens
 * each queued page and either inserts a SCRIPT link into its head or removes the SCRIPT elements
 * that lead to the script. ParseWeb walks the web's folders depth first and lists each page that
 * links the script. Both run inside runGuarded, so a com::Error or std::exception ends in one
 * message box and restored buttons.
 */
#include "modMain.h"

#include "EngineText.h"

#include "com/Error.h"
#include "host/HostFolder.h"
#include "host/HostPageWindow.h"
#include "host/HostWeb.h"
#include "host/PageDocument.h"

#include <cmath>
#include <limits>
#include <vector>

namespace tagwright {

using host::ComPtr;
using host::HostFile;
using host::HostFolder;
using host::HostWeb;
using host::PageElement;

namespace {

// Queue totals above 32767 are refused, since a larger progress maximum could not be read back
// through roundToInt16 on a later run.
constexpr int MaxQueueTotal = std::numeric_limits<int16_t>::max();

// The progress maximum is kept as a 16-bit integer, rounded half to even like the runtime's CInt.
int16_t roundToInt16(float value)
{
    // nearbyint uses the current rounding mode, to nearest with ties to even by default: 2.5 gives
    // 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(double(value));
    // Written as a negated range test so that NaN, which fails every comparison, also throws
    // Overflow; 40000.0 throws as well.
    if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max()))
        throw com::controlError(6, QStringLiteral("Overflow"));
    return int16_t(rounded);
}

// The elements are taken out of the collection first: removing one must not shift the rest.
std::vector<ComPtr<PageElement>> scriptElements(host::PageDocument* document)
{
    ComPtr<host::ElementCollection> scripts = document->all()->tags(QStringLiteral("SCRIPT"));
    std::vector<ComPtr<PageElement>> elements;
    const int32_t count = scripts->length();
    elements.reserve(size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        elements.push_back(scripts->Item(i));
    return elements;
}

// Returns whether work finished. A com::Error or std::exception is caught and its text put in
// description; any other exception passes through.
template <class Work>
bool runGuarded(Work&& work, QString& description)
{
    try {
        work();
        return true;
    } catch (const com::Error& e) {
        description = e.description();
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    }
    return false;
}

}  // namespace

struct modMain::Scan {
    EngineView& view;
    ComPtr<HostWeb> web;
    QString webUrl;
    QString scriptUrl;  // with forward slashes
};

modMain::modMain(ComPtr<host::HostApplication> application) : m_application(std::move(application)) {}

void modMain::setApplication(ComPtr<host::HostApplication> application)
{
    m_application = std::move(application);
    // The cached folders belong to the old application's web, so the index is emptied.
    m_folders = FolderIndex();
}

bool modMain::IsPageExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    return lower == QLatin1String("htm") || lower == QLatin1String("html") || lower == QLatin1String("asp")
        || lower == QLatin1String("aspx");
}

ComPtr<HostWeb> modMain::activeWeb()
{
    if (!m_application)
        throw com::Error(com::E_POINTER, QStringLiteral("The host application is not available."));
    ComPtr<HostWeb> web = m_application->ActiveWeb();
    if (!web)
        throw com::Error(com::E_FAIL, QStringLiteral("No Web site is open."));
    return web;
}

ComPtr<HostFolder> modMain::folderOfPage(const QString& pageUrl)
{
    ComPtr<HostWeb> web = activeWeb();
    // Compares web pointers: a different active web rebuilds the index, while the same web keeps
    // its cached folders.
    if (!m_folders.isFor(web.get()))
        m_folders = FolderIndex(web);
    return m_folders.folderOfPage(pageUrl);
}

ComPtr<HostFile> modMain::findPage(HostWeb* web, const QString& entry)
{
    ComPtr<HostFile> file = web->FindFileByUrl(entry);
    if (!file)
        throw com::Error(com::E_FAIL, QStringLiteral("%1 is not a page of the Web site %2.").arg(entry, web->Url()));
    return file;
}

void modMain::advanceProgress(EngineView& frmMain)
{
    frmMain.setProgressValue(frmMain.progressValue() + 1.0f);
}

void modMain::enableButtonsAfterRun(EngineView& frmMain)
{
    frmMain.setButtonEnabled(EngineButton::ScriptBrowse, true);
    frmMain.setButtonEnabled(EngineButton::Add, true);
    // Remove comes back on only while lvwFiles has rows; the other four always come back on.
    frmMain.setButtonEnabled(EngineButton::Remove, frmMain.fileRowCount() > 0);
    frmMain.setButtonEnabled(EngineButton::Cancel, true);
    frmMain.setButtonEnabled(EngineButton::Go, true);
}

// ---- Link execution -------------------------------------------------------------------------

void modMain::ExecuteQueues(EngineView& frmMain)
{
    frmMain.setButtonEnabled(EngineButton::ScriptBrowse, false);
    frmMain.setButtonEnabled(EngineButton::Add, false);
    frmMain.setButtonEnabled(EngineButton::Remove, false);
    frmMain.setButtonEnabled(EngineButton::Go, false);
    frmMain.setButtonEnabled(EngineButton::Cancel, false);
    // The dialog stays topmost while pages are opened in the host; finishRun lowers it again.
    frmMain.setTopmost(true);

    // Everything from here on reports through one message: a run that cannot start must give
    // its buttons back as well as one that fails half-way.
    int16_t savedMax = 0;
    QString description;
    const bool done = runGuarded(
        [&] {
            // Read first so that finishRun can restore it after the run sets its own maximum; an
            // out-of-range maximum throws here, before any page is touched.
            savedMax = roundToInt16(frmMain.progressMax());
            const int addCount = frmMain.queueCount(EngineQueue::Add);
            const int removeCount = frmMain.queueCount(EngineQueue::Remove);
            // Refused before any page opens, which is why the message says no page was changed.
            refuseOversizedQueues(addCount, removeCount);
            // Example: 3 to link and 2 to unlink give a maximum of 5, and each opened page adds 1.
            // With both queues empty, the maximum is left as it was.
            if (addCount > 0 || removeCount > 0)
                frmMain.setProgressMax(float(addCount + removeCount));

            ComPtr<HostWeb> web = activeWeb();
            // The script path resolved against the web is the URL every src is compared with; its
            // last two letters choose the language word.
            const QString scriptUrl = m_application->ResolveUrl(web.get(), frmMain.scriptText());
            const QString language = EngineText::languageWord(scriptUrl);
            // A fresh index per run, so folders added since the last run are found.
            m_folders = FolderIndex(web);

            // All adds run before any removal, so a page in both queues is linked first and
            // unlinked afterwards.
            for (int i = 0; i < addCount; ++i)
                addLink(frmMain, web.get(), frmMain.queueItem(EngineQueue::Add, i), scriptUrl, language);
            for (int j = 0; j < removeCount; ++j)
                removeLinks(frmMain, web.get(), frmMain.queueItem(EngineQueue::Remove, j), scriptUrl);
        },
        description);
    if (done)
        finishRun(frmMain, savedMax);
    else
        failRun(frmMain, description);
}

void modMain::refuseOversizedQueues(int addCount, int removeCount)
{
    // Example: 20000 to link and 15000 to unlink total 35000, above 32767, so E_INVALIDARG is
    // thrown with all three counts.
    if (addCount + removeCount <= MaxQueueTotal)
        return;
    throw com::Error(com::E_INVALIDARG,
                     QStringLiteral("%1 pages are queued (%2 to link, %3 to unlink); one run can take at most %4. "
                                    "No page was changed.")
                         .arg(addCount + removeCount)
                         .arg(addCount)
                         .arg(removeCount)
                         .arg(MaxQueueTotal));
}

struct modMain::QueuedPage {
    ComPtr<HostFile> file;
    ComPtr<host::HostPageWindow> window;
    ComPtr<host::PageDocument> document;
};

modMain::QueuedPage modMain::openQueuedPage(EngineView& frmMain, HostWeb* web, const QString& entry)
{
    // Progress and status are set before the lookup, so a page that fails still counts and is
    // named in panel 1.
    advanceProgress(frmMain);
    frmMain.setPanelText(1, EngineText::processingStatus(m_application->MakeRelativeUrl(ComPtr<HostWeb>(web), entry)));
    ComPtr<HostFile> file = findPage(web, entry);
    ComPtr<host::HostPageWindow> window = file->OpenPage(host::PageViewNormal);
    ComPtr<host::PageDocument> document = window->Document();
    return {std::move(file), std::move(window), std::move(document)};
}

void modMain::addLink(EngineView& frmMain, HostWeb* web, const QString& entry, const QString& scriptUrl,
                      const QString& language)
{
    const auto [file, window, document] = openQueuedPage(frmMain, web, entry);
    const QString pageUrl = file->Url();
    // The link's src is the script relative to this page, built before the check below.
    const QString link =
        EngineText::linkText(language, m_application->MakeRelativeUrl(com::Variant(pageUrl), scriptUrl));

    // A linked page is left open and unsaved: the host shows it as the user last saw it.
    if (IsAlreadyLinked(file.get(), scriptUrl))
        return;

    // A page without a head throws, which ends the whole run through runGuarded and leaves the
    // later queue entries untouched.
    ComPtr<host::ElementCollection> heads = document->all()->tags(QStringLiteral("head"));
    if (heads->length() < 1)
        throw com::Error(com::E_FAIL, QStringLiteral("The page %1 has no head element.").arg(pageUrl));
    // beforeEnd puts the link after the head's last child, followed by CRLF.
    heads->Item(0)->insertAdjacentHTML(QStringLiteral("beforeEnd"), link + QStringLiteral("\r\n"));
    window->ClosePage(true);
}

bool modMain::IsAlreadyLinked(HostFile* file, const QString& scriptUrl)
{
    ComPtr<host::PageDocument> document = file->OpenPage(host::PageViewNormal)->Document();
    // The folder comes from the shared FolderIndex, which lists each folder of the web once.
    ComPtr<HostFolder> folder = folderOfPage(file->Url());
    for (const ComPtr<PageElement>& script : scriptElements(document.get())) {
        // The resolved src is compared as it is here, without slash normalizing.
        if (m_application->ResolveUrl(folder.get(), script->src()) == scriptUrl)
            return true;
    }
    return false;
}

void modMain::removeLinks(EngineView& frmMain, HostWeb* web, const QString& entry, const QString& scriptUrl)
{
    const auto [file, window, document] = openQueuedPage(frmMain, web, entry);
    const QString pageUrl = file->Url();
    // The relative form a page would carry, given forward slashes so that a src written with
    // backslashes compares equal.
    const QString relative =
        EngineText::withForwardSlashes(m_application->MakeRelativeUrl(com::Variant(pageUrl), scriptUrl));
    ComPtr<HostFolder> folder = folderOfPage(pageUrl);

    for (const ComPtr<PageElement>& script : scriptElements(document.get())) {
        const QString src = EngineText::withForwardSlashes(script->src());
        // Besides the two exact forms, any src that the scan would list: otherwise a page the
        // scan found could keep its link after a run that reports success.
        if (src == relative || src == scriptUrl || leadsToScript(folder.get(), src, scriptUrl))
            script->setOuterHTML(QString());
    }
    window->ClosePage(true);
}

bool modMain::leadsToScript(HostFolder* folder, const QString& src, const QString& scriptUrl)
{
    return EngineText::withForwardSlashes(m_application->ResolveUrl(folder, src))
        == EngineText::withForwardSlashes(scriptUrl);
}

void modMain::finishRun(EngineView& frmMain, int16_t savedMax)
{
    // Resets the progress and panels, restores the saved maximum, clears both queues and lowers
    // the dialog before the buttons return.
    frmMain.setProgressValue(0.0f);
    frmMain.setPanelText(1, QStringLiteral("Ready"));
    frmMain.setPanelText(2, QStringLiteral("0"));
    frmMain.setPanelText(3, QStringLiteral("0"));
    frmMain.setProgressMax(float(savedMax));
    frmMain.queueClear(EngineQueue::Add);
    frmMain.queueClear(EngineQueue::Remove);
    frmMain.setTopmost(false);
    enableButtonsAfterRun(frmMain);
}

// The queues, the counts and the topmost state stay as they are: running again resumes.
void modMain::failRun(EngineView& frmMain, const QString& description)
{
    // vbCritical | vbOKOnly is 16; the text is the failure sentence, a blank line and the caught
    // description.
    frmMain.showMessage(EngineText::failureText(EngineText::ProcessingFailed, description), vbCritical | vbOKOnly,
                        QString::fromLatin1(EngineText::MessageTitle));
    frmMain.setProgressValue(0.0f);
    frmMain.setPanelText(1, QStringLiteral("Ready"));
    // The saved maximum is not restored here, so the progress bar keeps whatever maximum the run
    // set.
    enableButtonsAfterRun(frmMain);
}

// ---- Web link scan --------------------------------------------------------------------------

void modMain::ParseWeb(EngineView& frmMain)
{
    QString description;
    const bool done = runGuarded(
        [&] {
            frmMain.setButtonEnabled(EngineButton::Add, false);
            frmMain.setButtonEnabled(EngineButton::Cancel, false);
            frmMain.setButtonEnabled(EngineButton::Go, false);
            frmMain.setButtonEnabled(EngineButton::Remove, false);
            frmMain.setButtonEnabled(EngineButton::ScriptBrowse, false);
            frmMain.setMoreInfoCaption(QString::fromLatin1(EngineText::MoreInfoWhileParsing));
            frmMain.setMoreInfoVisible(true);
            frmMain.setTopmost(true);

            ComPtr<HostWeb> web = activeWeb();
            // The script URL gets forward slashes once here, and each resolved src is normalized
            // the same way before the compare.
            Scan scan{frmMain, web, web->Url(),
                      EngineText::withForwardSlashes(m_application->ResolveUrl(web.get(), frmMain.scriptText()))};
            ParseFolder(scan, web->RootFolder().get());

            frmMain.setTopmost(false);
            frmMain.setMoreInfoVisible(false);
            frmMain.setPanelText(1, QStringLiteral("Ready"));
            frmMain.setProgressValue(0.0f);
            frmMain.setButtonEnabled(EngineButton::Add, true);
            frmMain.setButtonEnabled(EngineButton::Cancel, true);
            frmMain.setButtonEnabled(EngineButton::Go, true);
            frmMain.setButtonEnabled(EngineButton::Remove, frmMain.fileRowCount() > 0);
            frmMain.setButtonEnabled(EngineButton::ScriptBrowse, true);
        },
        description);
    if (!done)
        failScan(frmMain, description);
}

void modMain::ParseFolder(Scan& scan, HostFolder* folder)
{
    // Each folder sets the maximum to WebFileCount again. The value is never reset during the
    // scan, so it counts every file seen so far across folders.
    scan.view.setProgressMax(float(WebFileCount));
    for (const ComPtr<HostFile>& file : folder->Files()) {
        // Every file advances the bar, page or not; only htm, html, asp and aspx files are opened.
        advanceProgress(scan.view);
        if (IsPageExtension(file->Extension()))
            scanPage(scan, folder, file.get());
    }
    // A folder's files come before its subfolders, so the walk from the root is depth first.
    for (const ComPtr<HostFolder>& sub : folder->Folders())
        ParseFolder(scan, sub.get());
}

// Opens the page and lists it on its first SCRIPT element that leads to the script. The page
// stays open: the scan leaves the host as the user will find it.
void modMain::scanPage(Scan& scan, HostFolder* folder, HostFile* file)
{
    const QString pageUrl = file->Url();
    scan.view.setPanelText(1, EngineText::parsingStatus(m_application->MakeRelativeUrl(scan.web, pageUrl)));
    ComPtr<host::PageDocument> document = file->OpenPage(host::PageViewNormal)->Document();
    for (const ComPtr<PageElement>& script : scriptElements(document.get())) {
        // Each src is resolved from the folder being walked, which is the one that holds this
        // file.
        const QString resolved = EngineText::withForwardSlashes(m_application->ResolveUrl(folder, script->src()));
        if (resolved != scan.scriptUrl)
            continue;
        // Listed already (an earlier scan, the selection dialog, or a second link in this page):
        // the row says all there is to say.
        if (scan.view.hasFileRow(pageUrl))
            return;
        const QString name = file->Name();
        scan.view.addFileRow(pageUrl, name);
        // folderText throws when nothing is left after removing the web URL and the file name; the
        // row has then been added without its folder.
        scan.view.setLastFileRowFolder(EngineText::folderText(pageUrl, scan.webUrl, name));
        return;
    }
}

// The topmost state stays as it is; rows added so far stay listed.
void modMain::failScan(EngineView& frmMain, const QString& description)
{
    // Hides the More Info label again, and all five buttons come back, Remove only while rows
    // exist.
    frmMain.showMessage(EngineText::failureText(EngineText::ParsingFailed, description), vbCritical | vbOKOnly,
                        QString::fromLatin1(EngineText::MessageTitle));
    frmMain.setPanelText(1, QStringLiteral("Ready"));
    frmMain.setProgressValue(0.0f);
    frmMain.setMoreInfoVisible(false);
    frmMain.setButtonEnabled(EngineButton::Go, true);
    frmMain.setButtonEnabled(EngineButton::Cancel, true);
    frmMain.setButtonEnabled(EngineButton::Remove, frmMain.fileRowCount() > 0);
    frmMain.setButtonEnabled(EngineButton::ScriptBrowse, true);
    frmMain.setButtonEnabled(EngineButton::Add, true);
}

}  // namespace tagwright

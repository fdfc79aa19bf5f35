/*
 * Implements the application object that scripts reach by dispatch, plus the C++ calls the editor
 * uses. Open page windows sit in a hash keyed by canonical page URL, and each carries an opening
 * stamp so they can be listed in opening order. Webs live in a WebCollection, which calls back
 * webOpened and activeWebChanged. The application turns each change into a WebEvents signal. Saves
 * are recorded once per device and flushed together on a zero-delay timer, or in the destructor,
 * so a batch of saves costs one flush per file system.
 */
#include "WebApplication.h"

#include "AtomicFileWriter.h"
#include "DiskFile.h"
#include "UrlRules.h"

#include "host/HostFolder.h"

#include "com/DispatchTable.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

namespace {

// The table is a function-local static, built once on first use. Ids 1 to 6 are what GetIDOfName
// hands out, and each lambda checks its argument count before converting the variants.
const DispatchTable<WebApplication>& table()
{
    using T = DispatchTable<WebApplication>;
    static const T t{
        {1, "ActiveWeb", T::Get,
         [](WebApplication& a, InvokeKind, std::span<Variant> v) { com::requireArgs(v, 0, 0); return Variant(a.ActiveWeb()); }},
        {2, "CommandBars", T::Get,
         [](WebApplication& a, InvokeKind, std::span<Variant> v) { com::requireArgs(v, 0, 0); return Variant(a.CommandBars()); }},
        {3, "Webs", T::Get, [](WebApplication& a, InvokeKind, std::span<Variant> v) { com::requireArgs(v, 0, 0); return Variant(a.Webs()); }},
        {4, "ResolveUrl", T::Method,
         [](WebApplication& a, InvokeKind, std::span<Variant> v) {
             com::requireArgs(v, 2, 2);
             // The first argument is read as an object; ResolveUrl throws when it is neither a web
             // nor a folder.
             return Variant(a.ResolveUrl(v[0].toUnknown().get(), v[1].toString()));
         }},
        {5, "MakeRelativeUrl", T::Method,
         [](WebApplication& a, InvokeKind, std::span<Variant> v) {
             com::requireArgs(v, 2, 2);
             // The whole variant is passed because MakeRelativeUrl takes either text or an object
             // and decides between them itself.
             return Variant(a.MakeRelativeUrl(v[0], v[1].toString()));
         }},
        {6, "CloseWeb", T::Method,
         [](WebApplication& a, InvokeKind, std::span<Variant> v) {
             com::requireArgs(v, 1, 2);
             // The second argument is optional. Without it, changes are not discarded and a web
             // with unsaved pages is refused.
             a.CloseWeb(v[0].toUnknown().get(), v.size() > 1 && v[1].toBool());
             return Variant();
         }},
    };
    return t;
}

// The URL of a web or folder given as the base of a URL operation.
std::optional<QString> baseUrlOf(com::IUnknown* base, bool& isWeb)
{
    if (!base)
        return std::nullopt;
    const ComPtr<com::IUnknown> object(base);
    if (const ComPtr<HostWeb> web = object.as<HostWeb>()) {
        isWeb = true;
        return web->Url();
    }
    if (const ComPtr<HostFolder> folder = object.as<HostFolder>()) {
        isWeb = false;
        return folder->Url();
    }
    return std::nullopt;
}

}  // namespace

WebApplication::WebApplication() : m_events(std::make_unique<WebEvents>())
{
    m_webs = WebCollection::create(this);
}

WebApplication::~WebApplication()
{
    // Pending flushes run first, so pages saved just before shutdown reach disk; the timer that
    // would have flushed them dies with m_events.
    flushSaves();
    // Objects handed out may outlive the application; they must not call back into it.
    for (OpenWindow& open : m_windows)
        open.window->detach();
    m_windows.clear();
    // detachAll also drops the active web, without an activeWebChanged signal.
    m_webs->detachAll();
}

ComPtr<WebApplication> WebApplication::create()
{
    return ComPtr<WebApplication>(new WebApplication());
}

ComPtr<HostWeb> WebApplication::ActiveWeb()
{
    return m_webs->active();
}

QString WebApplication::ResolveUrl(com::IUnknown* base, const QString& url)
{
    bool isWeb = false;
    const std::optional<QString> baseUrl = baseUrlOf(base, isWeb);
    if (!baseUrl)
        throw com::Error(com::E_INVALIDARG, QStringLiteral("ResolveUrl needs a web or a folder as its base"));
    return UrlRules::resolve(*baseUrl + u'/', url);
}

QString WebApplication::MakeRelativeUrl(const Variant& base, const QString& url)
{
    const Variant& b = base.deref();
    if (b.type() == com::VarType::String)
        return UrlRules::relative(b.toString(), url);
    bool isWeb = false;
    const std::optional<QString> baseUrl = b.isObject() ? baseUrlOf(b.toUnknown().get(), isWeb) : std::nullopt;
    if (!baseUrl)
        throw com::Error(com::E_INVALIDARG, QStringLiteral("MakeRelativeUrl needs a web, a folder or a page's URL as its base"));
    const QString folder = *baseUrl + u'/';
    if (isWeb) {
        const QString target = UrlRules::resolve(folder, url);
        if (target == *baseUrl || target == folder)
            return QString();
        return target.startsWith(folder) ? target.mid(folder.size()) : target;
    }
    QString relative = UrlRules::relative(folder, url);
    // A subfolder is named without its trailing "/".
    if (relative.size() > 1 && relative.endsWith(u'/') && !relative.startsWith(u'.') && !UrlRules::isAbsolute(relative))
        relative.chop(1);
    return relative;
}

ComPtr<HostWeb> WebApplication::openWeb(const QString& location)
{
    return m_webs->OpenWeb(location, QString(), QString());
}

void WebApplication::CloseWeb(com::IUnknown* web, bool discardChanges)
{
    // find compares COM identities, so any interface of an open web is accepted; an object not
    // open here gives none.
    const ComPtr<DiskWeb> diskWeb = m_webs->find(web);
    if (!diskWeb)
        throw com::Error(com::E_INVALIDARG, QStringLiteral("CloseWeb needs a web that is open in this application"));
    // Windows are checked first and closed in a second pass, so a refusal on any page leaves every
    // window of the web open.
    std::vector<ComPtr<PageWindow>> windows;
    for (const ComPtr<PageWindow>& window : pageWindows()) {
        if (window->file()->web() != diskWeb.get())
            continue;
        if (window->isModified() && !discardChanges)
            throw com::Error(com::E_FAIL, QStringLiteral("The web %1 cannot be closed: the page %2 has changes that are not saved")
                                              .arg(diskWeb->Url(), window->url()));
        windows.push_back(window);
    }
    for (const ComPtr<PageWindow>& window : windows)
        window->ClosePage(false);
    // The URL is read while the web is still in the collection, for the signal sent once it is
    // gone.
    const QString url = diskWeb->Url();
    m_webs->remove(diskWeb.get());
    emit m_events->webClosed(url);
}

ComPtr<PageWindow> WebApplication::openPage(const ComPtr<DiskFile>& file)
{
    const QString url = file->Url();
    // An open window is returned as it is, so each page URL has at most one window.
    if (const auto open = m_windows.constFind(url); open != m_windows.cend())
        return open->window;
    ComPtr<PageWindow> window = PageWindow::open(this, file);
    // m_nextOrder only grows, which gives pageWindows its opening order; a page closed and
    // reopened moves to the end.
    m_windows.insert(url, OpenWindow{window, m_nextOrder++});
    emit m_events->pageOpened(url);
    return window;
}

ComPtr<PageWindow> WebApplication::pageWindow(const QString& pageUrl) const
{
    const auto open = m_windows.constFind(pageUrl);
    return open == m_windows.cend() ? ComPtr<PageWindow>() : open->window;
}

std::vector<ComPtr<PageWindow>> WebApplication::pageWindows() const
{
    // QHash has no defined order, so pointers to the entries are sorted by their stamps and the
    // windows copied out in that order.
    std::vector<const OpenWindow*> open;
    open.reserve(size_t(m_windows.size()));
    for (const OpenWindow& w : m_windows)
        open.push_back(&w);
    std::sort(open.begin(), open.end(), [](const OpenWindow* a, const OpenWindow* b) { return a->order < b->order; });
    std::vector<ComPtr<PageWindow>> windows;
    windows.reserve(open.size());
    for (const OpenWindow* w : open)
        windows.push_back(w->window);
    return windows;
}

void WebApplication::pageWindowClosed(PageWindow* window)
{
    const QString url = window->url();
    const auto open = m_windows.find(url);
    // Only the entry holding this very window is removed. A call for a URL that is not open, or
    // that maps to another window, changes nothing.
    if (open == m_windows.end() || open->window.get() != window)
        return;
    m_windows.erase(open);
    emit m_events->pageClosed(url);
}

void WebApplication::pageWindowSaved(PageWindow* window, const QByteArray& realPath)
{
    struct stat st;
    // The device of the saved file is the key, and insert keeps one path per device. Example:
    // three pages on one disk and one on another leave two entries. A file that stat cannot read
    // is not queued.
    if (::stat(realPath.constData(), &st) == 0)
        m_unflushed.insert(quint64(st.st_dev), realPath);
    // Without a QCoreApplication no timer can run, so the caller must call flushSaves. The flag
    // keeps one timer pending per batch.
    if (!m_flushScheduled && QCoreApplication::instance()) {
        m_flushScheduled = true;
        // A run of the queues saves its pages inside one event; flush after it, not per page.
        // The timer belongs to m_events, so it dies with the application.
        QTimer::singleShot(0, m_events.get(), [this] { flushSaves(); });
    }
    emit m_events->pageSaved(window->url());
}

void WebApplication::flushSaves()
{
    // The flag is cleared first, so a save made after this point schedules a new flush.
    m_flushScheduled = false;
    for (const QByteArray& path : std::as_const(m_unflushed))
        AtomicFileWriter::flushFileSystemOf(path);
    m_unflushed.clear();
}

void WebApplication::webOpened(DiskWeb* web)
{
    emit m_events->webOpened(web->Url());
}

void WebApplication::activeWebChanged()
{
    const ComPtr<DiskWeb> active = m_webs->active();
    emit m_events->activeWebChanged(active ? active->Url() : QString());
}

com::DispId WebApplication::GetIDOfName(const QString& name)
{
    // Lookup and calls share one table, so the ids returned here are the ones Invoke accepts.
    return table().idOf(name);
}

Variant WebApplication::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

}  // namespace host

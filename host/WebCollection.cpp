/*
 * Keeps an application's open webs in opening order, plus the http: addresses under which folders
 * are published. OpenWeb sorts the given text into a folder path or an absolute URL. file: URLs
 * and published http: URLs both end in openFolder, which resolves the folder's real path and
 * reuses an open web with the same URL before it creates a DiskWeb and tells the application.
 * activate and remove keep m_active on an open web or none, and report each change to the
 * application.
 */
#include "WebCollection.h"

#include "UrlRules.h"
#include "WebApplication.h"

#include "com/DispatchTable.h"

#include <QDir>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

namespace {

// OpenWeb takes 1 to 3 arguments. Item has DISPID_VALUE, so it is the default member of the
// collection.
const DispatchTable<WebCollection>& table()
{
    using T = DispatchTable<WebCollection>;
    static const T t{
        {1, "OpenWeb", T::Method,
         [](WebCollection& c, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 3);
             return Variant(c.OpenWeb(a[0].toString(), a.size() > 1 ? a[1].toString() : QString(),
                                      a.size() > 2 ? a[2].toString() : QString()));
         }},
        {2, "Count", T::Get, [](WebCollection& c, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(c.Count()); }},
        {com::DISPID_VALUE, "Item", T::Get,
         [](WebCollection& c, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 1);
             return Variant(c.Item(a[0].toInt32()));
         }},
    };
    return t;
}

// The canonical URL of a web: no trailing "/".
QString webUrlOf(const QString& url)
{
    QString canonical = UrlRules::canonical(url);
    if (canonical.endsWith(u'/'))
        canonical.chop(1);
    return canonical;
}

bool isHttp(const UrlRules::Parts& parts)
{
    // A non-empty authority is required, so "http:" without a host is not an http web.
    return (parts.scheme == u"http" || parts.scheme == u"https") && parts.hasAuthority && !parts.authority.isEmpty();
}

// The folder's canonical real path; throws naming what was given when there is no folder.
QByteArray realFolder(const QByteArray& folder, const QString& given)
{
    char buffer[PATH_MAX];
    // realpath resolves links, "." and "..", and fails for a missing path; the system's error text
    // goes into the message.
    if (!::realpath(folder.constData(), buffer))
        throw com::Error(com::STG_E_FILENOTFOUND,
                         QStringLiteral("There is no web at %1: %2").arg(given, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st;
    // realpath also succeeds on files, so the result must be a directory.
    if (::stat(buffer, &st) != 0 || !S_ISDIR(st.st_mode))
        throw com::Error(com::STG_E_FILENOTFOUND, QStringLiteral("There is no web at %1: it is not a folder").arg(given));
    const QByteArray real(buffer);
    if (real == "/")
        throw com::Error(com::E_INVALIDARG, QStringLiteral("The root of the file system cannot be opened as a web"));
    return real;
}

QByteArray absoluteFolder(const QString& path)
{
    QString p = path;
    // Backslashes become "/" before the absolute test. A relative path is read against the current
    // working folder, then encoded in the file system's name encoding.
    p.replace(u'\\', u'/');
    return QFile::encodeName(QDir::isAbsolutePath(p) ? p : QDir::current().absoluteFilePath(p));
}

}  // namespace

ComPtr<WebCollection> WebCollection::create(WebApplication* application)
{
    return ComPtr<WebCollection>(new WebCollection(application));
}

ComPtr<HostWeb> WebCollection::OpenWeb(const QString& url, const QString& userName, const QString& password)
{
    const QString given = url.trimmed();
    if (given.isEmpty())
        throw com::Error(com::E_INVALIDARG, QStringLiteral("No web was named"));
    // Text that isAbsolute takes as a URL goes to openUrl; anything else is a folder path. Either
    // way the web becomes active, even when it was already open.
    ComPtr<DiskWeb> web = UrlRules::isAbsolute(given) ? openUrl(given) : openFolder(absoluteFolder(given), given, QString());
    activate(web);
    return web;
}

ComPtr<DiskWeb> WebCollection::openUrl(const QString& url)
{
    const QString webUrl = webUrlOf(url);
    // The canonical URL is looked up first, so reopening a web does not touch the disk.
    if (ComPtr<DiskWeb> open = findUrl(webUrl))
        return open;
    const UrlRules::Parts parts = UrlRules::split(webUrl);
    if (parts.scheme == u"file") {
        const std::optional<QByteArray> path = UrlRules::pathOfFileUrl(webUrl);
        if (!path)
            throw com::Error(com::STG_E_FILENOTFOUND, QStringLiteral("There is no web at %1: only local file: URLs name folders").arg(url));
        return openFolder(*path, url, QString());
    }
    if (isHttp(parts)) {
        const auto published = m_published.constFind(webUrl);
        if (published == m_published.cend())
            throw com::Error(com::STG_E_FILENOTFOUND,
                             QStringLiteral("There is no web at %1: no folder is published under that address").arg(url));
        // The web keeps the http address as its URL. The same folder opened by path gets a file:
        // URL and so becomes a separate entry.
        return openFolder(*published, url, webUrl);
    }
    throw com::Error(com::E_INVALIDARG, QStringLiteral("There is no web at %1: a web is a folder, a file: URL or a published http: URL").arg(url));
}

ComPtr<DiskWeb> WebCollection::openFolder(const QByteArray& folder, const QString& given, const QString& httpUrl)
{
    const QByteArray real = realFolder(folder, given);
    // The real path is used for the file: URL, so two spellings of one folder meet at the same URL
    // and the open web is returned.
    const QString url = httpUrl.isEmpty() ? UrlRules::fileUrlOfPath(real) : httpUrl;
    if (ComPtr<DiskWeb> open = findUrl(url))
        return open;
    ComPtr<DiskWeb> web = DiskWeb::create(m_application, real, url);
    m_webs.push_back(web);
    // The application is told after the web is in the list, so a listener already finds it
    // counted.
    m_application->webOpened(web.get());
    return web;
}

ComPtr<DiskWeb> WebCollection::findUrl(const QString& url) const
{
    for (const ComPtr<DiskWeb>& web : m_webs)
        if (web->Url() == url)
            return web;
    return {};
}

ComPtr<HostWeb> WebCollection::Item(int32_t index)
{
    // Indexes run from 0; controlError 9 carries the subscript message.
    if (index < 0 || index >= Count())
        throw com::controlError(9, QStringLiteral("Subscript out of range: %1 (%2 webs are open)").arg(index).arg(Count()));
    return m_webs[size_t(index)];
}

void WebCollection::mapHttpUrl(const QString& httpUrl, const QString& folder)
{
    const QString webUrl = webUrlOf(httpUrl);
    const UrlRules::Parts parts = UrlRules::split(webUrl);
    // An address with a query or fragment is refused, since the key must be a bare address.
    if (!isHttp(parts) || parts.hasQuery || parts.hasFragment)
        throw com::Error(com::E_INVALIDARG, QStringLiteral("%1 is no http: address a web can be published under").arg(httpUrl));
    // The folder is resolved now. Publishing an address again replaces its folder, but webs
    // already open keep theirs.
    m_published.insert(webUrl, realFolder(absoluteFolder(folder), folder));
}

void WebCollection::activate(const ComPtr<DiskWeb>& web)
{
    if (m_active == web)
        return;
    m_active = web;
    m_application->activeWebChanged();
}

ComPtr<DiskWeb> WebCollection::find(com::IUnknown* web) const
{
    if (!web)
        return {};
    // Asking for IUnknown yields the object's identity, so any interface pointer of the same web
    // matches.
    const ComPtr<com::IUnknown> identity = ComPtr<com::IUnknown>(web).as<com::IUnknown>();
    for (const ComPtr<DiskWeb>& open : m_webs)
        if (open.as<com::IUnknown>() == identity)
            return open;
    return {};
}

void WebCollection::remove(DiskWeb* web)
{
    // keep holds a reference so the web outlives its erase until detach and the active check are
    // done.
    const ComPtr<DiskWeb> keep(web);
    std::erase_if(m_webs, [web](const ComPtr<DiskWeb>& w) { return w.get() == web; });
    web->detach();
    if (m_active.get() == web)
        activate(m_webs.empty() ? ComPtr<DiskWeb>() : m_webs.back());
}

void WebCollection::detachAll()
{
    for (const ComPtr<DiskWeb>& web : m_webs)
        web->detach();
    m_webs.clear();
    m_active.reset();
}

com::DispId WebCollection::GetIDOfName(const QString& name)
{
    return table().idOf(name);
}

Variant WebCollection::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

}  // namespace host

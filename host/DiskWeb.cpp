/*
 * Maps a folder on disk to a web and hands out its root, home page and files, both by decoded
 * names and over dispatch. Every lookup runs URL to names through pathOf, names to a real path
 * through realPathOf, and only then builds a DiskFile or DiskFolder from the names, so no item
 * outside the root is ever reached. realPathOf calls lstat on each component and only falls back
 * to realpath plus contains when a link appears. openInside is the one-step alternative: openat2
 * with RESOLVE_BENEATH, anchored on a descriptor of the root.
 */
#include "DiskWeb.h"

#include "DiskFile.h"
#include "DiskFolder.h"
#include "UrlRules.h"
#include "WebHomeNode.h"

#include "com/DispatchTable.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <climits>
#include <cstdlib>

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

namespace {

// Tried in this order by HomeNode, and the first one that is a regular file at the web's root
// wins.
const char* const homePageNames[] = {"index.htm", "index.html", "default.htm", "default.asp", "default.aspx"};

const DispatchTable<DiskWeb>& table()
{
    using T = DispatchTable<DiskWeb>;
    // Dispatch ids 1 to 4, looked up by name in GetIDOfName and run by id in Invoke; each entry
    // checks its own argument count before calling the member.
    static const T t{
        {1, "Url", T::Get, [](DiskWeb& w, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(w.Url()); }},
        {2, "RootFolder", T::Get,
         [](DiskWeb& w, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(w.RootFolder()); }},
        {3, "HomeNode", T::Get,
         [](DiskWeb& w, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(w.HomeNode()); }},
        {4, "FindFileByUrl", T::Method,
         [](DiskWeb& w, InvokeKind, std::span<Variant> a) {
             // FindFileByUrl takes exactly one argument, the URL, converted to a string.
             com::requireArgs(a, 1, 1);
             return Variant(w.FindFileByUrl(a[0].toString()));
         }},
    };
    return t;
}

// The names of a path inside the web, joined by "/".
QByteArray joined(const WebPath& path)
{
    // An empty path gives an empty string, so the root itself joins to nothing.
    QByteArray text;
    for (const QByteArray& name : path) {
        if (!text.isEmpty())
            text += '/';
        text += name;
    }
    return text;
}

bool isRegularFile(const QByteArray& realPath)
{
    struct stat st;
    // stat follows links, so a link to a regular file counts as a file; the callers have already
    // checked through realPathOf that the target lies inside.
    return ::stat(realPath.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

DiskWeb::DiskWeb(WebApplication* application, QByteArray rootPath, QString url)
    : m_application(application), m_rootPath(std::move(rootPath)), m_url(std::move(url))
{
}

ComPtr<DiskWeb> DiskWeb::create(WebApplication* application, QByteArray rootPath, QString url)
{
    return ComPtr<DiskWeb>(new DiskWeb(application, std::move(rootPath), std::move(url)));
}

ComPtr<HostFolder> DiskWeb::RootFolder()
{
    // The empty path stands for the root folder.
    return folderAt({});
}

ComPtr<HomeNode> DiskWeb::HomeNode()
{
    for (const char* name : homePageNames) {
        // Each candidate is a single name directly under the root.
        const WebPath path{QByteArray(name)};
        const std::optional<QByteArray> real = realPathOf(path);
        if (real && isRegularFile(*real))
            return WebHomeNode::create(urlOf(path));
    }
    // A null pointer when none of the names is a regular file.
    return {};
}

ComPtr<HostFile> DiskWeb::FindFileByUrl(const QString& url)
{
    const std::optional<WebPath> path = pathOf(url);
    // The empty path is the root folder, which is no file, so it gives null as well.
    if (!path || path->empty())
        return {};
    const std::optional<QByteArray> real = realPathOf(*path);
    if (!real || !isRegularFile(*real))
        return {};
    // The file is built from the decoded names, not from the real path, so its URL stays under the
    // web even when a link led to it.
    return fileAt(*path);
}

QString DiskWeb::urlOf(const WebPath& path) const
{
    QString url = m_url;
    // For example, a path of {"docs", "a.htm"} gives m_url + "/docs/a.htm", with each name passed
    // through UrlRules::encodeSegment.
    for (const QByteArray& name : path)
        url += u'/' + UrlRules::encodeSegment(name);
    return url;
}

std::optional<WebPath> DiskWeb::pathOf(const QString& url) const
{
    // Resolving against the root with a trailing "/" makes a relative URL such as "docs/a.htm"
    // land under the root instead of replacing its last segment.
    const QString prefix = m_url + u'/';
    const UrlRules::Parts parts = UrlRules::split(UrlRules::resolve(prefix, url));
    if (parts.hasQuery || parts.hasFragment)
        return std::nullopt;
    const QString resolved = parts.toString();
    // Both "<url>" and "<url>/" name the root.
    if (resolved == m_url || resolved == prefix)
        return WebPath{};
    // Another web, host or scheme, or a resolved ".." above the root, ends up here.
    if (!resolved.startsWith(prefix))
        return std::nullopt;
    QString rest = resolved.mid(prefix.size());
    // A folder URL such as "<url>/docs/" gives {"docs"}, the same as "<url>/docs".
    if (rest.endsWith(u'/'))
        rest.chop(1);
    WebPath path;
    for (const QString& segment : rest.split(u'/')) {
        std::optional<QByteArray> name = UrlRules::decodeSegment(segment);
        // Names beginning with "." (version control, system files, our own temporary files)
        // are no part of the web.
        if (!name || name->startsWith('.'))
            return std::nullopt;
        path.push_back(std::move(*name));
    }
    return path;
}

std::optional<QByteArray> DiskWeb::realPathOf(const WebPath& path) const
{
    if (path.empty())
        return m_rootPath;
    // The root is real already, and names hold no "/", "." or ".." (pathOf refuses them): the
    // path is real unless one of its own components is a link, which one lstat each tells. Only
    // then does realpath have to resolve it, which reads every component's link from the file
    // system's root.
    const QByteArray candidate = m_rootPath + '/' + joined(path);
    // The search starts past the "/" that joins the root to the first name. With root "/srv/web"
    // and {"docs", "a.htm"}, it runs lstat on "/srv/web/docs", then on the whole candidate, where
    // end is -1.
    for (qsizetype end = candidate.indexOf('/', m_rootPath.size() + 1);; end = candidate.indexOf('/', end + 1)) {
        struct stat st;
        // A missing component means there is no item, so the result is none.
        if (::lstat((end < 0 ? candidate : candidate.left(end)).constData(), &st) != 0)
            return std::nullopt;
        if (S_ISLNK(st.st_mode))
            return resolvedInside(candidate);
        if (end < 0)
            return candidate;
    }
}

std::optional<QByteArray> DiskWeb::resolvedInside(const QByteArray& candidate) const
{
    char buffer[PATH_MAX];
    // realpath fails on a missing target or a link loop; the buffer holds PATH_MAX bytes.
    if (!::realpath(candidate.constData(), buffer))
        return std::nullopt;
    QByteArray real(buffer);
    if (!contains(real))
        return std::nullopt;
    return real;
}

int DiskWeb::openInside(const WebPath& path) const
{
    if (path.empty()) {
        // The root is a folder and cannot be opened as a file.
        errno = EISDIR;
        return -1;
    }
    // O_PATH opens the root only as the anchor that openat2 resolves beneath.
    const int root = ::open(m_rootPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return -1;
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC;
    // BENEATH refuses every step out of the root, ".." and links included; an absolute link
    // fails too (EXDEV), and the caller's realpath road then judges it.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const int fd = int(::syscall(SYS_openat2, root, joined(path).constData(), &how, sizeof how));
    // close may overwrite errno, so the error from openat2 is saved and put back for the caller.
    // The caller owns the returned descriptor.
    const int error = errno;
    ::close(root);
    errno = error;
    return fd;
}

bool DiskWeb::contains(const QByteArray& realPath) const
{
    // The "/" check keeps a sibling such as "/srv/webx/a" from passing for root "/srv/web".
    return realPath == m_rootPath || (realPath.startsWith(m_rootPath) && realPath.size() > m_rootPath.size() &&
                                      realPath[m_rootPath.size()] == '/');
}

ComPtr<DiskFile> DiskWeb::fileAt(const WebPath& path)
{
    // The new file keeps a pointer to this web.
    return DiskFile::create(ComPtr<DiskWeb>(this), path);
}

ComPtr<DiskFolder> DiskWeb::folderAt(const WebPath& path)
{
    return DiskFolder::create(ComPtr<DiskWeb>(this), path);
}

com::DispId DiskWeb::GetIDOfName(const QString& name)
{
    return table().idOf(name);
}

Variant DiskWeb::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

}  // namespace host

/*
 * A folder of a web, addressed by its WebPath in a DiskWeb. list reads the directory at the real
 * path the web gives and sorts files and folders apart. Files and Folders turn those names into
 * objects through the web's fileAt and folderAt. Both read the directory again on every call. The
 * dispatch table hands them to scripts as DispatchLists of name and object pairs.
 */
#include "DiskFolder.h"

#include "DiskFile.h"
#include "DispatchList.h"

#include "com/DispatchTable.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

namespace {

template <class Item>
ComPtr<DispatchList> listOf(const std::vector<ComPtr<Item>>& items)
{
    std::vector<DispatchList::Entry> entries;
    entries.reserve(items.size());
    for (const ComPtr<Item>& item : items)
        entries.push_back({item->Name(), ComPtr<com::IDispatch>(item)});
    return DispatchList::create(std::move(entries));
}

const DispatchTable<DiskFolder>& table()
{
    using T = DispatchTable<DiskFolder>;
    static const T t{
        {1, "Files", T::Get,
         [](DiskFolder& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(listOf(f.Files())); }},
        {2, "Folders", T::Get,
         [](DiskFolder& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(listOf(f.Folders())); }},
        {3, "Url", T::Get, [](DiskFolder& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(f.Url()); }},
        {4, "Name", T::Get, [](DiskFolder& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(f.Name()); }},
        {5, "IsExcluded", T::Get,
         [](DiskFolder& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(f.IsExcluded()); }},
    };
    return t;
}

}  // namespace

DiskFolder::DiskFolder(ComPtr<DiskWeb> web, WebPath path) : m_web(std::move(web)), m_path(std::move(path)) {}

ComPtr<DiskFolder> DiskFolder::create(ComPtr<DiskWeb> web, WebPath path)
{
    return ComPtr<DiskFolder>(new DiskFolder(std::move(web), std::move(path)));
}

DiskFolder::Listing DiskFolder::list() const
{
    const std::optional<QByteArray> real = m_web->realPathOf(m_path);
    // An empty result from realPathOf means the folder is gone or resolves outside the web.
    if (!real)
        throw com::Error(com::STG_E_FILENOTFOUND,
                         QStringLiteral("The folder %1 cannot be read: it does not exist or lies outside the web").arg(m_web->urlOf(m_path)));
    DIR* dir = ::opendir(real->constData());
    if (!dir)
        throw com::Error(com::STG_E_ACCESSDENIED,
                         QStringLiteral("The folder %1 cannot be read: %2").arg(m_web->urlOf(m_path), QString::fromLocal8Bit(std::strerror(errno))));
    Listing listing;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // Skips every dot-name: "." and "..", hidden files, and the ".~" temporaries of
        // AtomicFileWriter.
        if (name.startsWith('.'))
            continue;
        // Most file systems say the kind of each entry; only links and the rest need a stat.
        if (entry->d_type == DT_REG) {
            listing.files.push_back(name);
            continue;
        }
        if (entry->d_type == DT_DIR) {
            listing.folders.push_back(name);
            continue;
        }
        // Entries whose kind the file system does not give (DT_UNKNOWN), and links, need an lstat;
        // an entry that vanished meanwhile is skipped.
        const QByteArray child = *real + '/' + name;
        struct stat st;
        if (::lstat(child.constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            // A link is part of the web only when what it points to is.
            char buffer[PATH_MAX];
            // A link is kept only when its target resolves inside the web and can be stat'ed; st
            // then describes the target, so a link to a folder is listed with the folders, under
            // the link's own name.
            if (!::realpath(child.constData(), buffer) || !m_web->contains(QByteArray(buffer)) || ::stat(buffer, &st) != 0)
                continue;
        }
        // Sockets, pipes and devices fall through and are not listed.
        if (S_ISDIR(st.st_mode))
            listing.folders.push_back(name);
        else if (S_ISREG(st.st_mode))
            listing.files.push_back(name);
    }
    ::closedir(dir);
    // Sorts bytewise, so "B.htm" comes before "a.htm".
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

std::vector<ComPtr<HostFile>> DiskFolder::Files()
{
    std::vector<ComPtr<HostFile>> files;
    for (const QByteArray& name : list().files) {
        // Copies the folder's path, then adds the child's name.
        WebPath path = m_path;
        path.push_back(name);
        files.push_back(m_web->fileAt(path));
    }
    return files;
}

std::vector<ComPtr<HostFolder>> DiskFolder::Folders()
{
    std::vector<ComPtr<HostFolder>> folders;
    for (const QByteArray& name : list().folders) {
        WebPath path = m_path;
        path.push_back(name);
        folders.push_back(m_web->folderAt(path));
    }
    return folders;
}

QString DiskFolder::Url()
{
    return m_web->urlOf(m_path);
}

QString DiskFolder::Name()
{
    const QString url = Url();
    // The last URL segment: "/web/docs" gives "docs"; a URL with no slash is returned whole.
    return url.mid(url.lastIndexOf(u'/') + 1);
}

bool DiskFolder::IsExcluded()
{
    // The root is never excluded; only the folder's own last segment is checked, so "_private" is
    // excluded, but a folder inside it is not.
    return !m_path.empty() && m_path.back().startsWith('_');
}

com::DispId DiskFolder::GetIDOfName(const QString& name)
{
    return table().idOf(name);
}

Variant DiskFolder::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

}  // namespace host

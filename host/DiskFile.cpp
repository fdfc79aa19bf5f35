/*
 * A file of a web, addressed by its WebPath within a DiskWeb; its URL is fixed when it is built.
 * C++ callers use its methods directly, and late-bound callers reach them through a dispatch
 * table. Reading first asks the web for a descriptor opened inside it; failing that, it goes
 * through realPath, which checks that the file lies inside the web. readFrom then reads to end of
 * file and closes the descriptor. Title parses the page's bytes, and OpenPage passes the file to
 * the web's application.
 */
#include "DiskFile.h"

#include "UrlRules.h"
#include "WebApplication.h"

#include "com/DispatchTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "PageTitle.h"

#include <optional>

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

namespace {

const DispatchTable<DiskFile>& table()
{
    using T = DispatchTable<DiskFile>;
    static const T t{
        {1, "Extension", T::Get,
         [](DiskFile& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(f.Extension()); }},
        {2, "Name", T::Get, [](DiskFile& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(f.Name()); }},
        {3, "Url", T::Get, [](DiskFile& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(f.Url()); }},
        {4, "Title", T::Get, [](DiskFile& f, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(f.Title()); }},
        {5, "OpenPage", T::Method,
         [](DiskFile& f, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 0, 1);
             // An absent or empty argument opens the normal view; any other value is converted
             // with toInt32.
             return Variant(f.OpenPage(a.empty() || a[0].deref().isEmpty() ? PageViewNormal : a[0].toInt32()));
         }},
    };
    return t;
}

}  // namespace

DiskFile::DiskFile(ComPtr<DiskWeb> web, WebPath path) : m_web(std::move(web)), m_path(std::move(path))
{
    // The URL is computed once here; Url() returns this stored value.
    m_url = m_web->urlOf(m_path);
}

ComPtr<DiskFile> DiskFile::create(ComPtr<DiskWeb> web, WebPath path)
{
    return ComPtr<DiskFile>(new DiskFile(std::move(web), std::move(path)));
}

QString DiskFile::Extension()
{
    const QString name = QString::fromUtf8(m_path.back());
    // Takes the text after the last dot of the last segment: "a.tar.gz" gives "gz", "README" gives
    // an empty string.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString DiskFile::Name()
{
    // Escaped as in the URL, unlike Extension, which returns the raw characters.
    return UrlRules::encodeSegment(m_path.back());
}

bool DiskFile::isPage() const
{
    // Extension is a non-const override, hence the const_cast; lowering the case makes "INDEX.HTM"
    // a page too.
    const QString ext = const_cast<DiskFile*>(this)->Extension().toLower();
    return ext == u"htm" || ext == u"html" || ext == u"asp" || ext == u"aspx";
}

QString DiskFile::Title()
{
    if (!isPage())
        return Name();
    // Only com::Error from reading is caught; any other exception leaves Title.
    try {
        const QString title = pageTitleOf(readBytes());
        if (!title.isEmpty())
            return title;
    } catch (const com::Error&) {
        // An unreadable page shows its name; opening it reports the cause.
    }
    return Name();
}

QByteArray DiskFile::realPath() const
{
    const std::optional<QByteArray> real = m_web->realPathOf(m_path);
    if (!real)
        throw com::Error(com::STG_E_FILENOTFOUND,
                         QStringLiteral("The page %1 cannot be found: it no longer exists or lies outside the web").arg(m_url));
    return *real;
}

QByteArray DiskFile::readBytes() const
{
    const int fd = m_web->openInside(m_path);
    // A negative descriptor falls back to realPath, which throws STG_E_FILENOTFOUND when the file
    // is gone or lies outside the web.
    if (fd < 0)
        return readBytesAt(realPath());
    return readFrom(fd);
}

QByteArray DiskFile::readBytesAt(const QByteArray& real) const
{
    const int fd = ::open(real.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw readFailure(errno);
    return readFrom(fd);
}

com::Error DiskFile::readFailure(int error) const
{
    // EACCES maps to STG_E_ACCESSDENIED; any other errno maps to E_FAIL, with strerror's text in
    // the message.
    return com::Error(error == EACCES ? com::STG_E_ACCESSDENIED : com::E_FAIL,
                      QStringLiteral("The page %1 cannot be read: %2").arg(m_url, QString::fromLocal8Bit(std::strerror(error))));
}

QByteArray DiskFile::readFrom(int fd) const
{
    const auto fail = [this](int error) { return readFailure(error); };
    // Read straight into a buffer of the file's size; a file that grows meanwhile still reads whole.
    struct stat st;
    // One byte more than the size lets the final read that returns 0 find room without a resize: a
    // 1000-byte file gets 1001 bytes, read 1000, then 0. An empty file, or one fstat cannot
    // describe, starts at 65536.
    qsizetype capacity = ::fstat(fd, &st) == 0 && st.st_size > 0 ? qsizetype(st.st_size) + 1 : 65536;
    QByteArray bytes(capacity, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        // A full buffer doubles before the next read.
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw fail(error);
        }
        if (n == 0)
            break;
        size += n;
    }
    ::close(fd);
    // Drops the unused tail of the buffer.
    bytes.truncate(size);
    return bytes;
}

ComPtr<HostPageWindow> DiskFile::OpenPage(int view)
{
    WebApplication* app = m_web->application();
    // The web has no application once it is closed.
    if (!app)
        throw com::Error(com::E_FAIL, QStringLiteral("The page %1 cannot be opened: its web is closed").arg(m_url));
    // Passes a new reference to this file to the application.
    return app->openPage(ComPtr<DiskFile>(this));
}

com::DispId DiskFile::GetIDOfName(const QString& name)
{
    return table().idOf(name);
}

Variant DiskFile::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

}  // namespace host

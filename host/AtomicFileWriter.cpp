#include "AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

}  // namespace

std::optional<QString> AtomicFileWriter::replace(const QByteArray& path, const QByteArray& bytes)
{
    struct stat original;
    if (::stat(path.constData(), &original) != 0)
        return causeOf(errno);

    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : path.left(slash);
    QByteArray temp = folder + "/.~" + path.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return causeOf(errno);

    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.constData());
        return causeOf(error);
    };
    if (!writeAll(fd, bytes))
        return abandon(errno);
    // Keeping the owner needs privileges we may not have; the mode is what matters to the user.
    // The owner goes first: changing it clears set-id bits that the mode then puts back.
    if (original.st_uid != ::geteuid() || original.st_gid != ::getegid())
        (void)::fchown(fd, original.st_uid, original.st_gid);
    if (::fchmod(fd, original.st_mode & 07777) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return causeOf(error);
    }
    if (::rename(temp.constData(), path.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return causeOf(error);
    }
    return std::nullopt;
}

void AtomicFileWriter::flushFileSystemOf(const QByteArray& path)
{
    // The pages are saved already; a flush that cannot run leaves them to the kernel's own
    // write-back, so there is nothing to report.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

}  // namespace host

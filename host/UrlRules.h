#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace host {

// The host's URL arithmetic. Every URL the host hands out is in one canonical form, so that URLs
// can be compared as plain strings and written into an attribute as they are:
//   - scheme and host in lower case, "file://localhost/" written "file:///";
//   - in the path only unreserved characters (A-Z a-z 0-9 - . _ ~), "/" and %XX escapes with
//     upper-case hex; every other byte, UTF-8 of non-ASCII text included, is %XX;
//   - escapes of unreserved characters decoded (%7e is ~), dot segments removed;
//   - query and fragment keep the RFC 3986 delimiters except "&" and "'", which are escaped too.
// URLs given to the host may use "\" for "/" and may carry leading or trailing blanks.
class UrlRules {
public:
    struct Parts {
        QString scheme;  // lower case; empty for a relative reference
        bool hasAuthority = false;
        QString authority;
        QString path;
        bool hasQuery = false;
        QString query;
        bool hasFragment = false;
        QString fragment;

        QString toString() const;
    };

    // RFC 3986 appendix B, after turning "\" into "/" and trimming; encoding normalized.
    static Parts split(const QString& url);
    static bool isAbsolute(const QString& url);

    // The canonical form of an absolute URL.
    static QString canonical(const QString& absoluteUrl);
    // RFC 3986 section 5.2: reference read against the absolute base. The result is canonical.
    static QString resolve(const QString& base, const QString& reference);
    // The shortest reference that resolve(folder of base, result) turns back into target: base's
    // folder is base up to its last "/". Parent folders are reached with "../", never with a
    // path from the server root. A target on another scheme or host comes back absolute.
    static QString relative(const QString& base, const QString& target);

    // One path segment for a name on disk (its bytes as the file system holds them).
    static QString encodeSegment(const QByteArray& name);
    // The bytes a canonical segment stands for; none for a segment that cannot name an item of
    // a folder: empty, "." or "..", or holding "/" or NUL once decoded.
    static std::optional<QByteArray> decodeSegment(const QString& segment);

    // file:///... of an absolute path on disk, and back (none for other URLs or other hosts).
    static QString fileUrlOfPath(const QByteArray& absolutePath);
    static std::optional<QByteArray> pathOfFileUrl(const QString& url);

    static QString removeDotSegments(const QString& path);
};

}  // namespace host

/*
 * Handles URL strings as text. split breaks a URL into scheme, authority, path, query and
 * fragment, each percent-escaped into one canonical form, and Parts::toString joins them back.
 * canonical and resolve build on split with dot-segment removal and the finish step, and relative
 * inverts resolve for two URLs that share scheme and authority. The segment and file-URL functions
 * convert between byte file paths and file URLs one segment at a time. The has flags in Parts keep
 * an empty query or fragment apart from a missing one.
 */
#include "UrlRules.h"

#include <QStringList>

#include <cstring>

namespace host {

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Example: a space (0x20) becomes "%20"; the hex digits are always upper case.
void appendEscape(QByteArray& out, unsigned char c)
{
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 15];
}

// One component in canonical form: escapes of unreserved characters decoded, other escapes kept
// with upper-case hex, a stray "%" escaped, and every byte that is neither unreserved nor in
// `keep` escaped. Working on UTF-8 bytes escapes non-ASCII text as browsers do.
QString normalizeComponent(const QString& text, const char* keep)
{
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size() + 8);
    for (qsizetype i = 0; i < in.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == '%') {
            // A "%" needs two hex digits after it; otherwise it is escaped itself. Example: a
            // trailing "%4" becomes "%254".
            const int hi = i + 2 < in.size() ? hexValue(in[i + 1]) : -1;
            const int lo = hi >= 0 ? hexValue(in[i + 2]) : -1;
            if (lo < 0) {
                appendEscape(out, '%');
                continue;
            }
            // Example: "%7e" decodes to "~", which is unreserved, while "%2f" stays escaped as
            // "%2F".
            const unsigned char decoded = static_cast<unsigned char>(hi * 16 + lo);
            if (isUnreserved(decoded))
                out += char(decoded);
            else
                appendEscape(out, decoded);
            i += 2;
        } else if (isUnreserved(c) || (c < 0x80 && c != 0 && std::strchr(keep, char(c)))) {
            out += char(c);
        } else {
            appendEscape(out, c);
        }
    }
    return QString::fromLatin1(out);
}

constexpr const char* PathKeep = "/";
// The query and fragment delimiters of RFC 3986 less "&" and "'", which would need care in an
// attribute.
constexpr const char* QueryKeep = "/?:@!$()*+,;=";
constexpr const char* AuthorityKeep = ":@[]!$()*+,;=";

bool startsWithScheme(const QString& s, qsizetype& colon)
{
    if (s.isEmpty() || !(s[0].isLetter() && s[0].unicode() < 0x80))
        return false;
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u':') {
            colon = i;
            return true;
        }
        if (!(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.')))
            return false;
    }
    return false;
}

// After resolution: "file://localhost/" is "file:///", and a URL with a host has at least "/".
void finish(UrlRules::Parts& p)
{
    if (p.scheme == u"file" && p.hasAuthority && p.authority == u"localhost")
        p.authority.clear();
    if (p.hasAuthority && p.path.isEmpty())
        p.path = QStringLiteral("/");
}

}  // namespace

QString UrlRules::Parts::toString() const
{
    QString s;
    // The has flags let a URL ending in "?" or "#" keep that mark even though the part is empty.
    if (!scheme.isEmpty())
        s += scheme + u':';
    if (hasAuthority)
        s += QStringLiteral("//") + authority;
    s += path;
    if (hasQuery)
        s += u'?' + query;
    if (hasFragment)
        s += u'#' + fragment;
    return s;
}

UrlRules::Parts UrlRules::split(const QString& url)
{
    QString s = url.trimmed();
    // Backslashes count as slashes, so a leading pair of backslashes starts an authority just like
    // "//".
    s.replace(u'\\', u'/');
    Parts p;
    qsizetype colon = -1;
    qsizetype pos = 0;
    if (startsWithScheme(s, colon)) {
        p.scheme = s.left(colon).toLower();
        pos = colon + 1;
    }
    // The authority runs to the first "/", "?" or "#" and is lower-cased after escaping.
    if (s.mid(pos, 2) == u"//") {
        pos += 2;
        qsizetype end = pos;
        while (end < s.size() && s[end] != u'/' && s[end] != u'?' && s[end] != u'#')
            ++end;
        p.hasAuthority = true;
        p.authority = normalizeComponent(s.mid(pos, end - pos), AuthorityKeep).toLower();
        pos = end;
    }
    qsizetype end = pos;
    while (end < s.size() && s[end] != u'?' && s[end] != u'#')
        ++end;
    p.path = normalizeComponent(s.mid(pos, end - pos), PathKeep);
    pos = end;
    if (pos < s.size() && s[pos] == u'?') {
        end = s.indexOf(u'#', pos);
        if (end < 0)
            end = s.size();
        p.hasQuery = true;
        p.query = normalizeComponent(s.mid(pos + 1, end - pos - 1), QueryKeep);
        pos = end;
    }
    if (pos < s.size() && s[pos] == u'#') {
        p.hasFragment = true;
        p.fragment = normalizeComponent(s.mid(pos + 1), QueryKeep);
    }
    return p;
}

bool UrlRules::isAbsolute(const QString& url)
{
    return !split(url).scheme.isEmpty();
}

QString UrlRules::removeDotSegments(const QString& path)
{
    // RFC 3986 section 5.2.4, on whole segments.
    QStringList out;
    const QStringList in = path.split(u'/');
    const bool absolute = path.startsWith(u'/');
    // Example: "/a/b/../c/./d" gives "/a/c/d". A final "." or ".." leaves a trailing slash, so
    // "/a/b/.." gives "/a/", and ".." above the root is dropped.
    for (qsizetype i = absolute ? 1 : 0; i < in.size(); ++i) {
        const QString& seg = in[i];
        const bool last = i == in.size() - 1;
        if (seg == u".") {
            if (last)
                out.append(QString());
        } else if (seg == u"..") {
            if (!out.isEmpty())
                out.removeLast();
            if (last)
                out.append(QString());
        } else {
            out.append(seg);
        }
    }
    QString result = out.join(u'/');
    if (absolute)
        result.prepend(u'/');
    return result;
}

QString UrlRules::canonical(const QString& absoluteUrl)
{
    Parts p = split(absoluteUrl);
    p.path = removeDotSegments(p.path);
    finish(p);
    return p.toString();
}

QString UrlRules::resolve(const QString& base, const QString& reference)
{
    const Parts b = split(base);
    const Parts r = split(reference);
    Parts t;
    // A reference with its own scheme is taken whole, with only its dot segments removed.
    if (!r.scheme.isEmpty()) {
        t = r;
        t.path = removeDotSegments(r.path);
    } else {
        if (r.hasAuthority) {
            t.hasAuthority = true;
            t.authority = r.authority;
            t.path = removeDotSegments(r.path);
            t.hasQuery = r.hasQuery;
            t.query = r.query;
        } else {
            t.hasAuthority = b.hasAuthority;
            t.authority = b.authority;
            if (r.path.isEmpty()) {
                t.path = b.path;
                t.hasQuery = r.hasQuery || b.hasQuery;
                t.query = r.hasQuery ? r.query : b.query;
            } else {
                if (r.path.startsWith(u'/')) {
                    t.path = removeDotSegments(r.path);
                } else if (b.hasAuthority && b.path.isEmpty()) {
                    t.path = removeDotSegments(u'/' + r.path);
                } else {
                    // The reference replaces the base's last segment. Example: base path "/a/b"
                    // with "c/d" gives "/a/c/d".
                    t.path = removeDotSegments(b.path.left(b.path.lastIndexOf(u'/') + 1) + r.path);
                }
                t.hasQuery = r.hasQuery;
                t.query = r.query;
            }
        }
        t.scheme = b.scheme;
    }
    // The fragment always comes from the reference, never from the base.
    t.hasFragment = r.hasFragment;
    t.fragment = r.fragment;
    finish(t);
    return t.toString();
}

QString UrlRules::relative(const QString& base, const QString& target)
{
    const Parts b = split(canonical(base));
    const Parts t = split(resolve(b.toString(), target));
    // A different scheme or host, or a path not starting at the root, has no relative form, so the
    // resolved absolute URL is returned.
    if (t.scheme != b.scheme || t.hasAuthority != b.hasAuthority || t.authority != b.authority || !b.path.startsWith(u'/') ||
        !t.path.startsWith(u'/'))
        return t.toString();

    QStringList baseDirs = b.path.split(u'/');
    baseDirs.removeLast();  // the page's own name (or "" for a folder URL ending in "/")
    QStringList targetDirs = t.path.split(u'/');
    const QString targetLast = targetDirs.takeLast();

    // Example: base "/a/b/page.html" and target "/a/c/x.html" share "" and "a"; one "../" climbs
    // out of b, giving "../c/x.html".
    qsizetype common = 0;
    while (common < baseDirs.size() && common < targetDirs.size() && baseDirs[common] == targetDirs[common])
        ++common;

    QString ref;
    for (qsizetype i = common; i < baseDirs.size(); ++i)
        ref += u"../";
    for (qsizetype i = common; i < targetDirs.size(); ++i)
        ref += targetDirs[i] + u'/';
    ref += targetLast;
    // An empty reference, one that would read as a path from the root, and one whose first
    // segment would read as a scheme all need a leading "./".
    const qsizetype firstSlash = ref.indexOf(u'/');
    const QString firstSegment = firstSlash < 0 ? ref : ref.left(firstSlash);
    // Example: a target equal to the base's folder "/a/" yields an empty reference, which becomes
    // "./".
    if (ref.isEmpty() || ref.startsWith(u'/') || firstSegment.contains(u':'))
        ref.prepend(u"./");
    if (t.hasQuery)
        ref += u'?' + t.query;
    if (t.hasFragment)
        ref += u'#' + t.fragment;
    return ref;
}

QString UrlRules::encodeSegment(const QByteArray& name)
{
    QByteArray out;
    out.reserve(name.size());
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Everything not unreserved is escaped, "/" included, so a name stays one segment.
        // Example: "a b" gives "a%20b".
        if (isUnreserved(c))
            out += ch;
        else
            appendEscape(out, c);
    }
    return QString::fromLatin1(out);
}

std::optional<QByteArray> UrlRules::decodeSegment(const QString& segment)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(segment.toLatin1());
    // Names that are empty, "." or "..", or that contain "/" or NUL, cannot name one entry in a
    // folder, so they are refused.
    if (bytes.isEmpty() || bytes == "." || bytes == ".." || bytes.contains('/') || bytes.contains('\0'))
        return std::nullopt;
    return bytes;
}

QString UrlRules::fileUrlOfPath(const QByteArray& absolutePath)
{
    QString url = QStringLiteral("file://");
    for (const QByteArray& seg : absolutePath.split('/')) {
        if (seg.isEmpty())
            continue;
        url += u'/' + encodeSegment(seg);
    }
    if (url.size() == 7)
        url += u'/';
    return url;
}

std::optional<QByteArray> UrlRules::pathOfFileUrl(const QString& url)
{
    // canonical first removes dot segments and turns "localhost" into an empty host; any other
    // host is refused.
    const Parts p = split(canonical(url));
    if (p.scheme != u"file" || !p.authority.isEmpty() || !p.path.startsWith(u'/'))
        return std::nullopt;
    QByteArray path;
    for (const QString& seg : p.path.split(u'/', Qt::SkipEmptyParts)) {
        const QByteArray bytes = QByteArray::fromPercentEncoding(seg.toLatin1());
        if (bytes.contains('/') || bytes.contains('\0'))
            return std::nullopt;
        path += '/' + bytes;
    }
    return path.isEmpty() ? QByteArray("/") : path;
}

}  // namespace host

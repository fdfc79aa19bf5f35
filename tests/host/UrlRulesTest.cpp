/*
 * Tests the host's URL rules with tables of cases: resolving a reference against a base, the
 * canonical form of the result, encoding and decoding single path segments, the shortest relative
 * reference between two URLs, and turning local paths into file URLs and back. The resolution
 * table is used twice: once for exact results and once to check that canonical() leaves each
 * result unchanged. A cross product of pages and targets checks that relative() and resolve() undo
 * each other.
 */
#include "UrlRules.h"

#include <gtest/gtest.h>

using host::UrlRules;

namespace {

struct ResolveCase {
    const char* base;
    const char* reference;
    const char* expected;
};

// RFC 3986 section 5.4 (those without ";", which the host escapes in paths), then the host's own.
const ResolveCase resolveCases[] = {
    {"http://a/b/c/d?q", "g", "http://a/b/c/g"},
    {"http://a/b/c/d?q", "./g", "http://a/b/c/g"},
    {"http://a/b/c/d?q", "g/", "http://a/b/c/g/"},
    {"http://a/b/c/d?q", "/g", "http://a/g"},
    {"http://a/b/c/d?q", "//g", "http://g/"},
    {"http://a/b/c/d?q", "?y", "http://a/b/c/d?y"},
    {"http://a/b/c/d?q", "g?y", "http://a/b/c/g?y"},
    {"http://a/b/c/d?q", "#s", "http://a/b/c/d?q#s"},
    {"http://a/b/c/d?q", "g#s", "http://a/b/c/g#s"},
    {"http://a/b/c/d?q", "", "http://a/b/c/d?q"},
    {"http://a/b/c/d?q", ".", "http://a/b/c/"},
    {"http://a/b/c/d?q", "./", "http://a/b/c/"},
    {"http://a/b/c/d?q", "..", "http://a/b/"},
    {"http://a/b/c/d?q", "../g", "http://a/b/g"},
    {"http://a/b/c/d?q", "../..", "http://a/"},
    {"http://a/b/c/d?q", "../../g", "http://a/g"},
    {"http://a/b/c/d?q", "../../../g", "http://a/g"},
    {"http://a/b/c/d?q", "../../../../g", "http://a/g"},
    {"http://a/b/c/d?q", "/./g", "http://a/g"},
    {"http://a/b/c/d?q", "/../g", "http://a/g"},
    {"http://a/b/c/d?q", "g.", "http://a/b/c/g."},
    {"http://a/b/c/d?q", ".g", "http://a/b/c/.g"},
    {"http://a/b/c/d?q", "g..", "http://a/b/c/g.."},
    {"http://a/b/c/d?q", "..g", "http://a/b/c/..g"},
    {"http://a/b/c/d?q", "./../g", "http://a/b/g"},
    {"http://a/b/c/d?q", "./g/.", "http://a/b/c/g/"},
    {"http://a/b/c/d?q", "g/./h", "http://a/b/c/g/h"},
    {"http://a/b/c/d?q", "g/../h", "http://a/b/c/h"},
    {"http://a/b/c/d?q", "http:g", "http:g"},
    // Webs on disk.
    {"file:///w/docs/", "a.htm", "file:///w/docs/a.htm"},
    {"file:///w/docs/", "../js/menu.js", "file:///w/js/menu.js"},
    {"file:///w/docs/", "..\\js\\menu.js", "file:///w/js/menu.js"},
    {"file:///w/docs/", "\\js\\menu.js", "file:///js/menu.js"},
    {"file:///w/docs/", "../../../../x.js", "file:///x.js"},
    {"file:///w/docs/", "", "file:///w/docs/"},
    {"file:///w/docs/", "  a.htm\t", "file:///w/docs/a.htm"},
    {"file://localhost/w/", "a.htm", "file:///w/a.htm"},
    {"file:///w/", "My Page.htm", "file:///w/My%20Page.htm"},
    {"file:///w/", "a\"b'c<d>e&f.htm", "file:///w/a%22b%27c%3Cd%3Ee%26f.htm"},
    {"file:///w/", "caf\xc3\xa9.htm", "file:///w/caf%C3%A9.htm"},
    {"file:///w/", "100%.htm", "file:///w/100%25.htm"},
    {"file:///w/", "a%zzb", "file:///w/a%25zzb"},
    {"file:///w/", "%7euser/%41.htm", "file:///w/~user/A.htm"},
    {"file:///w/", "a%2fb", "file:///w/a%2Fb"},
    {"file:///w/docs/", "%2e%2e/%2E%2E/x", "file:///x"},
    {"file:///w/", "a(1)+b,c;d=e.js", "file:///w/a%281%29%2Bb%2Cc%3Bd%3De.js"},
    {"file:///w/", "x.js?v=1&b='2'#top", "file:///w/x.js?v=1%26b=%272%27#top"},
    {"file:///w/", "HTTP://Example.COM/a b", "http://example.com/a%20b"},
    {"file:///w/", "http://example.com", "http://example.com/"},
    {"http://example.com/site/docs/", "../js/m.js", "http://example.com/site/js/m.js"},
    {"http://example.com/site/", "//cdn.example.org/x.js", "http://cdn.example.org/x.js"},
    {"http://example.com/site/", "\\\\cdn.example.org\\x.js", "http://cdn.example.org/x.js"},
};

TEST(UrlRulesTest, ResolvesReferencesAndGivesCanonicalUrls)
{
    for (const ResolveCase& c : resolveCases)
        EXPECT_EQ(UrlRules::resolve(QString::fromUtf8(c.base), QString::fromUtf8(c.reference)), QString::fromUtf8(c.expected))
            << "base " << c.base << " reference " << c.reference;
}

TEST(UrlRulesTest, CanonicalFormIsStable)
{
    for (const ResolveCase& c : resolveCases) {
        const QString once = UrlRules::resolve(QString::fromUtf8(c.base), QString::fromUtf8(c.reference));
        EXPECT_EQ(UrlRules::canonical(once), once) << c.expected;
    }
}

TEST(UrlRulesTest, HandedOutUrlsAreSafeInAnAttribute)
{
    // Each name contains something special in an HTML attribute or a URL: quotes, angle brackets,
    // ampersand, percent, space, tab, "#", "?" or bytes outside ASCII.
    const char* awkward[] = {"a b", "\"q\"", "'s'", "<tag>", "a&b", "50%", "caf\xc3\xa9", "tab\there", "x#y", "x?y"};
    for (const char* name : awkward) {
        const QString segment = UrlRules::encodeSegment(QByteArray(name));
        // Every output character must be a letter, a digit or one of "-._~%", so none of the
        // awkward characters is left unescaped.
        for (QChar c : segment)
            EXPECT_TRUE(c.isLetterOrNumber() || QStringLiteral("-._~%").contains(c)) << name << " gives " << segment.toStdString();
        // Decoding must return exactly the original bytes, so the encoding loses nothing.
        EXPECT_EQ(UrlRules::decodeSegment(segment), QByteArray(name)) << name;
    }
}

struct SegmentCase {
    const char* segment;
    bool names;
};

TEST(UrlRulesTest, SegmentsThatCannotNameAnItemOfAFolder)
{
    const SegmentCase cases[] = {
        {"a.htm", true}, {"My%20Page.htm", true}, {"..a", true}, {"a%5Cb", true},  // a backslash is a name byte on disk
        {"", false},     {".", false},            {"..", false}, {"%2E%2E", false}, {"a%2Fb", false}, {"a%00b", false},
    };
    // decodeSegment gives no value for a segment that cannot name a folder entry: empty, "." and
    // "..", also when the dots are percent-encoded, and segments that decode to a slash or a NUL
    // byte. "..a" and an encoded backslash are ordinary names.
    for (const SegmentCase& c : cases)
        EXPECT_EQ(UrlRules::decodeSegment(QString::fromLatin1(c.segment)).has_value(), c.names) << c.segment;
}

struct RelativeCase {
    const char* base;
    const char* target;
    const char* expected;
};

const RelativeCase relativeCases[] = {
    {"file:///w/index.htm", "file:///w/js/menu.js", "js/menu.js"},
    {"file:///w/docs/a.htm", "file:///w/js/menu.js", "../js/menu.js"},
    {"file:///w/docs/api/b.htm", "file:///w/js/menu.js", "../../js/menu.js"},
    {"file:///w/docs/a.htm", "file:///w/docs/a.htm", "a.htm"},
    {"file:///w/docs/a.htm", "file:///w/docs/api/b.htm", "api/b.htm"},
    {"file:///w/docs/a.htm", "file:///w/docs/", "./"},
    {"file:///w/docs/a.htm", "file:///w/", "../"},
    {"file:///w/docs/a.htm", "file:///w/docs", "../docs"},
    {"file:///w/docs/a.htm", "file:///w/js/x.js?v=1#f", "../js/x.js?v=1#f"},
    {"file:///w/docs/a.htm", "file:///w/docs/?q", "./?q"},
    {"file:///w/docs/a.htm", "file:///w/docs//x.js", ".//x.js"},
    {"file:///w/a.htm", "file:///w/c:d.js", "c%3Ad.js"},
    {"file:///w/My Web/docs/a.htm", "file:///w/My%20Web/js/m.js", "../js/m.js"},
    {"file:\\\\\\w\\docs\\a.htm", "file:///w/js/menu.js", "../js/menu.js"},
    {"file:///w/docs/a.htm", "../js/m.js", "../js/m.js"},
    {"file:///w/docs/a.htm", "..\\js\\m.js", "../js/m.js"},
    {"http://example.com/site/docs/a.htm", "http://EXAMPLE.com/site/js/m.js", "../js/m.js"},
    // Another scheme or host: the absolute URL.
    {"file:///w/a.htm", "http://example.com/x.js", "http://example.com/x.js"},
    {"http://example.com/site/a.htm", "http://other.example.com/site/x.js", "http://other.example.com/site/x.js"},
    {"http://example.com/site/a.htm", "https://example.com/site/x.js", "https://example.com/site/x.js"},
    {"http://example.com:8080/site/a.htm", "http://example.com/site/x.js", "http://example.com/site/x.js"},
};

TEST(UrlRulesTest, RelativeReferencesAreShortestFromThePagesFolder)
{
    for (const RelativeCase& c : relativeCases)
        EXPECT_EQ(UrlRules::relative(QString::fromUtf8(c.base), QString::fromUtf8(c.target)), QString::fromUtf8(c.expected))
            << "base " << c.base << " target " << c.target;
}

// What the engine relies on: a link written from MakeRelativeUrl is read back to the same URL
// against the page's folder.
TEST(UrlRulesTest, RelativeReferenceResolvesBackToTheTarget)
{
    const char* pages[] = {"file:///w/index.htm", "file:///w/docs/a.htm", "file:///w/docs/api/b%20c.htm", "file:///w/x%3Ay/p.htm",
                           "http://example.com/site/a.htm", "http://example.com/site/docs/api/"};
    const char* targets[] = {"file:///w/js/menu.js",   "file:///w/docs/a.htm",         "file:///w/docs/api/",
                             "file:///w/",             "file:///other/x.js",           "file:///w/docs/api/b%20c.htm",
                             "file:///w/a%3Ab.js",     "file:///w/js/m.js?v=2#top",    "file:///w/a%2Fb.js",
                             "http://example.com/site/js/m.js", "http://example.com/x.js", "http://example.com/site/"};
    for (const char* page : pages) {
        const QString folder = UrlRules::resolve(QString::fromUtf8(page), QStringLiteral("."));
        for (const char* target : targets) {
            const QString relative = UrlRules::relative(QString::fromUtf8(page), QString::fromUtf8(target));
            // Each reference made from the page must resolve against that folder to exactly the
            // target, including targets outside the web's folder, on another host, or with a query
            // and a fragment.
            EXPECT_EQ(UrlRules::resolve(folder, relative), QString::fromUtf8(target))
                << "page " << page << " target " << target << " relative " << relative.toStdString();
        }
    }
}

struct FileUrlCase {
    QByteArray path;
    const char* url;
};

TEST(UrlRulesTest, FileUrlsOfPathsAndBack)
{
    const FileUrlCase cases[] = {
        {"/home/u/My Web", "file:///home/u/My%20Web"},
        {"/srv/caf\xc3\xa9", "file:///srv/caf%C3%A9"},
        {"/srv/latin\xe9", "file:///srv/latin%E9"},  // a name that is not UTF-8 keeps its bytes
        {"/a/50%", "file:///a/50%25"},
        {"/", "file:///"},
    };
    for (const FileUrlCase& c : cases) {
        // Each case is checked in both directions. A byte that is not valid UTF-8 is
        // percent-encoded as it stands and decodes back to the same byte.
        EXPECT_EQ(UrlRules::fileUrlOfPath(c.path), QString::fromLatin1(c.url)) << c.url;
        EXPECT_EQ(UrlRules::pathOfFileUrl(QString::fromLatin1(c.url)), c.path) << c.url;
    }
    // The "localhost" form and the backslash form both give the same local path.
    EXPECT_EQ(UrlRules::pathOfFileUrl(QStringLiteral("file://localhost/srv/w")), QByteArray("/srv/w"));
    EXPECT_EQ(UrlRules::pathOfFileUrl(QStringLiteral("file:\\\\\\srv\\w")), QByteArray("/srv/w"));
    // There is no local path for a remote host, for another scheme, or for an encoded slash, which
    // would change the path's segments.
    EXPECT_FALSE(UrlRules::pathOfFileUrl(QStringLiteral("file://server/share")));
    EXPECT_FALSE(UrlRules::pathOfFileUrl(QStringLiteral("http://example.com/w")));
    EXPECT_FALSE(UrlRules::pathOfFileUrl(QStringLiteral("file:///a%2Fb")));
}

}  // namespace

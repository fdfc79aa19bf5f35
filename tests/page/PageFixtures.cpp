/*
 * Supplies page bytes to the page tests in two ways: stored fixtures read from the fixtures folder
 * under the source tree, and pages built by a seeded random generator. The generator draws every
 * choice from one std::mt19937 seeded in its constructor, so a seed fixes the whole sequence of
 * draws and therefore the page. Adding, removing or reordering any below() call changes every page
 * generated for a given seed. page() fixes the line ending for the whole page first, then
 * assembles html, an optional head, head pieces, body and body pieces, each of which may draw on
 * script() and hidingPiece().
 */
#include "PageFixtures.h"

#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <random>

namespace pagefixtures {

namespace {
QString fixtureDir()
{
    return testsupport::sourceDir() + QStringLiteral("/tests/page/fixtures");
}

class PageGenerator {
public:
    explicit PageGenerator(uint32_t seed) : m_random(seed) {}
    QByteArray page();

private:
    // Uniform over 0..n-1 inclusive, so n must be at least 1; below(4) yields 0, 1, 2 or 3.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QByteArray pick(std::initializer_list<const char*> options)
    {
        // Each option is equally likely; the list must not be empty.
        return QByteArray(options.begin()[below(int(options.size()))]);
    }
    // Upper case or as written, with equal odds: "script" or "SCRIPT".
    QByteArray cased(QByteArray word) { return below(2) ? word.toUpper() : word; }
    QByteArray newline() { return m_crlf ? "\r\n" : "\n"; }
    QByteArray source();
    QByteArray script();
    QByteArray hidingPiece();
    QByteArray headPiece();
    QByteArray bodyPiece();

    std::mt19937 m_random;
    // Set once per page by page(); newline() reads it, so every line ending written through
    // newline() on one page matches.
    bool m_crlf = false;
};

QByteArray PageGenerator::source()
{
    // The empty path is among the options, and case 2 below quotes it so the attribute still has a
    // value.
    QByteArray path = pick({"menu.js", "../js/menu.js", "/js/menu.js", "js\\menu.js", "a b.js", "x.vbs",
                            "http://example.com/s.js", "q.js?a=1&amp;b=2", "q.js?a=1&copy=2", "&#x6D;enu.js",
                            "caf&eacute;.js", "t&lt;1&gt;.js", "&apos;s.js", "it&amp;s", "&#128;.js", ""});
    // There are four quoting styles: double, single, unquoted (only for a non-empty path without a
    // space), and spaces around '='. The default case's leading space tells script() to leave out
    // its own '='.
    switch (below(4)) {
    case 0:
        return "\"" + path + "\"";
    case 1:
        return "'" + path + "'";
    case 2:
        return path.isEmpty() || path.contains(' ') ? "\"" + path + "\"" : path;
    default:
        return " = \"" + path + "\"";
    }
}

QByteArray PageGenerator::script()
{
    QByteArray tag = "<" + cased("script");
    if (below(2))
        tag += " " + cased("language") + "=\"JavaScript\"";
    // Form 0 puts src on lines of its own, forms 1 to 3 put it inline, and form 4 leaves src out.
    const int form = below(5);
    if (form == 0)
        tag += newline() + "  " + cased("src") + "=" + source() + newline();
    else if (form < 4) {
        const QByteArray value = source();
        tag += " " + cased("src") + (value.startsWith(' ') ? "" : "=") + value;
    }
    // These bodies hold '<', comment openers, a nested script tag and a split end tag, so that
    // only the real end tag closes the script.
    QByteArray body = pick({"", "var a = 1 < 2;", "document.write('<b>x</b>');", "<!-- old();\n// -->",
                            "<!-- <script src=\"in-escape.js\"></script> -->", "if (a<b && c>d) {}",
                            "x = \"</scr\" + \"ipt>\";"});
    // The end tag may close with "\n>", which is LF even on a CRLF page.
    return tag + ">" + body + "</" + cased("script") + pick({">", " >", "\n>"});
}

QByteArray PageGenerator::hidingPiece()
{
    // This script sits in a comment or in raw text, so it is never a script element. Cases 1 and 2
    // are comments that close at once.
    const QByteArray hidden = "<script src=\"hidden.js\"></script>";
    switch (below(10)) {
    case 0: return "<!-- " + hidden + " -->";
    case 1: return "<!-->" + newline();
    case 2: return "<!--->";
    case 3: return "<" + cased("textarea") + ">" + hidden + "</textarea>";
    case 4: return "<" + cased("title") + ">" + hidden + "</title>";
    case 5: return "<style>" + hidden + "</style>";
    // The two picks are independent, so the end tag may name a different element than the start
    // tag.
    case 6: return "<" + pick({"xmp", "iframe", "noembed", "noframes"}) + ">" + hidden + "</" + pick({"xmp", "iframe", "noembed", "noframes"}) + ">";
    case 7: return "<?php echo 1; ?>";
    case 8: return "<![CDATA[ x ]]>";
    default: return "<% Response.Write(\"a < b\") %>";
    }
}

QByteArray PageGenerator::headPiece()
{
    switch (below(6)) {
    case 0: return "<" + cased("title") + ">Page &amp; " + QByteArray::number(below(100)) + "</" + cased("title") + ">";
    case 1: return "<meta name=\"x\" content='y'>";
    case 2: return "<link rel=stylesheet href=s.css>";
    case 3: return hidingPiece();
    default: return script();
    }
}

QByteArray PageGenerator::bodyPiece()
{
    switch (below(7)) {
    case 0: return "<p>Text &lt; more</p>";
    case 1: return "<div class=\"a\"><a href=\"x.htm\">link</a></div>";
    case 2: return "a < b and c<3";
    case 3: return hidingPiece();
    case 4: return "<br><img src=\"i.gif\" alt=\">\">";
    default: return script();
    }
}

QByteArray PageGenerator::page()
{
    m_crlf = below(2);
    QByteArray out;
    // A UTF-8 byte order mark at the very start of about one page in four.
    if (below(4) == 0)
        out += "\xEF\xBB\xBF";
    if (below(4) == 0)
        out += "<%@ Language=VBScript %>" + newline();
    if (below(2))
        out += "<!DOCTYPE html>" + newline();
    out += "<" + cased("html") + ">" + newline();
    // About four pages in five get a head start tag, and about two in three of those get its end
    // tag at 156.
    const bool head = below(5) != 0;
    if (head)
        out += "<" + cased("head") + ">" + newline();
    // Zero to five head pieces, written even when there is no head start tag.
    for (int i = below(6); i > 0; --i)
        out += headPiece() + newline();
    if (head && below(3))
        out += "</" + cased("head") + ">" + newline();
    out += "<" + cased("body") + ">" + newline();
    for (int i = below(10); i > 0; --i)
        out += bodyPiece() + newline();
    out += "</" + cased("body") + ">" + newline() + "</" + cased("html") + ">" + newline();
    return out;
}
}  // namespace

QByteArray fixture(const QString& name)
{
    QFile file(fixtureDir() + u'/' + name);
    // qFatal ends the test program, so a missing fixture stops the run instead of yielding empty
    // bytes.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

QStringList fixtureNames()
{
    // Files only, sorted by name, so the list keeps the same order from run to run.
    return QDir(fixtureDir()).entryList(QDir::Files, QDir::Name);
}

QByteArray generatedPage(uint32_t seed)
{
    // A fresh generator for each call, so the page depends on the seed alone.
    return PageGenerator(seed).page();
}

}  // namespace pagefixtures

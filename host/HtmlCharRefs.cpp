/*
 * Turns the raw bytes of HTML text or of an attribute value into a QString and resolves character
 * references on the way. Bytes between references go through the page's HtmlEncoding in runs, and
 * a text with no "&" at all is decoded in one call. A numeric reference is read in decimal or hex
 * and then repaired. A named reference takes the longest name in the table that fits; in an
 * attribute, a name with no ";" that is followed by "=" or an ASCII letter or digit stays as
 * written.
 */
#include "HtmlCharRefs.h"

#include <cstring>

namespace host {

namespace {

struct NamedRef {
    // Compared case-sensitively against the bytes after the "&".
    const char* name;
    char32_t codePoint;
    // When false, the name counts only if a ";" follows it.
    bool withoutSemicolon;
};

// Generated list: name, code point, whether the name may stand without ';'.
constexpr NamedRef kNamedRefs[] = {
    {"AElig", 0xC6, true},
    {"AMP", 0x26, true},
    {"Aacute", 0xC1, true},
    {"Acirc", 0xC2, true},
    {"Agrave", 0xC0, true},
    {"Aring", 0xC5, true},
    {"Atilde", 0xC3, true},
    {"Auml", 0xC4, true},
    {"COPY", 0xA9, true},
    {"Ccedil", 0xC7, true},
    {"Dagger", 0x2021, false},
    {"ETH", 0xD0, true},
    {"Eacute", 0xC9, true},
    {"Ecirc", 0xCA, true},
    {"Egrave", 0xC8, true},
    {"Euml", 0xCB, true},
    {"GT", 0x3E, true},
    {"Iacute", 0xCD, true},
    {"Icirc", 0xCE, true},
    {"Igrave", 0xCC, true},
    {"Iuml", 0xCF, true},
    {"LT", 0x3C, true},
    {"NewLine", 0xA, false},
    {"Ntilde", 0xD1, true},
    {"OElig", 0x152, false},
    {"Oacute", 0xD3, true},
    {"Ocirc", 0xD4, true},
    {"Ograve", 0xD2, true},
    {"Omega", 0x3A9, false},
    {"Oslash", 0xD8, true},
    {"Otilde", 0xD5, true},
    {"Ouml", 0xD6, true},
    {"Prime", 0x2033, false},
    {"QUOT", 0x22, true},
    {"REG", 0xAE, true},
    {"Scaron", 0x160, false},
    {"THORN", 0xDE, true},
    {"TRADE", 0x2122, false},
    {"Tab", 0x9, false},
    {"Uacute", 0xDA, true},
    {"Ucirc", 0xDB, true},
    {"Ugrave", 0xD9, true},
    {"Uuml", 0xDC, true},
    {"Yacute", 0xDD, true},
    {"Yuml", 0x178, false},
    {"aacute", 0xE1, true},
    {"acirc", 0xE2, true},
    {"acute", 0xB4, true},
    {"aelig", 0xE6, true},
    {"agrave", 0xE0, true},
    {"alpha", 0x3B1, false},
    {"amp", 0x26, true},
    {"apos", 0x27, false},
    {"aring", 0xE5, true},
    {"ast", 0x2A, false},
    {"asymp", 0x2248, false},
    {"atilde", 0xE3, true},
    {"auml", 0xE4, true},
    {"bdquo", 0x201E, false},
    {"beta", 0x3B2, false},
    {"brvbar", 0xA6, true},
    {"bsol", 0x5C, false},
    {"bull", 0x2022, false},
    {"ccedil", 0xE7, true},
    {"cedil", 0xB8, true},
    {"cent", 0xA2, true},
    {"circ", 0x2C6, false},
    {"clubs", 0x2663, false},
    {"colon", 0x3A, false},
    {"comma", 0x2C, false},
    {"commat", 0x40, false},
    {"copy", 0xA9, true},
    {"curren", 0xA4, true},
    {"dagger", 0x2020, false},
    {"darr", 0x2193, false},
    {"deg", 0xB0, true},
    {"delta", 0x3B4, false},
    {"diams", 0x2666, false},
    {"divide", 0xF7, true},
    {"dollar", 0x24, false},
    {"eacute", 0xE9, true},
    {"ecirc", 0xEA, true},
    {"egrave", 0xE8, true},
    {"emsp", 0x2003, false},
    {"ensp", 0x2002, false},
    {"equals", 0x3D, false},
    {"equiv", 0x2261, false},
    {"eth", 0xF0, true},
    {"euml", 0xEB, true},
    {"euro", 0x20AC, false},
    {"excl", 0x21, false},
    {"fnof", 0x192, false},
    {"frac12", 0xBD, true},
    {"frac14", 0xBC, true},
    {"frac34", 0xBE, true},
    {"frasl", 0x2044, false},
    {"gamma", 0x3B3, false},
    {"ge", 0x2265, false},
    {"grave", 0x60, false},
    {"gt", 0x3E, true},
    {"harr", 0x2194, false},
    {"hearts", 0x2665, false},
    {"hellip", 0x2026, false},
    {"iacute", 0xED, true},
    {"icirc", 0xEE, true},
    {"iexcl", 0xA1, true},
    {"igrave", 0xEC, true},
    {"infin", 0x221E, false},
    {"iquest", 0xBF, true},
    {"iuml", 0xEF, true},
    {"lambda", 0x3BB, false},
    {"laquo", 0xAB, true},
    {"larr", 0x2190, false},
    {"lcub", 0x7B, false},
    {"ldquo", 0x201C, false},
    {"le", 0x2264, false},
    {"lowbar", 0x5F, false},
    {"loz", 0x25CA, false},
    {"lpar", 0x28, false},
    {"lrm", 0x200E, false},
    {"lsaquo", 0x2039, false},
    {"lsqb", 0x5B, false},
    {"lsquo", 0x2018, false},
    {"lt", 0x3C, true},
    {"macr", 0xAF, true},
    {"mdash", 0x2014, false},
    {"micro", 0xB5, true},
    {"middot", 0xB7, true},
    {"minus", 0x2212, false},
    {"mu", 0x3BC, false},
    {"nbsp", 0xA0, true},
    {"ndash", 0x2013, false},
    {"ne", 0x2260, false},
    {"not", 0xAC, true},
    {"ntilde", 0xF1, true},
    {"num", 0x23, false},
    {"oacute", 0xF3, true},
    {"ocirc", 0xF4, true},
    {"oelig", 0x153, false},
    {"ograve", 0xF2, true},
    {"oline", 0x203E, false},
    {"omega", 0x3C9, false},
    {"ordf", 0xAA, true},
    {"ordm", 0xBA, true},
    {"oslash", 0xF8, true},
    {"otilde", 0xF5, true},
    {"ouml", 0xF6, true},
    {"para", 0xB6, true},
    {"percnt", 0x25, false},
    {"period", 0x2E, false},
    {"permil", 0x2030, false},
    {"pi", 0x3C0, false},
    {"plus", 0x2B, false},
    {"plusmn", 0xB1, true},
    {"pound", 0xA3, true},
    {"prime", 0x2032, false},
    {"prod", 0x220F, false},
    {"quest", 0x3F, false},
    {"quot", 0x22, true},
    {"radic", 0x221A, false},
    {"raquo", 0xBB, true},
    {"rarr", 0x2192, false},
    {"rcub", 0x7D, false},
    {"rdquo", 0x201D, false},
    {"reg", 0xAE, true},
    {"rlm", 0x200F, false},
    {"rpar", 0x29, false},
    {"rsaquo", 0x203A, false},
    {"rsqb", 0x5D, false},
    {"rsquo", 0x2019, false},
    {"sbquo", 0x201A, false},
    {"scaron", 0x161, false},
    {"sdot", 0x22C5, false},
    {"sect", 0xA7, true},
    {"semi", 0x3B, false},
    {"shy", 0xAD, true},
    {"sigma", 0x3C3, false},
    {"sol", 0x2F, false},
    {"spades", 0x2660, false},
    {"sum", 0x2211, false},
    {"sup1", 0xB9, true},
    {"sup2", 0xB2, true},
    {"sup3", 0xB3, true},
    {"szlig", 0xDF, true},
    {"theta", 0x3B8, false},
    {"thinsp", 0x2009, false},
    {"thorn", 0xFE, true},
    {"tilde", 0x2DC, false},
    {"times", 0xD7, true},
    {"trade", 0x2122, false},
    {"uacute", 0xFA, true},
    {"uarr", 0x2191, false},
    {"ucirc", 0xFB, true},
    {"ugrave", 0xF9, true},
    {"uml", 0xA8, true},
    {"uuml", 0xFC, true},
    {"verbar", 0x7C, false},
    {"yacute", 0xFD, true},
    {"yen", 0xA5, true},
    {"yuml", 0xFF, true},
    {"zwj", 0x200D, false},
    {"zwnj", 0x200C, false},
};

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// OR-ing with 0x20 folds ASCII capitals to lower case, so a single range check covers both.
bool isAsciiHexDigit(char c) { return isAsciiDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool isAsciiAlphanumeric(char c) { return isAsciiDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

void appendCodePoint(QString& out, char32_t cp)
{
    // Above the Basic Multilingual Plane the code point is written as a UTF-16 surrogate pair.
    if (cp > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        out.append(QChar(char16_t(cp)));
    }
}

// The numeric reference repairs: nothing, surrogates and beyond U+10FFFF become U+FFFD;
// 0x80..0x9F are read as the windows-1252 characters authors meant.
char32_t repairedCodePoint(uint64_t value)
{
    // 0x110000 is the clamp value that numericRef uses for values too big, so it lands here as
    // U+FFFD too.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F) {
        const char16_t c = HtmlEncoding::windows1252ToUnicode(static_cast<unsigned char>(value));
        return c;
    }
    return char32_t(value);
}

struct Match {
    size_t length = 0;  // bytes after the '&', ';' included
    char32_t codePoint = 0;
    bool endsWithSemicolon = false;
};

// Walks the whole table and keeps the longest match, with the ";" counted. In text, "&notx"
// matches "not" (3 bytes, no ";"), because "not" may stand without one.
Match longestNamedRef(const char* p, size_t left)
{
    Match best;
    for (const NamedRef& ref : kNamedRefs) {
        const size_t len = std::strlen(ref.name);
        if (len > left || std::memcmp(p, ref.name, len) != 0)
            continue;
        // A ";" counts only when there is a byte after the name to hold it.
        const bool semicolon = len < left && p[len] == ';';
        if (!semicolon && !ref.withoutSemicolon)
            continue;
        const size_t total = len + (semicolon ? 1 : 0);
        // Only a strictly longer match replaces the one kept, so among equal lengths the earlier
        // entry wins.
        if (total > best.length)
            best = {total, ref.codePoint, semicolon};
    }
    return best;
}

// Decodes "&#..." at p ('&' at p[0]); returns the bytes it takes, 0 when no digit follows.
size_t numericRef(const char* p, size_t left, QString& out)
{
    // Skips "&#". For "&#x41;" the loop reads "41" as hex, value 0x41, i moves to 5, and the ";"
    // brings the count to 6.
    size_t i = 2;
    const bool hex = i < left && (p[i] == 'x' || p[i] == 'X');
    if (hex)
        ++i;
    const size_t digitsBegin = i;
    uint64_t value = 0;
    while (i < left && (hex ? isAsciiHexDigit(p[i]) : isAsciiDigit(p[i]))) {
        const char c = p[i];
        const int digit = isAsciiDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        // The clamp keeps value from overflowing on long digit runs; 0x110000 is past U+10FFFF, so
        // it repairs to U+FFFD.
        value = std::min<uint64_t>(value * (hex ? 16 : 10) + uint64_t(digit), 0x110000);
        ++i;
    }
    // "&#" or "&#x" with no digit after it is no reference.
    if (i == digitsBegin)
        return 0;
    // The ";" is optional; "&#65x" takes only "&#65".
    if (i < left && p[i] == ';')
        ++i;
    appendCodePoint(out, repairedCodePoint(value));
    return i;
}

}  // namespace

QString HtmlCharRefs::decodeAttribute(QByteArrayView raw, const HtmlEncoding& encoding)
{
    // Attribute values keep a name with no ";" that runs on into "=" or an alphanumeric character.
    return decode(raw, encoding, true);
}

QString HtmlCharRefs::decodeText(QByteArrayView raw, const HtmlEncoding& encoding)
{
    return decode(raw, encoding, false);
}

QString HtmlCharRefs::decode(QByteArrayView raw, const HtmlEncoding& encoding, bool inAttribute)
{
    const char* p = raw.data();
    const size_t n = size_t(raw.size());
    // With no "&" at all, the whole input goes to the encoding in one call.
    const void* firstAmp = n ? std::memchr(p, '&', n) : nullptr;
    if (!firstAmp)
        return encoding.decode(raw);
    QString out;
    out.reserve(raw.size());
    size_t runBegin = 0;  // bytes not yet written out, decoded as one run of page text
    size_t i = size_t(static_cast<const char*>(firstAmp) - p);
    // Sends the bytes from runBegin up to the reference to the encoding in one piece before the
    // decoded character is appended.
    auto flushRun = [&](size_t upTo) {
        if (upTo > runBegin)
            out.append(encoding.decode(QByteArrayView(p + runBegin, qsizetype(upTo - runBegin))));
    };
    while (i < n) {
        if (p[i] != '&') {
            ++i;
            continue;
        }
        // "&#" takes the numeric path and never tries a name.
        if (i + 1 < n && p[i + 1] == '#') {
            QString decoded;
            const size_t used = numericRef(p + i, n - i, decoded);
            if (used) {
                flushRun(i);
                out.append(decoded);
                i += used;
                runBegin = i;
            } else {
                // Skips "&#" without ending the run, so those bytes stay in the output as written.
                i += 2;
            }
            continue;
        }
        const Match m = longestNamedRef(p + i + 1, n - i - 1);
        const size_t after = i + 1 + m.length;
        // In an attribute, "&notx" is kept as written because of the "x"; in text it becomes the
        // code point for "not" followed by "x".
        const bool keepAsWritten = m.length == 0 ||
                                   (inAttribute && !m.endsWithSemicolon && after < n &&
                                    (p[after] == '=' || isAsciiAlphanumeric(p[after])));
        if (keepAsWritten) {
            // The matched name's bytes stay in the current run and are decoded as plain text with
            // it.
            i = m.length ? after : i + 1;
            continue;
        }
        flushRun(i);
        appendCodePoint(out, m.codePoint);
        i = after;
        runBegin = i;
    }
    // Writes out the bytes after the last reference.
    flushRun(n);
    return out;
}

}  // namespace host

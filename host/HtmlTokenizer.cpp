/*
 * Splits a page's bytes into tag and comment tokens. run finds each '<' with memchr, and markup
 * looks at the byte after it and hands off to tag, comment or bogusComment; each of these returns
 * the offset where scanning goes on. Scanner holds the page pointer and length and does every
 * bounded byte search. Its scanTag walks attribute syntax to find a tag's real '>', and
 * attributesOf reuses it later to collect attribute spans for a stored token. After a start tag
 * whose lowered name picks raw text, script data or plaintext, tag skips that content, so markup
 * inside it produces no tokens.
 */
#include "HtmlTokenizer.h"

#include <cstring>

namespace host {

namespace {

// Returned by find, and left in TagScan::close, when nothing is found; it is size_t's largest
// value, so it is never a real offset.
constexpr size_t npos = size_t(-1);

// What the text after a start tag is, as the tree builder switches the tokenizer.
enum class TextMode { Data, RawText, ScriptData, PlainText };

// Where a tag's '>' is, walking its attributes as the tokenizer's tag states do, so that a '>'
// inside a quoted value does not end the tag. onAttribute (may be null) gets each attribute.
struct TagScan {
    size_t close = npos;  // offset of the closing '>', npos when the page ends inside the tag
    // Set only when a '/' comes right before the closing '>'. "<br/>" sets it, but "<a b=c/>" does
    // not, because the '/' is read into the unquoted value "c/".
    bool selfClosing = false;
};

// A read-only view of the page bytes. Every search is bounded by n, so the bytes need not end in a
// terminator.
class Scanner {
public:
    Scanner(const char* d, size_t n) : d(d), n(n) {}

    TagScan scanTag(size_t afterName, std::vector<HtmlAttributeSpan>* attributes) const;
    // Any byte other than whitespace, '/' or '>' stays in the name, '<' and '=' included. When the
    // page ends at i, i itself is returned.
    size_t tagNameEnd(size_t i) const
    {
        while (i < n && !HtmlTokenizer::isWhitespace(d[i]) && d[i] != '/' && d[i] != '>')
            ++i;
        return i;
    }
    // A from at or past the end yields npos rather than a memchr over a negative length.
    size_t find(char c, size_t from) const
    {
        if (from >= n)
            return npos;
        const void* p = std::memchr(d + from, c, n - from);
        return p ? size_t(static_cast<const char*>(p) - d) : npos;
    }
    // s must be a NUL-terminated literal. The result is false when the page ends before all of s
    // fits.
    bool startsWith(size_t i, const char* s) const
    {
        const size_t len = std::strlen(s);
        return i + len <= n && std::memcmp(d + i, s, len) == 0;
    }
    // Only the page bytes are lowered, so lower must already be lowercase.
    bool startsWithIgnoringCase(size_t i, QByteArrayView lower) const
    {
        return i + size_t(lower.size()) <= n &&
               HtmlTokenizer::equalsIgnoringCase(QByteArrayView(d + i, lower.size()), lower);
    }
    // "</name" followed by whitespace, '/' or '>': the end tag that ends raw text.
    bool isAppropriateEndTag(size_t i, QByteArrayView lowerName) const
    {
        // i must be the offset of a '<'; every caller passes a position that find('<') returned or
        // one where it saw '<'.
        if (i + 2 >= n || d[i + 1] != '/' || !startsWithIgnoringCase(i + 2, lowerName))
            return false;
        const size_t after = i + 2 + size_t(lowerName.size());
        // The delimiter byte must exist, so "</title" as the page's last bytes does not count, and
        // the raw text then runs to the end of the page.
        return after < n && (HtmlTokenizer::isWhitespace(d[after]) || d[after] == '/' || d[after] == '>');
    }

    const char* d;
    size_t n;
};

// Starts at the byte after the tag name and returns at the first '>' met outside a quoted value. A
// quoted value jumps straight to its closing quote, so a '>' inside it is skipped. Attributes are
// recorded only when a vector is given.
TagScan Scanner::scanTag(size_t i, std::vector<HtmlAttributeSpan>* attributes) const
{
    using T = HtmlTokenizer;
    enum State { BeforeName, Name, AfterName, BeforeValue, AfterQuoted, SelfClosing } state = BeforeName;
    HtmlAttributeSpan current;
    // True while current holds an attribute not yet pushed, so finishAttribute pushes each
    // attribute at most once.
    bool inAttribute = false;
    // An attribute is complete once its value is read or something else begins.
    auto finishAttribute = [&] {
        if (inAttribute && attributes)
            attributes->push_back(current);
        inAttribute = false;
    };
    auto startAttribute = [&](size_t at) {
        finishAttribute();
        // All four offsets start at the name's first byte. The Name and value states move them on
        // later.
        current = HtmlAttributeSpan{uint32_t(at), uint32_t(at), uint32_t(at), uint32_t(at)};
        inAttribute = true;
    };
    while (i < n) {
        const char c = d[i];
        switch (state) {
        case BeforeName:
            if (T::isWhitespace(c)) {
                ++i;
            } else if (c == '/' || c == '>') {
                state = AfterName;
            } else {
                startAttribute(i);
                ++i;  // a leading '=' belongs to the name
                state = Name;
            }
            break;
        case Name:
            if (T::isWhitespace(c) || c == '/' || c == '>') {
                // A name with no '=' gets an empty value at its end. For example, "<input
                // checked>" records checked with valueBegin == valueEnd == nameEnd.
                current.nameEnd = current.valueBegin = current.valueEnd = uint32_t(i);
                state = AfterName;
            } else if (c == '=') {
                current.nameEnd = current.valueBegin = current.valueEnd = uint32_t(i);
                ++i;
                state = BeforeValue;
            } else {
                ++i;
            }
            break;
        case AfterName:
            if (T::isWhitespace(c)) {
                ++i;
            } else if (c == '/') {
                ++i;
                state = SelfClosing;
            } else if (c == '=') {
                ++i;
                state = BeforeValue;
            } else if (c == '>') {
                finishAttribute();
                return {i, false};
            } else {
                startAttribute(i);
                ++i;
                state = Name;
            }
            break;
        case BeforeValue:
            if (T::isWhitespace(c)) {
                ++i;
            } else if (c == '"' || c == '\'') {
                // The value runs to the next matching quote wherever it is, newlines and '>'
                // included. With no closing quote, the tag never ends and the default TagScan
                // comes back.
                const size_t close = find(c, i + 1);
                if (close == npos)
                    return {};
                current.valueBegin = uint32_t(i + 1);
                current.valueEnd = uint32_t(close);
                finishAttribute();
                i = close + 1;
                state = AfterQuoted;
            } else if (c == '>') {
                // An '=' with nothing after it, as in "a=>", gives an empty value placed at the
                // '>'.
                current.valueBegin = current.valueEnd = uint32_t(i);
                finishAttribute();
                return {i, false};
            } else {
                size_t end = i;
                // Only whitespace or '>' ends an unquoted value, so '/' and quotes stay in it.
                while (end < n && !T::isWhitespace(d[end]) && d[end] != '>')
                    ++end;
                current.valueBegin = uint32_t(i);
                current.valueEnd = uint32_t(end);
                finishAttribute();
                i = end;
                state = BeforeName;  // whitespace, '>' and the end of the page are handled there
            }
            break;
        case AfterQuoted:
            if (T::isWhitespace(c)) {
                ++i;
                state = BeforeName;
            } else if (c == '/') {
                ++i;
                state = SelfClosing;
            } else if (c == '>') {
                return {i, false};
            } else {
                // A byte right after the closing quote starts a new attribute with no whitespace
                // needed, as in a="1"b="2".
                state = BeforeName;
            }
            break;
        case SelfClosing:
            if (c == '>') {
                // An attribute still open here is pushed now, such as checked in "<input
                // checked/>".
                finishAttribute();
                return {i, true};
            }
            // A '/' not followed by '>' is dropped, and the same byte is read again in BeforeName.
            state = BeforeName;
            break;
        }
    }
    return {};
}

// Expects an already lowered name; a name outside these lists stays in Data. title and textarea
// share RawText with the others, since each one ends only at its own end tag.
TextMode textModeOf(QByteArrayView lowerName)
{
    static const QByteArrayView raw[] = {"title", "textarea", "style", "xmp", "iframe", "noembed", "noframes"};
    if (lowerName == "script")
        return TextMode::ScriptData;
    if (lowerName == "plaintext")
        return TextMode::PlainText;
    for (QByteArrayView r : raw) {
        if (lowerName == r)
            return TextMode::RawText;
    }
    return TextMode::Data;
}

// One pass over one page. Tokens are pushed in page order, and none overlaps the one before it.
class Tokenizer {
public:
    Tokenizer(QByteArrayView page) : s(page.data(), size_t(page.size())) {}
    std::vector<HtmlToken> run();

private:
    size_t markup(size_t lt);
    size_t tag(size_t lt, bool end);
    size_t comment(size_t lt);
    size_t bogusComment(size_t lt, size_t searchFrom);
    size_t skipRawText(size_t from, QByteArrayView lowerName) const;
    size_t skipScriptData(size_t from) const;
    void addComment(size_t begin, size_t end, bool terminated)
    {
        // Comments have no name, so nameBegin and nameLength stay 0.
        tokens.push_back({uint32_t(begin), uint32_t(end), 0, 0, HtmlToken::Comment, false, !terminated});
    }

    Scanner s;
    std::vector<HtmlToken> tokens;
    char lowerName[16];  // the last start tag's name when it may switch the text mode
};

std::vector<HtmlToken> Tokenizer::run()
{
    // The reserve only sizes the first allocation; the tokens found do not depend on it.
    tokens.reserve(s.n / 48);
    size_t i = 0;
    while (i < s.n) {
        const size_t lt = s.find('<', i);
        // Text after the last '<' produces no token.
        if (lt == npos)
            break;
        // markup always returns an offset past lt, so the loop always moves forward.
        i = markup(lt);
    }
    return std::move(tokens);
}

// Returns where the data state goes on after the '<' at lt.
size_t Tokenizer::markup(size_t lt)
{
    const char* d = s.d;
    // A '<' as the page's last byte is text.
    if (lt + 1 >= s.n)
        return s.n;
    const char c = d[lt + 1];
    if (HtmlTokenizer::isAsciiAlpha(c))
        return tag(lt, false);
    if (c == '!')
        return s.startsWith(lt + 2, "--") ? comment(lt) : bogusComment(lt, lt + 2);
    if (c == '?')
        return bogusComment(lt, lt + 1);
    if (c == '/') {
        // "</" at the very end of the page is text and produces no token.
        if (lt + 2 >= s.n)
            return s.n;
        if (HtmlTokenizer::isAsciiAlpha(d[lt + 2]))
            return tag(lt, true);
        if (d[lt + 2] == '>')
            return lt + 3;  // "</>" is dropped
        return bogusComment(lt, lt + 2);
    }
    return lt + 1;  // '<' as text: "<%", "< ", "<3"
}

size_t Tokenizer::tag(size_t lt, bool end)
{
    const size_t nameBegin = lt + (end ? 2 : 1);
    const size_t nameEnd = s.tagNameEnd(nameBegin);
    // Only the closing '>' is wanted here; attributes are scanned again later through
    // attributesOf.
    const TagScan scan = s.scanTag(nameEnd, nullptr);
    if (scan.close == npos)
        return s.n;  // cut off by the end of the page: no tag
    // Clamped to fit the 16-bit nameLength. A longer name is stored shortened, but the token still
    // ends at the tag's real '>'.
    const size_t nameLength = std::min<size_t>(nameEnd - nameBegin, 0xFFFF);
    tokens.push_back({uint32_t(lt), uint32_t(scan.close + 1), uint32_t(nameBegin), uint16_t(nameLength),
                      end ? HtmlToken::EndTag : HtmlToken::StartTag, scan.selfClosing, false});
    const size_t after = scan.close + 1;
    // End tags never switch the mode. Names of 16 bytes or more are not lowered: the buffer holds
    // 15, and no mode-switching name is that long.
    if (end || nameLength >= sizeof lowerName)
        return after;
    for (size_t k = 0; k < nameLength; ++k)
        lowerName[k] = HtmlTokenizer::asciiLower(s.d[nameBegin + k]);
    // A view onto the lowerName buffer. skipRawText uses it before any later tag call can
    // overwrite the buffer.
    const QByteArrayView name(lowerName, qsizetype(nameLength));
    switch (textModeOf(name)) {
    case TextMode::Data:
        return after;
    case TextMode::RawText:
        // Returns the '<' of the matching end tag, so run tokenizes that end tag next. For
        // example, after "<style>" a "<b>" inside the CSS is skipped and "</STYLE >" is found.
        return skipRawText(after, name);
    case TextMode::ScriptData:
        return skipScriptData(after);
    case TextMode::PlainText:
        // Everything after a plaintext start tag is text, so run stops.
        return s.n;
    }
    return after;
}

// The comment states: "<!-->" and "<!--->" end at once; otherwise the first "-->" or "--!>".
size_t Tokenizer::comment(size_t lt)
{
    const char* d = s.d;
    // q is the first byte after "<!--".
    const size_t q = lt + 4;
    size_t end = npos;
    if (q < s.n && d[q] == '>') {
        end = q + 1;
    } else if (q + 1 < s.n && d[q] == '-' && d[q + 1] == '>') {
        end = q + 2;
    } else {
        // j is the first '-' of a candidate "-->" or "--!>". In "<!-- a -- b -->", the "-- " fails
        // both tests and the search moves on to the final dashes.
        for (size_t j = s.find('-', q); j != npos; j = s.find('-', j + 1)) {
            if (j + 2 < s.n && d[j + 1] == '-' && d[j + 2] == '>') {
                end = j + 3;
                break;
            }
            if (j + 3 < s.n && d[j + 1] == '-' && d[j + 2] == '!' && d[j + 3] == '>') {
                end = j + 4;
                break;
            }
        }
    }
    // An unclosed comment takes the rest of the page and is flagged unterminated.
    addComment(lt, end == npos ? s.n : end, end != npos);
    return end == npos ? s.n : end;
}

// Doctypes, "<![CDATA[" outside foreign content, "<?", "</ " and the like all end at the next '>'.
size_t Tokenizer::bogusComment(size_t lt, size_t searchFrom)
{
    // Quotes are not honoured here: "<!DOCTYPE x "a>b">" ends at the '>' after a.
    const size_t gt = s.find('>', searchFrom);
    const size_t end = gt == npos ? s.n : gt + 1;
    addComment(lt, end, gt != npos);
    return end;
}

// Only this element's own end tag counts, so "</b>" inside a title stays text. The result is that
// end tag's '<', not the byte after it.
size_t Tokenizer::skipRawText(size_t from, QByteArrayView lowerName) const
{
    for (size_t j = s.find('<', from); j != npos; j = s.find('<', j + 1)) {
        if (s.isAppropriateEndTag(j, lowerName))
            return j;
    }
    return s.n;
}

// The script data states with their escapes: inside "<!--" a "<script" starts the double-escaped
// part, where "</script>" does not end the element until its "</script" closes that part.
size_t Tokenizer::skipScriptData(size_t from) const
{
    const char* d = s.d;
    const size_t n = s.n;
    static constexpr QByteArrayView script("script");
    enum State { Data, Escaped, EscapedDash, EscapedDashDash, DoubleEscaped, DoubleDash, DoubleDashDash } state = Data;
    // After "<script" or "</script": whether whitespace, '/' or '>' follows.
    auto scriptWordAt = [&](size_t i) {
        const size_t after = i + script.size();
        return s.startsWithIgnoringCase(i, script) && after < n &&
               (HtmlTokenizer::isWhitespace(d[after]) || d[after] == '/' || d[after] == '>');
    };
    size_t i = from;
    while (i < n) {
        if (state == Data) {
            const size_t lt = s.find('<', i);
            if (lt == npos)
                return n;
            if (s.isAppropriateEndTag(lt, script))
                return lt;
            // "<!--" goes straight to EscapedDashDash, so in "<!-->" the '>' returns to Data at
            // once.
            if (s.startsWith(lt + 1, "!--")) {
                i = lt + 4;
                state = EscapedDashDash;
            } else {
                i = lt + 1;
            }
            continue;
        }
        const char c = d[i];
        switch (state) {
        case Data:
            break;
        case Escaped:
        case EscapedDash:
        case EscapedDashDash:
            if (c == '-') {
                // Dashes count up to two, and a third keeps EscapedDashDash, so "--->" still
                // closes the escape.
                state = state == Escaped ? EscapedDash : EscapedDashDash;
                ++i;
            } else if (c == '<') {
                if (s.isAppropriateEndTag(i, script))
                    return i;
                if (i + 1 < n && d[i + 1] != '/' && scriptWordAt(i + 1)) {
                    // Skips the '<', the word and its delimiter byte.
                    i += 1 + script.size() + 1;
                    state = DoubleEscaped;
                } else {
                    ++i;
                    state = Escaped;
                }
            } else if (c == '>' && state == EscapedDashDash) {
                ++i;
                state = Data;
            } else {
                ++i;
                state = Escaped;
            }
            break;
        case DoubleEscaped:
        case DoubleDash:
        case DoubleDashDash:
            if (c == '-') {
                state = state == DoubleEscaped ? DoubleDash : DoubleDashDash;
                ++i;
            } else if (c == '<') {
                // "</script" plus a delimiter returns to Escaped, not Data, so the real
                // "</script>" after it can still end the element.
                if (i + 1 < n && d[i + 1] == '/' && scriptWordAt(i + 2)) {
                    i += 2 + script.size() + 1;
                    state = Escaped;
                } else {
                    ++i;
                    state = DoubleEscaped;
                }
            } else if (c == '>' && state == DoubleDashDash) {
                ++i;
                state = Data;
            } else {
                ++i;
                state = DoubleEscaped;
            }
            break;
        }
    }
    // The page ended inside the script, and the rest of it is script text.
    return n;
}

}  // namespace

std::vector<HtmlToken> HtmlTokenizer::tokenize(QByteArrayView page)
{
    return Tokenizer(page).run();
}

// Starts from nameBegin and finds the name's end again, so a name whose length was clamped still
// scans correctly. Offsets are used unchecked, so the token must come from tokenize on this same
// page.
std::vector<HtmlAttributeSpan> HtmlTokenizer::attributesOf(QByteArrayView page, const HtmlToken& tag)
{
    std::vector<HtmlAttributeSpan> attributes;
    Scanner s(page.data(), size_t(page.size()));
    s.scanTag(s.tagNameEnd(tag.nameBegin), &attributes);
    return attributes;
}

// Only bytes is lowered: "Title" against "title" matches, but "title" against "Title" never does.
bool HtmlTokenizer::equalsIgnoringCase(QByteArrayView bytes, QByteArrayView lowerName)
{
    if (bytes.size() != lowerName.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (asciiLower(bytes[i]) != lowerName[i])
            return false;
    }
    return true;
}

}  // namespace host

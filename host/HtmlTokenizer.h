#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace host {

// One piece of markup found in a page: a start tag, an end tag, or something that is markup but
// no tag (comment, doctype, bogus comment). Text is what lies between tokens.
struct HtmlToken {
    enum Kind : uint8_t { StartTag, EndTag, Comment };
    uint32_t begin = 0;  // offset of the '<'
    uint32_t end = 0;    // one past the closing '>' (or the end of the page for an open comment)
    uint32_t nameBegin = 0;
    uint16_t nameLength = 0;
    Kind kind = Comment;
    bool selfClosing = false;
    bool unterminated = false;  // a comment the page ends inside
};

// One attribute of a tag as written: offsets of its name and of its raw value (quotes excluded).
struct HtmlAttributeSpan {
    uint32_t nameBegin = 0;
    uint32_t nameEnd = 0;
    uint32_t valueBegin = 0;
    uint32_t valueEnd = 0;
};

// Finds the tags of a page the way an HTML5 tokenizer does, over raw bytes: '<' starts a tag
// only when a letter follows; comments, doctypes, bogus comments, the text of title/textarea
// (RCDATA), style/xmp/iframe/noembed/noframes (RAWTEXT), script (with its <!-- escapes) and
// plaintext hide what looks like tags inside them. A tag cut off by the end of the page is no
// tag. Malformed markup is data, never a failure. Works on any bytes (UTF-8, windows-1252, ...)
// since every byte that decides a state is ASCII.
class HtmlTokenizer {
public:
    static std::vector<HtmlToken> tokenize(QByteArrayView page);

    // The attributes of the tag that begins at tag.begin (a start or end tag of the same page),
    // in written order, duplicates included.
    static std::vector<HtmlAttributeSpan> attributesOf(QByteArrayView page, const HtmlToken& tag);

    static bool isWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    static bool isAsciiAlpha(char c) { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }
    static char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c; }
    // True when the bytes equal lowerName ignoring ASCII letter case.
    static bool equalsIgnoringCase(QByteArrayView bytes, QByteArrayView lowerName);
};

}  // namespace host

#pragma once

#include "HtmlTokenizer.h"

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace host {

// One element written in a page, as offsets into the page's bytes (which must outlive any use
// of these offsets): its start tag, and its end tag or the point where its end is implied.
struct HtmlElementSpan {
    uint32_t begin = 0;       // the start tag's '<'
    uint32_t startEnd = 0;    // one past the start tag's '>'
    uint32_t contentEnd = 0;  // the end tag's '<', or where the end is implied
    uint32_t end = 0;         // one past the end tag's '>', or contentEnd when the end is implied
    uint32_t nameBegin = 0;
    uint16_t nameLength = 0;
    bool isVoid = false;      // no content and no end tag (br, img, link, meta, ...)
    uint32_t id = 0;          // stable identity, kept across edits by the document
};

// Pairs start tags with their end tags: raw-text elements (script, style, title, ...) with the
// end tag the tokenizer stopped at, head by the HTML rules of the "in head" mode (its end is
// implied before the first start tag that head cannot hold, before text that is not whitespace,
// or before </body>, </html>, </br>), the rest by nesting: an end tag closes the innermost open
// element of its name, ending the elements opened inside it where it stands. What is left open
// ends with the page.
class HtmlElementTable {
public:
    static std::vector<HtmlElementSpan> build(QByteArrayView page, const std::vector<HtmlToken>& tokens);

    // The lower-case names that decide structure.
    static bool isVoid(QByteArrayView lowerName);
    static bool isRawText(QByteArrayView lowerName);
    static bool isAllowedInHead(QByteArrayView lowerName);
};

}  // namespace host

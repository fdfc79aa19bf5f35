#pragma once

#include "HtmlEncoding.h"

#include <QByteArrayView>
#include <QString>

namespace host {

// Character references as the HTML5 tokenizer reads them: numeric (decimal and hex, with the
// windows-1252 repairs for 0x80..0x9F, U+FFFD for 0, surrogates and out-of-range numbers) and
// named ones from HTML's whole table of names. The longest name wins.
class HtmlCharRefs {
public:
    // An attribute value: a name without ';' followed by '=' or a letter or digit stays as
    // written ("?a=1&copy=2" keeps "&copy").
    static QString decodeAttribute(QByteArrayView raw, const HtmlEncoding& encoding);
    // Text of an RCDATA element such as title.
    static QString decodeText(QByteArrayView raw, const HtmlEncoding& encoding);

private:
    static QString decode(QByteArrayView raw, const HtmlEncoding& encoding, bool inAttribute);
};

}  // namespace host

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace host {

// How a page's bytes become text and text becomes bytes. Pages carry no reliable declaration
// (FrontPage-era pages say one thing in a meta tag and hold another), so the bytes decide: a page
// that is valid UTF-8 (with or without a byte-order mark) is read as UTF-8, any other page as
// windows-1252, the code page such pages were written in. Both directions use the same choice,
// so text written into a page matches the bytes around it.
class HtmlEncoding {
public:
    enum Kind { Utf8, Windows1252 };

    static HtmlEncoding of(QByteArrayView page) { return HtmlEncoding(isValidUtf8(page) ? Utf8 : Windows1252); }
    explicit HtmlEncoding(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    QString decode(QByteArrayView bytes) const;
    // Characters windows-1252 cannot hold are written as numeric character references.
    QByteArray encode(const QString& text) const;

    static bool isValidUtf8(QByteArrayView bytes);
    // The character a windows-1252 byte stands for.
    static char16_t windows1252ToUnicode(unsigned char byte);

private:
    Kind m_kind;
};

}  // namespace host

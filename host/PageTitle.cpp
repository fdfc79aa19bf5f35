#include "PageTitle.h"

#include "HtmlCharRefs.h"
#include "HtmlTokenizer.h"

namespace host {

namespace {
// ASCII white space only, as browsers treat a title: a no-break space stays.
QString collapseWhitespace(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (QChar c : text) {
        if (c.unicode() < 0x80 && HtmlTokenizer::isWhitespace(char(c.unicode()))) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace)
            out.append(u' ');
        pendingSpace = false;
        out.append(c);
    }
    return out;
}
}  // namespace

QString pageTitleOf(const QByteArray& pageBytes)
{
    const std::vector<HtmlToken> tokens = HtmlTokenizer::tokenize(pageBytes);
    for (size_t k = 0; k < tokens.size(); ++k) {
        const HtmlToken& t = tokens[k];
        const QByteArrayView name = QByteArrayView(pageBytes).sliced(t.nameBegin, t.nameLength);
        if (t.kind != HtmlToken::StartTag || !HtmlTokenizer::equalsIgnoringCase(name, "title"))
            continue;
        // title is raw text: the next token, when there is one, is its end tag.
        const uint32_t textEnd = k + 1 < tokens.size() ? tokens[k + 1].begin : uint32_t(pageBytes.size());
        const QByteArrayView raw = QByteArrayView(pageBytes).sliced(t.end, textEnd - t.end);
        return collapseWhitespace(HtmlCharRefs::decodeText(raw, HtmlEncoding::of(pageBytes)));
    }
    return QString();
}

}  // namespace host

#include "HtmlElementTable.h"

#include <algorithm>

namespace host {

namespace {

bool isOneOf(QByteArrayView name, std::initializer_list<QByteArrayView> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A token's name in lower case; long names are cut (no name that decides structure is long).
class LowerName {
public:
    LowerName(QByteArrayView page, const HtmlToken& t)
    {
        m_length = std::min<size_t>(t.nameLength, sizeof m_buffer);
        for (size_t k = 0; k < m_length; ++k)
            m_buffer[k] = HtmlTokenizer::asciiLower(page[t.nameBegin + k]);
        m_truncated = t.nameLength > sizeof m_buffer;
    }
    QByteArrayView view() const { return m_truncated ? QByteArrayView() : QByteArrayView(m_buffer, qsizetype(m_length)); }

private:
    char m_buffer[24];
    size_t m_length;
    bool m_truncated;
};

class Builder {
public:
    Builder(QByteArrayView page, const std::vector<HtmlToken>& tokens) : m_page(page), m_tokens(tokens) {}
    std::vector<HtmlElementSpan> run();

private:
    void startTag(size_t& k, QByteArrayView name);
    void endTag(const HtmlToken& t, QByteArrayView name);
    void closeHead(uint32_t contentEnd, uint32_t end);
    void checkHeadText(uint32_t from, uint32_t to);
    bool sameName(const HtmlElementSpan& e, const HtmlToken& t) const;

    QByteArrayView m_page;
    const std::vector<HtmlToken>& m_tokens;
    std::vector<HtmlElementSpan> m_elements;
    std::vector<size_t> m_open;  // indexes into m_elements, innermost last
    size_t m_head = size_t(-1);  // the head element while its end is not yet known
    bool m_headSeen = false;
    // Where a comment or raw-text element that the page ends inside began, while head is open:
    // head's end goes before it, so that text put at the end of head is not swallowed by it.
    uint32_t m_openToEnd = uint32_t(-1);
};

std::vector<HtmlElementSpan> Builder::run()
{
    m_elements.reserve(m_tokens.size() / 2 + 1);
    const uint32_t n = uint32_t(m_page.size());
    uint32_t textFrom = 0;
    for (size_t k = 0; k < m_tokens.size(); ++k) {
        const HtmlToken& t = m_tokens[k];
        checkHeadText(textFrom, t.begin);
        if (t.kind == HtmlToken::StartTag) {
            startTag(k, LowerName(m_page, t).view());
        } else if (t.kind == HtmlToken::EndTag) {
            endTag(t, LowerName(m_page, t).view());
        } else if (t.unterminated && m_head != size_t(-1)) {
            m_openToEnd = t.begin;
        }
        textFrom = m_tokens[k].end;  // k may have moved past a raw-text element's end tag
    }
    if (m_openToEnd != uint32_t(-1))
        closeHead(m_openToEnd, m_openToEnd);
    checkHeadText(textFrom, n);
    closeHead(n, n);
    for (size_t index : m_open)
        m_elements[index].contentEnd = m_elements[index].end = n;
    return std::move(m_elements);
}

void Builder::startTag(size_t& k, QByteArrayView name)
{
    const HtmlToken& t = m_tokens[k];
    if (m_head != size_t(-1) && !HtmlElementTable::isAllowedInHead(name))
        closeHead(t.begin, t.begin);
    HtmlElementSpan e;
    e.begin = t.begin;
    e.startEnd = e.contentEnd = e.end = t.end;
    e.nameBegin = t.nameBegin;
    e.nameLength = t.nameLength;
    m_elements.push_back(e);
    HtmlElementSpan& added = m_elements.back();
    if (HtmlElementTable::isVoid(name)) {
        added.isVoid = true;
    } else if (HtmlElementTable::isRawText(name)) {
        // The tokenizer stops raw text only at the element's own end tag, which is next.
        const bool closed = k + 1 < m_tokens.size() && m_tokens[k + 1].kind == HtmlToken::EndTag;
        if (closed) {
            ++k;
            added.contentEnd = m_tokens[k].begin;
            added.end = m_tokens[k].end;
        } else {
            added.contentEnd = added.end = uint32_t(m_page.size());
            if (m_head != size_t(-1))
                m_openToEnd = added.begin;
        }
    } else if (name == "head") {
        // A second head start tag is ignored by the tree builder: it holds nothing.
        if (!m_headSeen) {
            m_headSeen = true;
            m_head = m_elements.size() - 1;
        }
    } else {
        m_open.push_back(m_elements.size() - 1);
    }
}

void Builder::endTag(const HtmlToken& t, QByteArrayView name)
{
    if (m_head != size_t(-1)) {
        if (name == "head") {
            closeHead(t.begin, t.end);
            return;
        }
        if (!isOneOf(name, {"body", "html", "br"}))
            return;  // ignored inside head
        closeHead(t.begin, t.begin);
    }
    for (size_t depth = m_open.size(); depth-- > 0;) {
        HtmlElementSpan& e = m_elements[m_open[depth]];
        if (!sameName(e, t))
            continue;
        for (size_t inner = depth + 1; inner < m_open.size(); ++inner)
            m_elements[m_open[inner]].contentEnd = m_elements[m_open[inner]].end = t.begin;
        e.contentEnd = t.begin;
        e.end = t.end;
        m_open.resize(depth);
        return;
    }
}

void Builder::closeHead(uint32_t contentEnd, uint32_t end)
{
    if (m_head == size_t(-1))
        return;
    m_elements[m_head].contentEnd = contentEnd;
    m_elements[m_head].end = end;
    m_head = size_t(-1);
}

// Text that is not whitespace cannot be in head: head ends where it begins.
void Builder::checkHeadText(uint32_t from, uint32_t to)
{
    if (m_head == size_t(-1))
        return;
    for (uint32_t i = from; i < to; ++i) {
        if (!HtmlTokenizer::isWhitespace(m_page[i])) {
            closeHead(i, i);
            return;
        }
    }
}

bool Builder::sameName(const HtmlElementSpan& e, const HtmlToken& t) const
{
    return e.nameLength == t.nameLength &&
           std::equal(m_page.begin() + e.nameBegin, m_page.begin() + e.nameBegin + e.nameLength,
                      m_page.begin() + t.nameBegin, [](char a, char b) {
                          return HtmlTokenizer::asciiLower(a) == HtmlTokenizer::asciiLower(b);
                      });
}

}  // namespace

std::vector<HtmlElementSpan> HtmlElementTable::build(QByteArrayView page, const std::vector<HtmlToken>& tokens)
{
    return Builder(page, tokens).run();
}

bool HtmlElementTable::isVoid(QByteArrayView name)
{
    return isOneOf(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img",
                          "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

bool HtmlElementTable::isRawText(QByteArrayView name)
{
    return isOneOf(name, {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes",
                          "plaintext"});
}

bool HtmlElementTable::isAllowedInHead(QByteArrayView name)
{
    return isOneOf(name, {"base", "basefont", "bgsound", "link", "meta", "title", "noscript", "noframes",
                          "style", "script", "template", "head", "html"});
}

}  // namespace host

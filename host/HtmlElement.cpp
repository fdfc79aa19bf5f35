/*
 * Implements a page element as a dispatchable object that holds only its identity, the shared
 * document state and the document. Each call looks up its current span again through
 * State::element, so it sees the bytes as they stand now and throws once the element is gone.
 * Reads decode slices of the page with the encoding fixed from the bytes as first read. Writes
 * encode text the same way and go through State::replace, which rebuilds the table and carries
 * identities over. The dispatch table maps script names to these methods.
 */
#include "HtmlElement.h"

#include "HtmlCharRefs.h"
#include "HtmlDocumentState.h"

#include "com/DispatchTable.h"
#include "com/Error.h"

namespace host {

HtmlElement::HtmlElement(ComPtr<HtmlDocument> document, std::shared_ptr<HtmlDocument::State> state, uint32_t id)
    : m_document(std::move(document)), m_state(std::move(state)), m_id(id)
{
}

ComPtr<HtmlElement> HtmlElement::create(ComPtr<HtmlDocument> document, std::shared_ptr<HtmlDocument::State> state,
                                        uint32_t id)
{
    return ComPtr<HtmlElement>(new HtmlElement(std::move(document), std::move(state), id));
}

const HtmlElementSpan& HtmlElement::span() const
{
    return m_state->element(m_id);
}

QString HtmlElement::tagName()
{
    // The name is lowered byte by byte, decoded, then upper-cased: a tag written "<Img" gives
    // "IMG".
    return m_state->encoding().decode(m_state->lowerName(span())).toUpper();
}

QString HtmlElement::getAttribute(const QString& name)
{
    const HtmlElementSpan& e = span();
    // Only ASCII letters are folded, so any other letters must match exactly as written in the
    // page.
    QByteArray wanted = m_state->encoding().encode(name);
    for (char& c : wanted)
        c = HtmlTokenizer::asciiLower(c);
    const QByteArray& page = m_state->bytes;
    // A token is rebuilt from the start tag's offsets so that the tokenizer's own rules read the
    // attributes.
    HtmlToken tag;
    tag.begin = e.begin;
    tag.end = e.startEnd;
    tag.nameBegin = e.nameBegin;
    tag.nameLength = e.nameLength;
    // The first of duplicate attributes counts, as in the tokenizer.
    for (const HtmlAttributeSpan& a : HtmlTokenizer::attributesOf(page, tag)) {
        const QByteArrayView attributeName(page.constData() + a.nameBegin, a.nameEnd - a.nameBegin);
        if (HtmlTokenizer::equalsIgnoringCase(attributeName, wanted)) {
            const QByteArrayView raw(page.constData() + a.valueBegin, a.valueEnd - a.valueBegin);
            return HtmlCharRefs::decodeAttribute(raw, m_state->encoding());
        }
    }
    // An absent attribute gives a null QString.
    return QString();
}

QString HtmlElement::src()
{
    return getAttribute(QStringLiteral("src"));
}

QString HtmlElement::outerHTML()
{
    const HtmlElementSpan& e = span();
    // From the start tag's '<' to end: when the end is implied, no end tag is included.
    return m_state->encoding().decode(QByteArrayView(m_state->bytes).sliced(e.begin, e.end - e.begin));
}

void HtmlElement::setOuterHTML(const QString& html)
{
    const HtmlElementSpan& e = span();
    // The range starts at this element's own start tag, so replace drops its identity even when
    // the text is unchanged; afterwards this object throws, and any element written in html gets a
    // new identity.
    m_state->replace(e.begin, e.end, m_state->encoding().encode(html));
}

void HtmlElement::insertAdjacentHTML(const QString& where, const QString& html)
{
    // The position is checked before the emptiness test, so a bad where throws even for empty
    // html. Empty html changes nothing and does not mark the page modified.
    const uint32_t at = insertionPoint(where);
    if (!html.isEmpty())
        m_state->replace(at, at, m_state->encoding().encode(html));
}

uint32_t HtmlElement::insertionPoint(const QString& where) const
{
    const HtmlElementSpan& e = span();
    const QString w = where.toLower();
    // At begin the element's own start tag moves with the inserted bytes and keeps its identity;
    // at end it is untouched.
    if (w == u"beforebegin")
        return e.begin;
    if (w == u"afterend")
        return e.end;
    if (w != u"afterbegin" && w != u"beforeend")
        throw com::Error(com::E_INVALIDARG,
                         QStringLiteral("insertAdjacentHTML: \"%1\" is not a place to insert; use beforeBegin, "
                                        "afterBegin, beforeEnd or afterEnd.")
                             .arg(where));
    // Checked after the name test, so beforeBegin and afterEnd still work on void elements.
    if (e.isVoid)
        throw com::Error(com::E_INVALIDARG,
                         QStringLiteral("insertAdjacentHTML: a %1 element holds no content, so nothing can be "
                                        "inserted %2 it.")
                             .arg(QString::fromLatin1(m_state->lowerName(e)).toUpper(), where));
    // afterBegin goes just after the start tag's '>'. beforeEnd goes at the end tag's '<', or
    // where the end is implied.
    return w == u"afterbegin" ? e.startEnd : e.contentEnd;
}

namespace {
const com::DispatchTable<HtmlElement>& elementTable()
{
    using Table = com::DispatchTable<HtmlElement>;
    using V = com::Variant;
    static const Table table{
        {1, "tagName", Table::Get, [](HtmlElement& e, com::InvokeKind, std::span<V> a) {
             com::requireArgs(a, 0, 0);
             return V(e.tagName());
         }},
        {2, "getAttribute", Table::Method, [](HtmlElement& e, com::InvokeKind, std::span<V> a) {
             // The second argument (flags) of the DHTML method is accepted and has no effect.
             com::requireArgs(a, 1, 2);
             return V(e.getAttribute(a[0].toString()));
         }},
        {3, "src", Table::Get, [](HtmlElement& e, com::InvokeKind, std::span<V> a) {
             com::requireArgs(a, 0, 0);
             return V(e.src());
         }},
        {4, "outerHTML", Table::GetPut, [](HtmlElement& e, com::InvokeKind kind, std::span<V> a) {
             // A put takes the new text as its one argument; a get takes none.
             if (kind == com::InvokeKind::PropertyPut) {
                 com::requireArgs(a, 1, 1);
                 e.setOuterHTML(a[0].toString());
                 return V();
             }
             com::requireArgs(a, 0, 0);
             return V(e.outerHTML());
         }},
        {5, "insertAdjacentHTML", Table::Method, [](HtmlElement& e, com::InvokeKind, std::span<V> a) {
             com::requireArgs(a, 2, 2);
             e.insertAdjacentHTML(a[0].toString(), a[1].toString());
             return V();
         }},
    };
    return table;
}
}  // namespace

com::DispId HtmlElement::GetIDOfName(const QString& name)
{
    return elementTable().idOf(name);
}

com::Variant HtmlElement::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return elementTable().invoke(*this, id, kind, args);
}

}  // namespace host

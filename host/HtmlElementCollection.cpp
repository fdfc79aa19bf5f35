/*
 * Implements an element collection as a fixed list of element identities over the shared document
 * state. Item wraps one identity in a new element object on each call, and tags filters the list
 * into a new collection. The list is never re-read after an edit, so indexes stay put while
 * elements are removed, and a removed element surfaces only when used.
 */
#include "HtmlElementCollection.h"

#include "HtmlDocumentState.h"
#include "HtmlElement.h"

#include "com/DispatchTable.h"
#include "com/Error.h"

namespace host {

HtmlElementCollection::HtmlElementCollection(ComPtr<HtmlDocument> document, std::shared_ptr<HtmlDocument::State> state,
                                             std::vector<uint32_t> ids)
    : m_document(std::move(document)), m_state(std::move(state)), m_ids(std::move(ids))
{
}

ComPtr<HtmlElementCollection> HtmlElementCollection::create(ComPtr<HtmlDocument> document,
                                                            std::shared_ptr<HtmlDocument::State> state,
                                                            std::vector<uint32_t> ids)
{
    return ComPtr<HtmlElementCollection>(new HtmlElementCollection(std::move(document), std::move(state), std::move(ids)));
}

int32_t HtmlElementCollection::length()
{
    return int32_t(m_ids.size());
}

ComPtr<PageElement> HtmlElementCollection::Item(int32_t index)
{
    // Valid indexes are 0 to length() - 1; any other index throws, and the message gives the
    // count.
    if (index < 0 || size_t(index) >= m_ids.size())
        throw com::Error(com::E_INVALIDARG, QStringLiteral("Item(%1): the index is out of range; the collection holds %2 element(s).")
                                                .arg(index)
                                                .arg(m_ids.size()));
    // A removed identity still yields an element here; the element throws on its first call.
    return HtmlElement::create(m_document, m_state, m_ids[size_t(index)]);
}

ComPtr<ElementCollection> HtmlElementCollection::tags(const QString& name)
{
    // Tag names are ASCII in practice; the page's own encoding keeps any other letters comparable.
    QByteArray wanted = m_state->encoding().encode(name);
    // Only ASCII letters are folded: "IMG" becomes "img" and so matches "<img" and "<IMG".
    for (char& c : wanted)
        c = HtmlTokenizer::asciiLower(c);
    std::vector<uint32_t> matching;
    for (uint32_t id : m_ids) {
        // isAlive must come first because element() throws for a removed identity. Removed
        // elements are left out, so the result can be shorter than a fresh listing of the same
        // source; the order is kept.
        if (m_state->isAlive(id) && m_state->lowerName(m_state->element(id)) == wanted)
            matching.push_back(id);
    }
    return create(m_document, m_state, std::move(matching));
}

namespace {
const com::DispatchTable<HtmlElementCollection>& collectionTable()
{
    using Table = com::DispatchTable<HtmlElementCollection>;
    using V = com::Variant;
    static const Table table{
        {com::DISPID_VALUE, "Item", Table::Method | Table::Get, [](HtmlElementCollection& c, com::InvokeKind, std::span<V> a) {
             com::requireArgs(a, 1, 1);
             return V(c.Item(a[0].toInt32()));
         }},
        {1, "length", Table::Get, [](HtmlElementCollection& c, com::InvokeKind, std::span<V> a) {
             com::requireArgs(a, 0, 0);
             return V(c.length());
         }},
        {2, "tags", Table::Method, [](HtmlElementCollection& c, com::InvokeKind, std::span<V> a) {
             com::requireArgs(a, 1, 1);
             return V(c.tags(a[0].toString()));
         }},
    };
    return table;
}
}  // namespace

com::DispId HtmlElementCollection::GetIDOfName(const QString& name)
{
    return collectionTable().idOf(name);
}

com::Variant HtmlElementCollection::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return collectionTable().invoke(*this, id, kind, args);
}

}  // namespace host

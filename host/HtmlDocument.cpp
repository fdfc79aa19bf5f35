/*
 * Keeps a page's bytes in a State that the document shares with every collection and element taken
 * from it, and builds the element table from those bytes on first read and again after each edit.
 * all() parses on demand and hands out element identities; elements later find their current span
 * through State::element, which maps an identity to an index in the table. replace() edits the
 * bytes, re-tokenizes the whole page and carries identities over to start tags that survived the
 * edit, then tells the observer on the first edit only. Scripts reach the document through a
 * dispatch table whose one member is all.
 */
#include "HtmlDocument.h"

#include "HtmlDocumentState.h"
#include "HtmlElementCollection.h"

#include "com/DispatchTable.h"
#include "com/Error.h"

#include <algorithm>

namespace host {

void HtmlDocument::State::parse()
{
    if (parsed)
        return;
    elements = HtmlElementTable::build(bytes, HtmlTokenizer::tokenize(bytes));
    // An empty kept list gives every element a fresh identity: 0, 1, 2, ... in document order.
    assignIds({});
    parsed = true;
}

const HtmlEncoding& HtmlDocument::State::encoding()
{
    // Decided once from the bytes as read: an edit must not switch how the rest is read.
    if (!m_encoding)
        m_encoding = HtmlEncoding::of(bytes);
    return *m_encoding;
}

const HtmlElementSpan& HtmlDocument::State::element(uint32_t id) const
{
    if (!isAlive(id))
        throw com::Error(com::E_FAIL, QStringLiteral("The element was removed from the page; it can no longer be used."));
    return elements[size_t(m_indexOfId[id])];
}

QByteArray HtmlDocument::State::lowerName(const HtmlElementSpan& e) const
{
    QByteArray name = bytes.mid(e.nameBegin, e.nameLength);
    for (char& c : name)
        c = HtmlTokenizer::asciiLower(c);
    return name;
}

void HtmlDocument::State::replace(uint32_t begin, uint32_t end, const QByteArray& replacement)
{
    encoding();  // fix the reading before the bytes change
    // Replacing bytes [10, 20) with 4 bytes gives delta -6, so a start tag that was at 30 is
    // expected at 24 afterwards.
    const int64_t delta = int64_t(replacement.size()) - int64_t(end - begin);
    // Where each surviving element's start tag lies after the edit, with its identity.
    std::vector<std::pair<uint32_t, uint32_t>> kept;
    kept.reserve(elements.size());
    for (const HtmlElementSpan& e : elements) {
        // An element that starts inside [begin, end) is left out of kept, so it dies. With begin
        // == end (an insertion), an element starting exactly there is shifted and kept. Because
        // elements is in document order, kept stays sorted by new offset, which assignIds relies
        // on.
        if (e.begin < begin)
            kept.emplace_back(e.begin, e.id);
        else if (e.begin >= end)
            kept.emplace_back(uint32_t(int64_t(e.begin) + delta), e.id);
    }
    bytes.replace(qsizetype(begin), qsizetype(end - begin), replacement);
    elements = HtmlElementTable::build(bytes, HtmlTokenizer::tokenize(bytes));
    assignIds(kept);
    // Only the first edit notifies the observer; later edits change the bytes silently.
    if (!modified) {
        modified = true;
        if (observer)
            observer->documentChanged(document);
    }
}

// An element keeps its identity when a start tag still begins where its start tag moved to;
// everything else is new.
void HtmlDocument::State::assignIds(const std::vector<std::pair<uint32_t, uint32_t>>& kept)
{
    // Every identity is first marked removed, and only those matched below are revived, so
    // identities are never reused and a dead one stays dead.
    std::fill(m_indexOfId.begin(), m_indexOfId.end(), -1);
    size_t next = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        HtmlElementSpan& e = elements[i];
        // Both lists ascend by offset, so one forward pass pairs them; kept entries whose offset
        // no start tag now has are passed over and stay dead.
        while (next < kept.size() && kept[next].first < e.begin)
            ++next;
        if (next < kept.size() && kept[next].first == e.begin) {
            e.id = kept[next].second;
            ++next;
        } else {
            // A new identity is the next unused slot, so identities only grow.
            e.id = uint32_t(m_indexOfId.size());
            m_indexOfId.push_back(-1);
        }
        m_indexOfId[e.id] = int32_t(i);
    }
}

HtmlDocument::HtmlDocument(QByteArray source) : m_state(std::make_shared<State>())
{
    m_state->bytes = std::move(source);
    m_state->document = this;
}

HtmlDocument::~HtmlDocument()
{
    if (m_state->observer)
        m_state->observer->documentDestroyed(this);
}

ComPtr<HtmlDocument> HtmlDocument::fromBytes(QByteArray source)
{
    return ComPtr<HtmlDocument>(new HtmlDocument(std::move(source)));
}

const QByteArray& HtmlDocument::bytes() const
{
    return m_state->bytes;
}

bool HtmlDocument::isModified() const
{
    return m_state->modified;
}

void HtmlDocument::setObserver(DocumentObserver* observer)
{
    m_state->observer = observer;
}

ComPtr<ElementCollection> HtmlDocument::all()
{
    m_state->parse();
    std::vector<uint32_t> ids;
    ids.reserve(m_state->elements.size());
    for (const HtmlElementSpan& e : m_state->elements)
        ids.push_back(e.id);
    // The collection gets a snapshot of the current identities; later edits do not change it.
    return HtmlElementCollection::create(ComPtr<HtmlDocument>(this), m_state, std::move(ids));
}

namespace {
const com::DispatchTable<HtmlDocument>& documentTable()
{
    using Table = com::DispatchTable<HtmlDocument>;
    static const Table table{
        {1, "all", Table::Get, [](HtmlDocument& d, com::InvokeKind, std::span<com::Variant> a) {
             com::requireArgs(a, 0, 0);
             return com::Variant(d.all());
         }},
    };
    return table;
}
}  // namespace

com::DispId HtmlDocument::GetIDOfName(const QString& name)
{
    return documentTable().idOf(name);
}

com::Variant HtmlDocument::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return documentTable().invoke(*this, id, kind, args);
}

}  // namespace host

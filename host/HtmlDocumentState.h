#pragma once

#include "HtmlDocument.h"
#include "HtmlElementTable.h"
#include "HtmlEncoding.h"

#include <optional>
#include <vector>

namespace host {

// What a document and the collections and elements taken from it share: the page's bytes, the
// element table (built on first use, rebuilt after each edit) and the identities of elements,
// which survive edits elsewhere in the page.
struct HtmlDocument::State {
    QByteArray bytes;
    bool modified = false;
    DocumentObserver* observer = nullptr;  // not owned
    HtmlDocument* document = nullptr;      // not owned; the document owns this state

    // Elements in document order; empty until parse() (no table is kept for a page never read).
    std::vector<HtmlElementSpan> elements;
    bool parsed = false;

    void parse();
    const HtmlEncoding& encoding();
    // The element with that identity; throws when it was removed.
    const HtmlElementSpan& element(uint32_t id) const;
    bool isAlive(uint32_t id) const { return id < m_indexOfId.size() && m_indexOfId[id] >= 0; }
    // Replaces bytes [begin, end) with replacement, re-reads the structure and tells the
    // observer about the first change. Elements that began inside [begin, end) are gone.
    void replace(uint32_t begin, uint32_t end, const QByteArray& replacement);

    // The element's name in the page's letters; lower-cased.
    QByteArray lowerName(const HtmlElementSpan& e) const;

private:
    void assignIds(const std::vector<std::pair<uint32_t, uint32_t>>& kept);
    std::optional<HtmlEncoding> m_encoding;
    std::vector<int32_t> m_indexOfId;  // id -> index into elements, -1 once removed
};

}  // namespace host

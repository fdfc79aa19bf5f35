#pragma once

#include "HtmlDocument.h"

#include <vector>

namespace host {

// A listing of elements taken at one moment, in document order. It does not follow later edits:
// a caller may remove several of its elements while walking it by index; a removed element is
// still listed, and throws when used.
class HtmlElementCollection final : public com::ComObject<ElementCollection> {
public:
    // document: kept alive by the collection; ids: element identities in state.
    static ComPtr<HtmlElementCollection> create(ComPtr<HtmlDocument> document,
                                                std::shared_ptr<HtmlDocument::State> state,
                                                std::vector<uint32_t> ids);

    int32_t length() override;
    ComPtr<PageElement> Item(int32_t index) override;
    ComPtr<ElementCollection> tags(const QString& name) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    HtmlElementCollection(ComPtr<HtmlDocument> document, std::shared_ptr<HtmlDocument::State> state,
                          std::vector<uint32_t> ids);
    ~HtmlElementCollection() override = default;
    friend class com::ComObject<ElementCollection>;

    ComPtr<HtmlDocument> m_document;
    std::shared_ptr<HtmlDocument::State> m_state;
    std::vector<uint32_t> m_ids;
};

}  // namespace host

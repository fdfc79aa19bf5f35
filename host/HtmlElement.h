#pragma once

#include "HtmlDocument.h"

namespace host {

struct HtmlElementSpan;

// An element of a page document, known by its identity: it follows its bytes through edits
// elsewhere in the page, and every call throws once the element itself was removed.
class HtmlElement final : public com::ComObject<PageElement> {
public:
    // document: kept alive by the element.
    static ComPtr<HtmlElement> create(ComPtr<HtmlDocument> document, std::shared_ptr<HtmlDocument::State> state,
                                      uint32_t id);

    QString tagName() override;
    QString getAttribute(const QString& name) override;
    QString src() override;
    QString outerHTML() override;
    // Any text replaces the element's bytes; "" removes them.
    void setOuterHTML(const QString& html) override;
    // where, in any letter case: "beforeBegin", "afterBegin", "beforeEnd" or "afterEnd".
    void insertAdjacentHTML(const QString& where, const QString& html) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    HtmlElement(ComPtr<HtmlDocument> document, std::shared_ptr<HtmlDocument::State> state, uint32_t id);
    ~HtmlElement() override = default;
    friend class com::ComObject<PageElement>;

    const HtmlElementSpan& span() const;
    uint32_t insertionPoint(const QString& where) const;

    ComPtr<HtmlDocument> m_document;
    std::shared_ptr<HtmlDocument::State> m_state;
    uint32_t m_id;
};

}  // namespace host

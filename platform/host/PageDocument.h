#pragma once

#include "HostFwd.h"

namespace host {

// A page's document: the elements written in its source.
struct PageDocument : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D008}"_guid;
    using Base = com::IDispatch;

    virtual ComPtr<ElementCollection> all() = 0;
};

struct ElementCollection : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D009}"_guid;
    using Base = com::IDispatch;

    virtual int32_t length() = 0;
    // From 0, in document order; throws for an index out of range.
    virtual ComPtr<PageElement> Item(int32_t index) = 0;
    // The elements of that tag name (any letter case), in document order.
    virtual ComPtr<ElementCollection> tags(const QString& name) = 0;
};

struct PageElement : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D00A}"_guid;
    using Base = com::IDispatch;

    virtual QString tagName() = 0;  // upper case
    // The attribute as written, character references decoded; "" when absent.
    virtual QString getAttribute(const QString& name) = 0;
    virtual QString src() = 0;
    // The element's source text, start tag to end tag.
    virtual QString outerHTML() = 0;
    // "" removes exactly the element's bytes. Throws once the element was removed.
    virtual void setOuterHTML(const QString& html) = 0;
    // where: "beforeEnd" inserts just before the element's end tag (or where its end is implied).
    virtual void insertAdjacentHTML(const QString& where, const QString& html) = 0;
};

}  // namespace host

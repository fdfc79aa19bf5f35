#pragma once

#include "host/PageDocument.h"

#include "com/ComObject.h"

#include <QByteArray>

#include <memory>

namespace host {

class HtmlDocument;

// The page window's view of its document: told when the document is first changed (so the
// window starts keeping it) and when it is destroyed.
class DocumentObserver {
public:
    virtual void documentChanged(HtmlDocument* document) = 0;
    virtual void documentDestroyed(HtmlDocument* document) = 0;

protected:
    ~DocumentObserver() = default;
};

// A page document over the page's own bytes: the bytes plus the byte ranges of the tags written
// in them. Edits change exactly the bytes of the element concerned; every other byte stays.
class HtmlDocument final : public com::ComObject<PageDocument> {
public:
    // source: the page's bytes exactly as read from disk.
    static ComPtr<HtmlDocument> fromBytes(QByteArray source);

    // The current bytes, with every edit applied.
    const QByteArray& bytes() const;
    bool isModified() const;

    // Not owned; must outlive the document or be cleared first.
    void setObserver(DocumentObserver* observer);

    // PageDocument
    ComPtr<ElementCollection> all() override;
    // IDispatch
    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    struct State;  // shared with the collections and elements taken from this document

private:
    explicit HtmlDocument(QByteArray source);
    ~HtmlDocument() override;
    std::shared_ptr<State> m_state;
    friend class com::ComObject<PageDocument>;
};

}  // namespace host

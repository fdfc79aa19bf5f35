#pragma once

#include "com/ComObject.h"
#include "com/Dispatch.h"

#include <QString>

#include <vector>

namespace host {

// A read-only collection handed out over dispatch (a folder's Files and Folders): Count, and
// Item by number from 0 or by an item's name. Holds its items.
class DispatchList final : public com::ComObject<com::IDispatch> {
public:
    struct Entry {
        QString name;
        com::ComPtr<com::IDispatch> item;
    };
    static com::ComPtr<DispatchList> create(std::vector<Entry> entries);

    int32_t Count() const { return int32_t(m_entries.size()); }
    com::ComPtr<com::IDispatch> Item(const com::Variant& index) const;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    explicit DispatchList(std::vector<Entry> entries) : m_entries(std::move(entries)) {}
    ~DispatchList() override = default;
    std::vector<Entry> m_entries;
};

}  // namespace host

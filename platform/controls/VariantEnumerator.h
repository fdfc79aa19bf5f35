#pragma once

#include <com/ComObject.h>
#include <com/Variant.h>

#include <vector>

namespace controls {

// What a collection's _NewEnum (DISPID_NEWENUM) hands out: a cursor over its items, as a
// script's For Each walks them.
struct IEnumVariant : com::IUnknown {
    static constexpr com::Guid iid = "{00020404-0000-0000-C000-000000000046}"_guid;
    // Copies up to count items into out; S_FALSE when fewer than count were left.
    virtual com::HRESULT Next(uint32_t count, com::Variant* out, uint32_t* fetched) = 0;
    virtual com::HRESULT Skip(uint32_t count) = 0;
    virtual com::HRESULT Reset() = 0;
};

// An enumerator over a copy of the items taken when it was made, so the collection may change
// while a walk goes on.
class PLATFORM_EXPORT VariantEnumerator final : public com::ComObject<IEnumVariant> {
public:
    static com::ComPtr<IEnumVariant> create(std::vector<com::Variant> items);

    com::HRESULT Next(uint32_t count, com::Variant* out, uint32_t* fetched) override;
    com::HRESULT Skip(uint32_t count) override;
    com::HRESULT Reset() override;

private:
    explicit VariantEnumerator(std::vector<com::Variant> items);
    ~VariantEnumerator() override;

    std::vector<com::Variant> m_items;
    size_t m_position = 0;
};

}  // namespace controls

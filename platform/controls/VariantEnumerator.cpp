/*
 * Hands out copies of the Variants it owns through one cursor, m_position, which Next and Skip
 * move forward and Reset puts back to 0. The constructor is private, so objects come from create.
 */
#include "VariantEnumerator.h"

namespace controls {

using com::HRESULT;

VariantEnumerator::VariantEnumerator(std::vector<com::Variant> items) : m_items(std::move(items)) {}

VariantEnumerator::~VariantEnumerator() = default;

com::ComPtr<IEnumVariant> VariantEnumerator::create(std::vector<com::Variant> items)
{
    return com::ComPtr<IEnumVariant>(new VariantEnumerator(std::move(items)));
}

HRESULT VariantEnumerator::Next(uint32_t count, com::Variant* out, uint32_t* fetched)
{
    if (!out && count > 0)
        return com::E_POINTER;
    uint32_t n = 0;
    while (n < count && m_position < m_items.size())
        out[n++] = m_items[m_position++];
    if (fetched)
        *fetched = n;
    return n == count ? com::S_OK : com::S_FALSE;
}

HRESULT VariantEnumerator::Skip(uint32_t count)
{
    // m_position never passes the size, so left cannot wrap: with 3 items at position 2, Skip(5)
    // moves to 3 and returns S_FALSE.
    const size_t left = m_items.size() - m_position;
    m_position += std::min<size_t>(count, left);
    return count <= left ? com::S_OK : com::S_FALSE;
}

HRESULT VariantEnumerator::Reset()
{
    m_position = 0;
    return com::S_OK;
}

}  // namespace controls

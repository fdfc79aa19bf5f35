/*
 * Builds the platform's error value and maps FACILITY_CONTROL codes back to runtime numbers.
 */
#include "Error.h"

#include "OwnedString.h"

namespace com {

Error::Error(HRESULT code, QString description, QString source)
    : m_code(code), m_description(ownedCopy(description)), m_source(ownedCopy(source)),
      m_what(m_description.toStdString())
{
}

int Error::number() const
{
    // 0x800A0006 gives 6; any other code, E_FAIL included, comes back whole as a negative int.
    if ((uint32_t(m_code) & 0xFFFF0000u) == 0x800A0000u)
        return int(uint32_t(m_code) & 0xFFFFu);
    return m_code;
}

Error controlError(int number, const QString& description)
{
    return Error(makeControlError(number), description);
}

}  // namespace com

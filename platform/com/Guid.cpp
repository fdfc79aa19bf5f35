/*
 * Converts GUIDs between text and value at run time, turning parse failures into a false result or
 * a com::Error.
 */
#include "Guid.h"

#include "Error.h"

namespace com {

bool Guid::tryParse(const QString& text, Guid& out)
{
    const QByteArray latin = text.trimmed().toLatin1();
    try {
        out = parse(std::string_view(latin.constData(), size_t(latin.size())));
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

Guid Guid::fromString(const QString& text)
{
    Guid g;
    if (!tryParse(text, g))
        throw Error(E_INVALIDARG, QStringLiteral("\"%1\" is not a valid GUID.").arg(text));
    return g;
}

QString Guid::toString() const
{
    // Groups are zero-padded and upper case; the first two data4 bytes come before the fourth
    // hyphen.
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                             data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
}

}  // namespace com

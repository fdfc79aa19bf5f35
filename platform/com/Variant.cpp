#include "Variant.h"

#include <cmath>
#include <limits>

namespace com {

namespace {
Error typeMismatch() { return Error(DISP_E_TYPEMISMATCH, QStringLiteral("Type mismatch")); }
Error overflow() { return Error(DISP_E_OVERFLOW, QStringLiteral("Overflow")); }

// Automation rounds half to even when it narrows a real to an integer.
double roundHalfEven(double v) { return std::nearbyint(v); }

double parseNumber(const QString& s)
{
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    if (!ok)
        throw typeMismatch();
    return d;
}
}  // namespace

Variant Variant::byRef(Variant* target)
{
    Variant v;
    v.m_value = target;
    return v;
}

VarType Variant::type() const
{
    // The std::variant index is the VarType: the alternatives are declared in the enum's order,
    // monostate as Empty through Variant* as ByRef, so reordering either one breaks this cast.
    return VarType(m_value.index());
}

bool Variant::isObject() const
{
    return deref().type() == VarType::Object;
}

Variant& Variant::deref()
{
    Variant* v = this;
    // A reference may name another reference; the loop follows the chain to the first variable
    // that holds a value.
    while (auto p = std::get_if<Variant*>(&v->m_value))
        v = *p;
    return *v;
}

const Variant& Variant::deref() const
{
    return const_cast<Variant*>(this)->deref();
}

double Variant::toDouble() const
{
    const Variant& v = deref();
    switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Int16: return std::get<int16_t>(v.m_value);
    case VarType::Int32: return std::get<int32_t>(v.m_value);
    case VarType::Single: return std::get<float>(v.m_value);
    case VarType::Double: return std::get<double>(v.m_value);
    // A True Boolean reads as -1, not 1.
    case VarType::Bool: return std::get<VariantBool>(v.m_value).value;
    case VarType::String: return parseNumber(std::get<QString>(v.m_value));
    default: throw typeMismatch();
    }
}

int32_t Variant::toInt32() const
{
    const Variant& v = deref();
    if (v.type() == VarType::Int32)
        return std::get<int32_t>(v.m_value);
    const double d = roundHalfEven(v.toDouble());
    // The negated test also rejects NaN, since any comparison with NaN is false; 2147483647.5
    // rounds to 2147483648 and throws Overflow.
    if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()))
        throw overflow();
    return int32_t(d);
}

int16_t Variant::toInt16() const
{
    // 2.5 becomes 2 and 3.5 becomes 4, while 32767.5 rounds to 32768, which is past the Int16
    // range and throws Overflow.
    const double d = roundHalfEven(toDouble());
    if (!(d >= std::numeric_limits<int16_t>::min() && d <= std::numeric_limits<int16_t>::max()))
        throw overflow();
    return int16_t(d);
}

float Variant::toSingle() const
{
    const double d = toDouble();
    // Only finite values beyond the float range overflow; infinities and NaN convert unchanged.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        throw overflow();
    return float(d);
}

bool Variant::toBool() const
{
    const Variant& v = deref();
    if (v.type() == VarType::String) {
        const QString s = std::get<QString>(v.m_value).trimmed();
        // "True" and "False" are matched without regard to case after trimming. Any other string
        // must parse as a number, so " 0 " is False and "yes" is a type mismatch.
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return parseNumber(s) != 0;
    }
    return v.toDouble() != 0;
}

QString Variant::toString() const
{
    const Variant& v = deref();
    switch (v.type()) {
    case VarType::Empty: return QString();
    case VarType::Int16: return QString::number(std::get<int16_t>(v.m_value));
    case VarType::Int32: return QString::number(std::get<int32_t>(v.m_value));
    // Seven significant digits for Single keep the widening noise out of the text, so 0.1f prints
    // as "0.1"; Double gets fifteen.
    case VarType::Single: return QString::number(double(std::get<float>(v.m_value)), 'g', 7);
    case VarType::Double: return QString::number(std::get<double>(v.m_value), 'g', 15);
    case VarType::Bool: return std::get<VariantBool>(v.m_value).value ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::String: return std::get<QString>(v.m_value);
    default: throw typeMismatch();
    }
}

ComPtr<IUnknown> Variant::toUnknown() const
{
    const Variant& v = deref();
    if (v.type() == VarType::Empty)
        return {};
    if (v.type() != VarType::Object)
        throw typeMismatch();
    return std::get<ComPtr<IUnknown>>(v.m_value);
}

bool Variant::operator==(const Variant& other) const
{
    // Compares the stored alternatives as they are, without deref. An Int16 5 differs from an
    // Int32 5, and two references are equal only when they name the same variable.
    return m_value == other.m_value;
}

QString Variant::debugString() const
{
    const Variant& v = deref();
    switch (v.type()) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Int16: return QStringLiteral("Integer ") + v.toString();
    case VarType::Int32: return QStringLiteral("Long ") + v.toString();
    case VarType::Single: return QStringLiteral("Single ") + v.toString();
    case VarType::Double: return QStringLiteral("Double ") + v.toString();
    case VarType::Bool: return QStringLiteral("Boolean ") + v.toString();
    case VarType::String: return QStringLiteral("String \"%1\"").arg(v.toString());
    // An Object holding no pointer prints as Nothing.
    case VarType::Object: return std::get<ComPtr<IUnknown>>(v.m_value) ? QStringLiteral("Object") : QStringLiteral("Nothing");
    default: return QStringLiteral("?");
    }
}

}  // namespace com

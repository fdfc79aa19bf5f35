#pragma once

#include "ComPtr.h"
#include "Export.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace com {

struct IDispatch;

enum class VarType { Empty, Int16, Int32, Single, Double, Bool, String, Object, ByRef };

// A 16-bit Boolean as automation passes it: True is -1, False is 0.
struct VariantBool {
    int16_t value = 0;
    static constexpr int16_t True = -1;
    static constexpr int16_t False = 0;
    bool operator==(const VariantBool&) const = default;
};

// The value type of dispatch calls. Coercions follow the automation rules the callers expect:
// numbers convert among each other (with overflow errors), Booleans are -1/0, strings parse as
// numbers, Empty reads as 0, "" or False. A failed coercion throws DISP_E_TYPEMISMATCH or
// DISP_E_OVERFLOW.
class PLATFORM_EXPORT Variant {
public:
    Variant() = default;
    Variant(int16_t v) : m_value(v) {}
    Variant(int32_t v) : m_value(v) {}
    Variant(float v) : m_value(v) {}
    Variant(double v) : m_value(v) {}
    Variant(bool v) : m_value(VariantBool{v ? VariantBool::True : VariantBool::False}) {}
    Variant(VariantBool v) : m_value(v) {}
    Variant(const QString& v) : m_value(v) {}
    Variant(const char* v) : m_value(QString::fromUtf8(v)) {}
    Variant(ComPtr<IUnknown> v) : m_value(std::move(v)) {}
    template <class T, class = std::enable_if_t<!std::is_same_v<T, IUnknown>>>
    Variant(const ComPtr<T>& v) : m_value(v ? v.template as<IUnknown>() : ComPtr<IUnknown>())
    {
    }

    // A reference to a caller's variable: the callee may write through it.
    static Variant byRef(Variant* target);

    VarType type() const;
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isByRef() const { return type() == VarType::ByRef; }
    bool isObject() const;  // an object (possibly none) after following a reference

    // Follows a by-reference variant to the variable it names (itself otherwise).
    Variant& deref();
    const Variant& deref() const;

    int16_t toInt16() const;
    int32_t toInt32() const;
    float toSingle() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;
    ComPtr<IUnknown> toUnknown() const;  // none for Empty; type mismatch for non-objects
    template <class T>
    ComPtr<T> toObject() const  // throws E_NOINTERFACE when the object lacks T
    {
        ComPtr<IUnknown> u = toUnknown();
        return u ? u.template query<T>() : ComPtr<T>();
    }

    // Strict equality of type and value (objects by identity); used by tests and the property bag.
    bool operator==(const Variant& other) const;

    // For messages and tools: "Empty", "Integer 5", ...
    QString debugString() const;

private:
    std::variant<std::monostate, int16_t, int32_t, float, double, VariantBool, QString, ComPtr<IUnknown>, Variant*> m_value;
};

}  // namespace com

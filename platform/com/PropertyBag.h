#pragma once

#include "ComObject.h"
#include "Variant.h"

#include <QString>
#include <QVariantMap>

#include <vector>

namespace com {

// A container's store of a control's properties.
struct IPropertyBag : IUnknown {
    static constexpr Guid iid = "{55272A00-42CB-11CE-8135-00AA004BB851}"_guid;
    // The stored value, or defaultValue when the bag does not hold the key.
    virtual Variant Read(const QString& name, const Variant& defaultValue) = 0;
    // Stores value, or forgets the key when value equals defaultValue.
    virtual void Write(const QString& name, const Variant& value, const Variant& defaultValue) = 0;
};

// The platform's bag: keys match without regard to case; a value equal to its default is not
// stored; a missing key reads as its default. Values are kept as strings, numbers and Booleans.
class PLATFORM_EXPORT PropertyBag final : public ComObject<IPropertyBag> {
public:
    Variant Read(const QString& name, const Variant& defaultValue) override;
    void Write(const QString& name, const Variant& value, const Variant& defaultValue) override;

    bool contains(const QString& name) const;
    QStringList keys() const;  // as written, in order of first writing
    // The stored form: a container keeps it with the form it belongs to.
    QVariantMap toMap() const;
    static ComPtr<PropertyBag> fromMap(const QVariantMap& map);

private:
    struct Item {
        QString name;
        Variant value;
    };
    std::vector<Item> m_items;
    Item* find(const QString& name);
};

}  // namespace com

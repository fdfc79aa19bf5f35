#pragma once

#include <com/ComObject.h>
#include <com/Dispatch.h>

#include <QString>

class QTreeWidgetItem;

namespace controls {

class ListView;

struct IListItem : com::IDispatch {
    static constexpr com::Guid iid = "{5E6B1C21-7A43-4B8E-9C0D-2F61A8D3B402}"_guid;
    using Base = com::IDispatch;
};

// One row of a ListView in report view. The list holds a reference to each row; a caller may
// keep its own. Once the row is removed (Remove, Clear, the list destroyed) every member
// fails with 35605.
class PLATFORM_EXPORT ListItem final : public com::ComObject<IListItem> {
public:
    static com::ComPtr<ListItem> from(const com::Variant& value);

    QString Key() const;
    QString Text() const;
    void setText(const QString& text);
    // Position in the list, from 1.
    int Index() const;
    bool Selected() const;
    void setSelected(bool selected);
    // The text of column index + 1; index from 1 to the column count less 1, else 380.
    QString SubItems(int index) const;
    void setSubItems(int index, const QString& text);
    void EnsureVisible();

    bool isAlive() const { return m_list != nullptr; }

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    friend class ListItems;
    friend class ListView;

    ListItem(ListView* list, const QString& key, QTreeWidgetItem* item);
    ~ListItem() override;

    ListView& list() const;
    QTreeWidgetItem& item() const;
    void checkSubItem(int index) const;

    ListView* m_list;  // not owned; null once removed
    QTreeWidgetItem* m_item;  // owned by the list's view
    QString m_key;
    int m_index = 0;  // kept current by ListItems
};

}  // namespace controls

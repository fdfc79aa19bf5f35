#pragma once

#include "ColumnHeaders.h"
#include "ListItems.h"

#include <QWidget>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace controls {

// A list in report view: keyed rows with sub-items under column headers.
class PLATFORM_EXPORT ListView : public QWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    controls::ColumnHeaders& ColumnHeaders() { return *m_columns; }
    controls::ListItems& ListItems() { return *m_items; }
    const controls::ListItems& ListItems() const { return *m_items; }

    // The current row when it is selected, else the first selected row; none while nothing is.
    com::ComPtr<ListItem> SelectedItem() const;
    void setSelectedItem(const com::ComPtr<ListItem>& item);

    // Off: one row at a time; on: several, with Shift and Control.
    bool MultiSelect() const;
    void setMultiSelect(bool on);

    QTreeWidget* view() const { return m_view; }

signals:
    void ItemClick(const com::ComPtr<controls::ListItem>& item);
    void GotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ListItem;
    friend class controls::ListItems;

    static constexpr int RowRole = Qt::UserRole + 1;  // the ListItem behind a row
    ListItem* itemOf(QTreeWidgetItem* row) const;

    QTreeWidget* m_view;  // child widget
    std::unique_ptr<controls::ColumnHeaders> m_columns;
    std::unique_ptr<controls::ListItems> m_items;
};

}  // namespace controls

/*
 * Wraps QListWidget with members numbered from 0 that reject a bad index through check, which
 * throws the invalid-argument error before anything changes. The value -1 means append in AddItem
 * and no selection in setListIndex.
 */
#include "ListBox.h"

#include "ControlErrors.h"

namespace controls {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

// Accepts 0 to limit - 1. Callers pass count() to reach an existing row, or count() + 1 where
// inserting at the end is allowed.
void ListBox::check(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw ControlErrors::invalidArgument();
}

void ListBox::AddItem(const QString& text, int index)
{
    if (index == -1) {
        addItem(text);
        return;
    }
    // With 3 rows, index 3 passes and appends, while index 4 throws.
    check(index, count() + 1);
    insertItem(index, text);
}

void ListBox::RemoveItem(int index)
{
    check(index, count());
    // takeItem hands the row back to the caller without deleting it, so it is deleted here.
    delete takeItem(index);
}

QString ListBox::List(int index) const
{
    check(index, count());
    return item(index)->text();
}

void ListBox::setList(int index, const QString& text)
{
    check(index, count());
    item(index)->setText(text);
}

void ListBox::setListIndex(int index)
{
    // Clears both the current row and the selection, so ListIndex then reports -1.
    if (index == -1) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    check(index, count());
    setCurrentRow(index);
}

}  // namespace controls

/*
 * Keeps the header row of a tree view, counting the columns itself and mapping the 1-based indexes
 * callers pass to the view's 0-based columns.
 */
#include "ColumnHeaders.h"

#include "ControlErrors.h"
#include "Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace controls {

void ColumnHeaders::Add(const QString& text, int widthTwips)
{
    QTreeWidgetItem* header = m_view.headerItem();
    // The column must exist before its text and width are set: the first Add, with m_count 0,
    // makes one column and fills column 0.
    m_view.setColumnCount(m_count + 1);
    header->setText(m_count, text);
    m_view.setColumnWidth(m_count, Twips::toPixelsX(widthTwips));
    ++m_count;
}

int ColumnHeaders::Count() const
{
    return m_count;
}

void ColumnHeaders::check(int index) const
{
    if (index < 1 || index > m_count)
        throw ControlErrors::indexOutOfBounds();
}

QString ColumnHeaders::Text(int index) const
{
    check(index);
    return m_view.headerItem()->text(index - 1);
}

int ColumnHeaders::Width(int index) const
{
    check(index);
    return Twips::fromPixelsX(m_view.columnWidth(index - 1));
}

void ColumnHeaders::Clear()
{
    m_count = 0;
    // The view keeps one blank column, yet Count reports 0 until the next Add reuses column 0.
    m_view.setColumnCount(1);
    m_view.headerItem()->setText(0, QString());
}

}  // namespace controls

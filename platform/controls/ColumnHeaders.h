#pragma once

#include <com/Export.h>

#include <QString>

class QTreeWidget;

namespace controls {

// The column headers of a ListView in report view, from 1. Owned by its ListView.
class PLATFORM_EXPORT ColumnHeaders {
public:
    // A new last column; width in twips.
    void Add(const QString& text, int widthTwips);
    int Count() const;
    // 35600 out of range.
    QString Text(int index) const;
    int Width(int index) const;  // twips
    void Clear();

    ColumnHeaders(const ColumnHeaders&) = delete;
    ColumnHeaders& operator=(const ColumnHeaders&) = delete;

private:
    friend class ListView;
    explicit ColumnHeaders(QTreeWidget& view) : m_view(view) {}
    void check(int index) const;

    QTreeWidget& m_view;
    int m_count = 0;
};

}  // namespace controls

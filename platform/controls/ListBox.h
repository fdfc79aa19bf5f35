#pragma once

#include <com/Export.h>

#include <QListWidget>

namespace controls {

// A list of strings numbered from 0. A bad index fails with 5.
class PLATFORM_EXPORT ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // index -1 appends; 0..ListCount inserts there.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const { return count(); }
    void Clear() { clear(); }
    // The selected entry, -1 for none.
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);

private:
    void check(int index, int limit) const;
};

}  // namespace controls

#pragma once

#include <com/Export.h>

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <vector>

namespace controls {

// Keyed 16x16 images for tree nodes. Images count from 1 in order of addition; nodes name them
// by key. Keys compare exactly; a key names one image.
class PLATFORM_EXPORT ImageList : public QObject {
    Q_OBJECT
public:
    static constexpr int ImageSize = 16;

    explicit ImageList(QObject* parent = nullptr);

    // Scales the picture to 16x16. A key in use fails with 35602.
    void Add(const QString& key, const QPixmap& picture);
    int Count() const { return int(m_images.size()); }
    bool Contains(const QString& key) const { return m_byKey.contains(key); }
    // By number from 1 or by key; 35600 out of range, 35601 for a key it does not hold.
    QPixmap Picture(int index) const;
    QPixmap Picture(const QString& key) const;
    QString Key(int index) const;
    int Index(const QString& key) const;
    void Clear();

private:
    struct Image {
        QString key;
        QPixmap picture;
    };
    const Image& at(int index) const;

    std::vector<Image> m_images;
    QHash<QString, int> m_byKey;  // key -> position in m_images
};

}  // namespace controls

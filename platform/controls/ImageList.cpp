/*
 * Stores the pictures in a vector in order of addition, with a hash from key to 0-based position.
 * The numbers that callers see are that position plus one.
 */
#include "ImageList.h"

#include "ControlErrors.h"

namespace controls {

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::Add(const QString& key, const QPixmap& picture)
{
    // The check runs before anything is stored, so a duplicate leaves the list unchanged. Empty
    // keys are never hashed, so those images are reachable only by number.
    if (!key.isEmpty() && m_byKey.contains(key))
        throw ControlErrors::keyNotUnique();
    // Scaling ignores the aspect ratio, so a 32x16 picture is squeezed to 16x16.
    QPixmap scaled = picture.size() == QSize(ImageSize, ImageSize)
                         ? picture
                         : picture.scaled(ImageSize, ImageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!key.isEmpty())
        m_byKey.insert(key, int(m_images.size()));
    m_images.push_back({key, scaled});
}

const ImageList::Image& ImageList::at(int index) const
{
    if (index < 1 || index > Count())
        throw ControlErrors::indexOutOfBounds();
    return m_images[size_t(index - 1)];
}

QPixmap ImageList::Picture(int index) const
{
    return at(index).picture;
}

QPixmap ImageList::Picture(const QString& key) const
{
    return at(Index(key)).picture;
}

QString ImageList::Key(int index) const
{
    return at(index).key;
}

int ImageList::Index(const QString& key) const
{
    auto it = m_byKey.constFind(key);
    if (it == m_byKey.cend())
        throw ControlErrors::elementNotFound();
    return *it + 1;
}

void ImageList::Clear()
{
    m_images.clear();
    m_byKey.clear();
}

}  // namespace controls

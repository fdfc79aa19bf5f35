/*
 * Builds a throwaway web inside a temporary directory. The constructor writes five fixed files
 * through write, and m_dir removes the whole folder when the object is destroyed, so each test
 * starts from the same small site.
 */
#include "SampleWeb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SampleWeb::SampleWeb()
{
    write("index.htm", "<html><head><title>Home</title></head><body>Home</body></html>\n");
    write("about.html", "<html><head><title>About</title></head><body>About</body></html>\n");
    write("scripts/menu.js", "function menu() {}\n");
    write("products/list.htm", "<html><head><title>Products</title></head><body></body></html>\n");
    write("_private/notes.htm", "<html><head><title>Notes</title></head><body></body></html>\n");
}

void SampleWeb::write(const QString& relativePath, const QByteArray& bytes)
{
    const QString full = m_dir.filePath(relativePath);
    // QFile does not create folders, so each missing parent is made first. Without this, nested
    // paths such as products/list.htm or _private/notes.htm would fail to open, and write would
    // skip them without any error.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

#pragma once

#include <QString>
#include <QTemporaryDir>

// A small web on disk for the editor's tests: a home page, a page in a folder, a script, and a
// hidden folder of the web.
class SampleWeb {
public:
    SampleWeb();
    QString path() const { return m_dir.path(); }

private:
    void write(const QString& relativePath, const QByteArray& bytes);
    QTemporaryDir m_dir;
};

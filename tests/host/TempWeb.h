#pragma once

#include "WebApplication.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A web in a temporary folder: <temp>/web is the web, <temp> itself lies outside it, so tests
// can put things next to the web that it must never reach.
class TempWeb {
public:
    TempWeb();

    // Paths relative to the web's folder; parents are made as needed.
    void write(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray read(const QString& relativePath) const;
    void makeFolder(const QString& relativePath) const;
    // A link at relativePath (inside the web) pointing to target (absolute or as given).
    void link(const QString& relativePath, const QString& target) const;

    QString webFolder() const { return m_dir.path() + "/web"; }
    // <temp>/<name>: a path outside the web.
    QString outside(const QString& name) const { return m_dir.path() + '/' + name; }
    QString path(const QString& relativePath) const { return webFolder() + '/' + relativePath; }
    QString webUrl() const;

    // A fresh application with this web open.
    host::ComPtr<host::WebApplication> app() const;

private:
    QTemporaryDir m_dir;
};

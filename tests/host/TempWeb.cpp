/*
 * Implements TempWeb's helpers on the web folder inside a temporary directory. Write and link
 * report a failure as a non-fatal test failure and carry on. Read returns a marker text for a file
 * it cannot open. app() makes a fresh application with the web open.
 */
#include "TempWeb.h"

#include "UrlRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

TempWeb::TempWeb()
{
    QDir().mkpath(webFolder());
}

void TempWeb::write(const QString& relativePath, const QByteArray& bytes) const
{
    const QString p = path(relativePath);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    // The failure is reported, but the test continues.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << p.toStdString();
    f.write(bytes);
}

QByteArray TempWeb::read(const QString& relativePath) const
{
    QFile f(path(relativePath));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

void TempWeb::makeFolder(const QString& relativePath) const
{
    QDir().mkpath(path(relativePath));
}

void TempWeb::link(const QString& relativePath, const QString& target) const
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path(relativePath)).constData()) != 0)
        ADD_FAILURE() << "cannot link " << relativePath.toStdString();
}

QString TempWeb::webUrl() const
{
    char buffer[4096];
    // realpath gives the folder's real path, with symbolic links resolved. If the call fails, an
    // empty path is used.
    const char* real = ::realpath(QFile::encodeName(webFolder()).constData(), buffer);
    return host::UrlRules::fileUrlOfPath(QByteArray(real ? real : ""));
}

host::ComPtr<host::WebApplication> TempWeb::app() const
{
    host::ComPtr<host::WebApplication> app = host::WebApplication::create();
    // The returned web pointer is not kept; tests reach the web through the application's
    // ActiveWeb().
    app->openWeb(webFolder());
    return app;
}

/*
 * Builds a throwaway web for engine tests: a folder inside a temporary directory, opened by its
 * own host application either directly by path or through a published HTTP URL, then filled with
 * the given files. Helpers read, write and lock files by paths relative to that folder, and
 * rewrite every "%WEB%" in page text to the open web's URL.
 */
#include "TestWeb.h"

#include "WebCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace enginetest {

TestWeb::TestWeb(const Files& files, const QString& httpUrl)
{
    // The folder itself is the web; a subfolder keeps the temporary folder's name out of URLs.
    m_folderPath = m_dir.path() + QStringLiteral("/web");
    QDir().mkpath(m_folderPath);
    m_application = host::WebApplication::create();
    if (httpUrl.isEmpty()) {
        m_web = m_application->Webs()->OpenWeb(m_folderPath, QString(), QString());
    } else {
        // The mapping has to exist before OpenWeb, so that the HTTP URL leads to the folder.
        m_application->webCollection()->mapHttpUrl(httpUrl, m_folderPath);
        m_web = m_application->Webs()->OpenWeb(httpUrl, QString(), QString());
    }
    // Files are written only after the web is open, because withWebUrl reads m_web's URL.
    for (const auto& [path, bytes] : files)
        write(path, withWebUrl(bytes));
}

QString TestWeb::url(const QString& path) const
{
    return m_application->ResolveUrl(m_web.get(), path);
}

void TestWeb::write(const QString& path, const QByteArray& bytes) const
{
    const QString full = m_folderPath + QLatin1Char('/') + path;
    // Parents are made before the trailing-slash check, so a path ending in "/" still creates its
    // folder.
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (path.endsWith(QLatin1Char('/')))
        return;  // a folder alone
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    file.write(bytes);
}

QByteArray TestWeb::read(const QString& path) const
{
    QFile file(m_folderPath + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

QByteArray TestWeb::withWebUrl(QByteArray text) const
{
    return text.replace("%WEB%", m_web->Url().toUtf8());
}

void TestWeb::setReadOnly(const QString& path) const
{
    // Only owner and group read bits stay set, so every write and execute bit is dropped.
    QFile::setPermissions(m_folderPath + QLatin1Char('/') + path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
}

}  // namespace enginetest

#pragma once

#include "WebApplication.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace enginetest {

// A small web in a temporary folder, opened by a host application of its own. Page text may
// hold "%WEB%", replaced by the web's URL once the web is open (for absolute links).
class TestWeb {
public:
    using Files = std::vector<std::pair<QString, QByteArray>>;

    // httpUrl: when given, the folder is published under it and opened by that URL.
    explicit TestWeb(const Files& files, const QString& httpUrl = QString());

    const QString& folder() const { return m_folderPath; }
    host::WebApplication* application() const { return m_application.get(); }
    host::ComPtr<host::WebApplication> applicationPtr() const { return m_application; }
    host::HostWeb* web() const { return m_web.get(); }
    QString url(const QString& path) const;  // the host's URL of a path inside the web

    void write(const QString& path, const QByteArray& bytes) const;
    QByteArray read(const QString& path) const;
    QByteArray withWebUrl(QByteArray text) const;
    void setReadOnly(const QString& path) const;

private:
    QTemporaryDir m_dir;
    QString m_folderPath;
    host::ComPtr<host::WebApplication> m_application;
    host::ComPtr<host::HostWeb> m_web;
    Files m_pending;
};

}  // namespace enginetest

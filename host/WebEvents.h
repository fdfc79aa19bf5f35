#pragma once

#include <QObject>
#include <QString>

namespace host {

// What the editor window listens to so that it can refresh its web and page views. Owned by the
// WebApplication; every signal carries the URL of the web or page concerned.
class WebEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void webOpened(const QString& webUrl);
    void webClosed(const QString& webUrl);
    void activeWebChanged(const QString& webUrl);  // "" when no web is open any more
    void pageOpened(const QString& pageUrl);
    void pageClosed(const QString& pageUrl);
    void pageSaved(const QString& pageUrl);
};

}  // namespace host

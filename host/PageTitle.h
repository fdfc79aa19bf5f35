#pragma once

#include <QByteArray>
#include <QString>

namespace host {

// The text of the page's first title element, character references decoded and white space
// collapsed as a browser shows it; "" when the page has none.
QString pageTitleOf(const QByteArray& pageBytes);

}  // namespace host

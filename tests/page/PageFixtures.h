#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace pagefixtures {

// The bytes of tests/page/fixtures/<name>, exactly as stored.
QByteArray fixture(const QString& name);
QStringList fixtureNames();

// A page made of random pieces: heads with and without end tags, scripts with every quoting
// style and character references in src, scripts hidden in comments, raw text and script
// escapes, server code, CRLF and LF, upper and lower case. The same seed gives the same page.
QByteArray generatedPage(uint32_t seed);

}  // namespace pagefixtures

// Readable failure messages for Qt strings.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(u" | ").toStdString() << ']'; }

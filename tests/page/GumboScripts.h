#pragma once

#include <QByteArray>
#include <QStringList>

namespace pagechecks {

// The script elements gumbo's tree holds, in tree order: each one's src ("" when absent).
QStringList gumboScriptSources(const QByteArray& page);

// Whether gumbo's tree keeps the page's tags where they are written, so that its script elements
// can be compared with ours. It does not for: foreign content (svg, math: script there is not
// script data), tables and selects (the tree builder moves or drops tags there), framesets and
// templates, noscript (gumbo parses it as if scripting were off), NUL bytes, and bytes that are
// not UTF-8 (gumbo replaces them, we read such pages as windows-1252).
bool gumboKeepsTagsAsWritten(const QByteArray& page);

}  // namespace pagechecks

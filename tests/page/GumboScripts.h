#pragma once

#include <QByteArray>
#include <QStringList>

namespace pagechecks {

// The script elements gumbo's tree holds, in tree order: each one's src ("" when absent).
QStringList gumboScriptSources(const QByteArray& page);

// Whether gumbo's tree keeps the page's tags where they are written, so that its script elements
// can be compared with ours. It does not for: foreign content (svg, math: script there is not
// script data), tables and selects (the tree builder moves or drops tags there), framesets and
// templates, noscript (gumbo parses it as if scripting were off), NUL bytes, control characters
// and noncharacters (gumbo 0.10 replaces them), numeric references too long for gumbo's
// arithmetic (it overflows where HTML gives U+FFFD), and bytes that are not UTF-8 (gumbo replaces
// them, we read such pages as windows-1252).
bool gumboKeepsTagsAsWritten(const QByteArray& page);

// Control characters and noncharacters, written or as character references: gumbo 0.10 turns
// them into U+FFFD, current HTML (and we) keep them. Values holding them are not compared.
bool hasCharactersGumboReplaces(const QString& text);

}  // namespace pagechecks

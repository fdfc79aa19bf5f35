#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pagechecks {

// The script elements our document lists for the page: each one's src.
QStringList ourScriptSources(const QByteArray& page);

// Runs every check on one page and returns the first failure ("" when all hold):
// - each element's offsets are ordered and inside the page; its start tag begins with '<' and
//   its name;
// - removing an element (outerHTML = "") gives the page with exactly that element's bytes cut,
//   and the other elements of the same listing keep their text (those inside it are gone);
// - inserting into head (or the first element that has content) before its end changes only
//   the insertion point, and inside head the inserted script is listed;
// - where gumbo keeps the tags as written, gumbo finds the same script elements and src values.
QString checkPage(const QByteArray& page);

}  // namespace pagechecks

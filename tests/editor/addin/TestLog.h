#pragma once

#include <QString>

namespace editortest {

// The calls the test add-in gets, one line each, appended to the file named by $EDITORTEST_LOG
// (nothing when it is not set), so that a test in the same process or one that started the
// editor program can read them.
inline constexpr const char* LogVariable = "EDITORTEST_LOG";
void logCall(const QString& line);

}  // namespace editortest

/*
 * Opens the file named by EDITORTEST_LOG in append mode on every call and writes the line plus a
 * newline as UTF-8. If the variable is unset or empty, or the file will not open, the line is
 * dropped.
 */
#include "TestLog.h"

#include <QFile>

namespace editortest {

void logCall(const QString& line)
{
    const QString path = qEnvironmentVariable(LogVariable);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace editortest

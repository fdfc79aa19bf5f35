/*
 * Locates test folders: environment variables win; otherwise the running program's folder, or the
 * source path fixed at build time.
 */
#include "TestPaths.h"

#include <QCoreApplication>

namespace testsupport {

QString binDir()
{
    const QByteArray env = qgetenv("PROJECT_BIN_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(env);
}

QString sourceDir()
{
    const QByteArray env = qgetenv("PROJECT_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(PROJECT_SOURCE_DIR_FALLBACK) : QString::fromLocal8Bit(env);
}

}  // namespace testsupport

#pragma once

#include <QMap>
#include <QString>

namespace comtest {

QString serverPath();   // the test server library in build/bin
QString brokenPath();   // the broken server library

// Every key and value under a registry key, one line each ("key|name=value"), for comparing
// the registry before and after.
QStringList registryDump(const QString& key = QStringLiteral("HKEY_CLASSES_ROOT"));

// What the server library itself counts (zero while it is not loaded).
int serverConstructed();
int serverDestroyed();
// Whether the dynamic loader still has the file mapped, whatever our own table says.
bool mappedInProcess(const QString& path);

}  // namespace comtest

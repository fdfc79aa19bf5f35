#pragma once

#include <QString>
#include <QStringList>

// A generated web on disk: pages of about 8 KB in three folder levels below the root, each with
// a head of meta, style and script links, and a body of text, links, comments and inline script.
class BenchWeb {
public:
    // Writes pageCount pages under root; returns their paths in walk order.
    static QStringList generate(const QString& root, int pageCount);
};

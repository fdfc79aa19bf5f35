/*
 * Wraps the standard streams for the tool and returns its run status as the process exit code.
 */
#include "TagwrightTool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream pageInput(stdin);
    tagwright::TagwrightTool tool(out, stderr, ::isatty(STDERR_FILENO) != 0, pageInput);
    QStringList args = app.arguments();
    // Drops the program name, so run sees only the user's arguments.
    args.removeFirst();
    return tool.run(args);
}

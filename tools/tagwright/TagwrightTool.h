#pragma once

#include "CommandLine.h"
#include "ConsoleView.h"

#include "engine/modMain.h"

#include "host/HostWeb.h"

#include <QTextStream>

namespace host {
class WebApplication;
}

namespace tagwright {

// One invocation of the command line: opens the web with the host library, fills the console's
// state as the main dialog would (script, queues, WebFileCount) and runs the engine on it.
class TagwrightTool {
public:
    // Streams not owned. pageInput: where "-" reads pages from.
    TagwrightTool(QTextStream& out, std::FILE* err, bool errIsTerminal, QTextStream& pageInput);
    ~TagwrightTool();

    // The exit status: 0 success, 1 failure (the message is on the error stream), 2 usage.
    int run(const QStringList& args);

private:
    struct Failure {
        QString message;
    };

    int execute(const CommandLine& line);
    void openWeb(const QString& webArgument);
    QString scriptTextOf(const QString& scriptArgument, bool mustExist);
    QStringList pageUrlsOf(const QStringList& pageArguments);
    QString pageUrlOf(const QString& pageArgument);
    QStringList readPagesFromInput();
    int16_t countWebFiles();
    int scan(const CommandLine& line, ConsoleView& view);
    int runQueues(const CommandLine& line, ConsoleView& view);

    QTextStream& m_out;
    std::FILE* m_err;
    bool m_errIsTerminal;
    QTextStream& m_pageInput;
    host::ComPtr<host::WebApplication> m_application;
    host::ComPtr<host::HostWeb> m_web;
    modMain m_engine;
};

}  // namespace tagwright

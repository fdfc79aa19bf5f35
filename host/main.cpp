#include "EditorSession.h"

#include <QApplication>
#include <QCommandLineParser>

// webeditor [web]: the stand-in host editor, with its registered add-ins connected.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("webeditor"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A small web editor that hosts add-ins."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("web"), QStringLiteral("The web to open: a folder, a file: URL or a mapped http: URL."));
    parser.process(app);

    // Add-ins may leave their own windows open; the editor ends with its main window.
    QApplication::setQuitOnLastWindowClosed(false);
    int rc = 0;
    {
        host::EditorSession session;
        QObject::connect(&session.window(), &host::EditorWindow::closed, &app, &QCoreApplication::quit);
        session.window().show();
        session.start(parser.positionalArguments().value(0));
        rc = app.exec();
        session.shutdown();
    }
    return rc;
}

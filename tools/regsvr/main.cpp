// regsvr [/u] [/s] LIBRARY: registers or unregisters a server library by its own exports.
#include <com/Activation.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void print(FILE* to, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), to);
}

// Accepts "/x" or "-x" with x in either case, so "/U" and "-s" both match; anything longer, such
// as "/usr/lib/a.so", is not an option.
bool isOption(const QString& arg, QChar letter)
{
    return arg.size() == 2 && (arg[0] == QLatin1Char('/') || arg[0] == QLatin1Char('-')) &&
           arg[1].toLower() == letter;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool unregister = false;
    bool silent = false;
    QString library;
    // mid(1) drops the program name. Options and the library may come in any order, but only one
    // library: a second path falls to the error branch.
    QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        if (isOption(arg, QLatin1Char('u')))
            unregister = true;
        else if (isOption(arg, QLatin1Char('s')))
            silent = true;
        // A path begins with "/" too: only a slash and one letter reads as an option.
        else if (library.isEmpty() && !arg.startsWith(QLatin1Char('-')) && !(arg.size() == 2 && arg[0] == QLatin1Char('/')))
            library = arg;
        else {
            print(stderr, QStringLiteral("Unrecognized argument \"%1\".\nUsage: regsvr [/u] [/s] LIBRARY").arg(arg));
            return 1;
        }
    }
    if (library.isEmpty()) {
        print(stderr, QStringLiteral("No library given.\nUsage: regsvr [/u] [/s] LIBRARY"));
        return 1;
    }
    // Only used to name the entry point in the success message; the branch below calls the
    // register or unregister function itself.
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    try {
        if (unregister)
            com::unregisterServer(library);
        else
            com::registerServer(library);
    } catch (const com::Error& e) {
        // /s hides both the error text and the success line; the exit status still tells the two
        // apart, 1 or 0.
        if (!silent)
            print(stderr, e.description());
        return 1;
    }
    if (!silent)
        print(stdout, QStringLiteral("%1 in %2 succeeded.").arg(QLatin1String(entry), library));
    return 0;
}

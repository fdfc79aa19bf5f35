// typelib LIBRARY|{LIBID}|PROGID: prints a server's type library, version record and bitmaps.
#include "TypeLibPrinter.h"

#include <com/Activation.h>
#include <com/Registry.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// Prefix joined with subkey paths to form full registry value names.
const QString ClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT\\");

// The module that holds what the argument names: a file, a registered library or a class.
QString modulePathFor(const QString& arg)
{
    // An existing file wins, so a file whose name looks like a GUID or ProgID is read directly.
    if (QFileInfo(arg).isFile())
        return arg;
    com::Registry& reg = com::Registry::instance();
    if (arg.startsWith(QLatin1Char('{'))) {
        const com::Guid libid = com::Guid::fromString(arg);
        const com::TypeLibInfo* lib = com::loadRegisteredTypeLib(libid);
        // The path is read from TypeLib\{libid}\major.minor\0\win32, using the version of the
        // registered library.
        return reg.value(ClassesRoot + QStringLiteral("TypeLib\\%1\\%2.%3\\0\\win32").arg(libid.toString()).arg(lib->major).arg(lib->minor)).toString();
    }
    // Any other argument is taken as a ProgID.
    const com::Guid clsid = com::classIdFromProgId(arg);
    const QString path = reg.value(ClassesRoot + QStringLiteral("CLSID\\") + clsid.toString() + QStringLiteral("\\InprocServer32")).toString();
    // A class with no in-process server path ends the run with a class-not-registered error.
    if (path.isEmpty())
        throw com::Error(com::REGDB_E_CLASSNOTREG, QStringLiteral("Class %1 has no server library registered.").arg(arg));
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Exactly one argument is accepted; anything else prints usage and exits with 1.
    if (args.size() != 1) {
        std::fputs("Usage: typelib LIBRARY|{LIBID}|PROGID\n", stderr);
        return 1;
    }
    try {
        const QString path = modulePathFor(args[0]);
        const com::ModuleResources* resources = com::loadModuleResources(path);
        // A module with no resources at all is reported the same way as one without a type
        // library.
        if (!resources || !resources->typeLib)
            throw com::Error(com::TYPE_E_LIBNOTREGISTERED, QStringLiteral("The module \"%1\" carries no type library.").arg(path));
        QTextStream out(stdout);
        TypeLibPrinter printer(out);
        printer.print(*resources->typeLib);
        if (resources->version)
            printer.print(*resources->version);
        // Always called; an empty bitmap list prints nothing.
        printer.print(resources->bitmaps, resources->bitmapCount);
    } catch (const com::Error& e) {
        std::fputs(qPrintable(e.description() + QLatin1Char('\n')), stderr);
        return 1;
    }
    return 0;
}

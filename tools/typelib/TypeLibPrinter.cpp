/*
 * Renders a loaded type library as indented plain text. The public print overloads write the
 * library header and then its classes, interfaces and enumerations; further overloads write the
 * version record and the bitmap list. A section heading appears only when that section has
 * entries. Anonymous helpers turn flag bits, member kinds and parameters into text fragments, and
 * the private per-item printers join them into lines. All output goes to the stream given at
 * construction.
 */
#include "TypeLibPrinter.h"

#include <QStringList>

using namespace com;

namespace {

// No escaping is done, so an embedded quote is written as is; an empty string prints as two
// quotes, so the Description line always shows a value.
QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// An empty list gives an empty string, so the name line has no brackets; otherwise {"control",
// "creatable"} becomes " [control, creatable]" with its leading space.
QString flagList(const QStringList& flags) { return flags.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(flags.join(QStringLiteral(", "))); }

QString classFlags(unsigned f)
{
    QStringList r;
    if (f & ClsControl)
        r << QStringLiteral("control");
    // One of the two words is always added, so every class line carries a bracketed flag list.
    r << ((f & ClsCanCreate) ? QStringLiteral("creatable") : QStringLiteral("noncreatable"));
    return flagList(r);
}

QString interfaceFlags(unsigned f)
{
    QStringList r;
    // The table's order fixes the printed order of the flags; bits not listed here are dropped
    // without notice.
    const std::pair<unsigned, const char*> names[] = {
        {IfDual, "dual"}, {IfHidden, "hidden"}, {IfNonExtensible, "nonextensible"}, {IfOleAutomation, "oleautomation"}, {IfDispatchable, "dispatchable"},
    };
    for (const auto& [bit, name] : names) {
        if (f & bit)
            r << QLatin1String(name);
    }
    return flagList(r);
}

QString kindName(MemberKind k)
{
    switch (k) {
    case MemberKind::Method: return QStringLiteral("method");
    case MemberKind::PropertyGet: return QStringLiteral("propget");
    case MemberKind::PropertyPut: return QStringLiteral("propput");
    case MemberKind::PropertyPutRef: return QStringLiteral("propputref");
    }
    // Reached only for a value outside the enumeration; the kind column is then blank but still
    // padded.
    return QString();
}

QString param(const ParamInfo& p)
{
    QStringList attrs;
    if (p.byRef)
        attrs << QStringLiteral("ByRef");
    if (p.optional)
        attrs << QStringLiteral("optional");
    // A by-reference optional parameter x of type Variant gives "[ByRef, optional] Variant x".
    const QString prefix = attrs.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(attrs.join(QStringLiteral(", ")));
    return prefix + p.type + QLatin1Char(' ') + p.name;
}

}  // namespace

void TypeLibPrinter::print(const TypeLibInfo& lib)
{
    m_out << "Library " << lib.name << '\n';
    m_out << "  GUID:        " << lib.libid.toString() << '\n';
    m_out << "  Version:     " << lib.major << '.' << lib.minor << '\n';
    // The locale prints in decimal and then in four-digit hex, e.g. 1033 gives "1033 (0x0409)".
    m_out << "  Locale:      " << lib.lcid << QString::asprintf(" (0x%04X)", lib.lcid) << '\n';
    m_out << "  Description: " << quoted(lib.description) << '\n';
    if (!lib.classes.empty())
        m_out << "\nClasses\n";
    for (const ClassInfo& c : lib.classes)
        printClass(c);
    if (!lib.interfaces.empty())
        m_out << "\nInterfaces\n";
    for (const InterfaceInfo& i : lib.interfaces)
        printInterface(i);
    if (!lib.enums.empty())
        m_out << "\nEnumerations\n";
    for (const EnumInfo& e : lib.enums)
        printEnum(e);
}

void TypeLibPrinter::printClass(const ClassInfo& c)
{
    m_out << "  " << c.name << classFlags(c.flags) << '\n';
    m_out << "    GUID:           " << c.clsid.toString() << '\n';
    if (!c.progId.isEmpty())
        m_out << "    ProgID:         " << c.progId << '\n';
    m_out << "    Default:        " << c.defaultInterface << '\n';
    if (!c.defaultSource.isEmpty())
        m_out << "    Default source: " << c.defaultSource << '\n';
    if (!c.help.isEmpty())
        m_out << "    Help:           " << quoted(c.help) << '\n';
}

void TypeLibPrinter::printInterface(const InterfaceInfo& i)
{
    m_out << "  " << i.name << interfaceFlags(i.flags) << " : " << i.base << '\n';
    m_out << "    GUID: " << i.iid.toString() << '\n';
    if (!i.help.isEmpty())
        m_out << "    Help: " << quoted(i.help) << '\n';
    for (const MemberInfo& m : i.members)
        printMember(m);
}

void TypeLibPrinter::printMember(const MemberInfo& m)
{
    QStringList params;
    for (const ParamInfo& p : m.params)
        params << param(p);
    // A put takes the new value as its last parameter; a get and a method return the type.
    const bool put = m.kind == MemberKind::PropertyPut || m.kind == MemberKind::PropertyPutRef;
    // A propput named Caption with type String and no parameters prints as "void Caption(String
    // value)".
    if (put)
        params << m.type + QStringLiteral(" value");
    const QString result = put ? QStringLiteral("void") : m.type;
    // The cast shows negative ids as their 32-bit pattern, e.g. -4 as 0xFFFFFFFC; padding the kind
    // to 10, the length of "propputref", keeps the result column aligned.
    m_out << "    " << QString::asprintf("0x%08X", uint32_t(m.id)) << "  " << kindName(m.kind).leftJustified(10) << ' '
          << result << ' ' << m.name << '(' << params.join(QStringLiteral(", ")) << ')';
    if (!m.help.isEmpty())
        m_out << "  " << quoted(m.help);
    m_out << '\n';
}

void TypeLibPrinter::printEnum(const EnumInfo& e)
{
    m_out << "  " << e.name << '\n';
    m_out << "    GUID: " << e.guid.toString() << '\n';
    if (!e.help.isEmpty())
        m_out << "    Help: " << quoted(e.help) << '\n';
    for (const EnumMemberInfo& v : e.members) {
        // The value uses the stream's default number formatting.
        m_out << "    " << v.name << " = " << v.value;
        if (!v.help.isEmpty())
            m_out << "  " << quoted(v.help);
        m_out << '\n';
    }
}

// The leading blank line separates this section from the library text printed before it.
void TypeLibPrinter::print(const VersionInfo& v)
{
    m_out << "\nVersion record\n";
    m_out << "  FileVersion:     " << v.fileVersion << '\n';
    m_out << "  ProductVersion:  " << v.productVersion << '\n';
    m_out << "  FileDescription: " << v.fileDescription << '\n';
    m_out << "  ProductName:     " << v.productName << '\n';
    m_out << "  CompanyName:     " << v.companyName << '\n';
    m_out << "  OLESelfRegister: " << (v.selfRegister ? "yes" : "no") << '\n';
}

void TypeLibPrinter::print(const BitmapResource* bitmaps, int count)
{
    // With a zero or negative count nothing is printed, not even the heading, and bitmaps is never
    // read.
    if (count <= 0)
        return;
    m_out << "\nBitmaps\n";
    for (int i = 0; i < count; ++i) {
        const BitmapResource& b = bitmaps[i];
        m_out << "  " << b.id << ": " << b.width << " x " << b.height << ", " << b.bitsPerPixel << "-bit\n";
    }
}

/*
 * These functions build the static description of the test server. It holds a type library with
 * two classes, three interfaces and one enumeration, a version record, and a 24-bit toolbox
 * bitmap, all bundled in one ModuleResources. serverResources keeps every piece in function-local
 * statics, so the pointers it hands out stay valid while the library is loaded. Registration,
 * DllGetResources and Greeter::GetTypeInfo all read this same object.
 */
#include "ServerResources.h"

#include "ServerIds.h"

#include <array>

namespace comtest {

using namespace com;

namespace {

TypeLibInfo makeTypeLib()
{
    TypeLibInfo lib;
    lib.name = QStringLiteral("ComTestLib");
    lib.libid = LibId;
    lib.major = 1;
    lib.minor = 2;
    lib.lcid = 1033;
    lib.description = QStringLiteral("Component runtime test server");
    // Greeter names _Greeter as its default interface and __Greeter as its event interface. Gauge
    // is flagged as a control and has no event interface and no description.
    lib.classes = {
        ClassInfo{QStringLiteral("Greeter"), GreeterClsid, QStringLiteral("ComTestLib.Greeter"), ClsCanCreate,
                  QStringLiteral("_Greeter"), QStringLiteral("__Greeter"), QStringLiteral("Greets by name.")},
        ClassInfo{QStringLiteral("Gauge"), GaugeClsid, QStringLiteral("ComTestLib.Gauge"), ClsCanCreate | ClsControl,
                  QStringLiteral("_Gauge"), QString(), QString()},
    };
    // The names given here must match the names the class entries refer to and the name
    // Greeter::GetTypeInfo looks up.
    InterfaceInfo greeter{QStringLiteral("_Greeter"), GreeterIid, IfDual | IfHidden | IfNonExtensible | IfOleAutomation, QStringLiteral("IDispatch"), {}, QString()};
    // A property's get and put are listed as two members that share one dispatch id, the same id
    // the dispatch table uses. The trailing true is set on Twice's Value, the parameter the
    // implementation writes through. Mood is typed by the enumeration of the same name.
    greeter.members = {
        {QStringLiteral("Name"), IdName, MemberKind::PropertyGet, QStringLiteral("BSTR"), {}, QStringLiteral("The name greeted.")},
        {QStringLiteral("Name"), IdName, MemberKind::PropertyPut, QStringLiteral("BSTR"), {}, QStringLiteral("The name greeted.")},
        {QStringLiteral("Greet"), IdGreet, MemberKind::Method, QStringLiteral("BSTR"), {}, QStringLiteral("Returns the greeting.")},
        {QStringLiteral("Add"), IdAdd, MemberKind::Method, QStringLiteral("short"),
         {{QStringLiteral("a"), QStringLiteral("short")}, {QStringLiteral("b"), QStringLiteral("short")}}, QStringLiteral("Adds two 16-bit numbers.")},
        {QStringLiteral("Fail"), IdFail, MemberKind::Method, QStringLiteral("void"),
         {{QStringLiteral("Message"), QStringLiteral("BSTR")}}, QString()},
        {QStringLiteral("Twice"), IdTwice, MemberKind::Method, QStringLiteral("void"),
         {{QStringLiteral("Value"), QStringLiteral("long"), true}}, QStringLiteral("Doubles the caller's variable.")},
        {QStringLiteral("Announce"), IdAnnounce, MemberKind::Method, QStringLiteral("VARIANT_BOOL"),
         {{QStringLiteral("Text"), QStringLiteral("BSTR")}}, QString()},
        {QStringLiteral("Mood"), IdMood, MemberKind::PropertyGet, QStringLiteral("Mood"), {}, QString()},
        {QStringLiteral("Mood"), IdMood, MemberKind::PropertyPut, QStringLiteral("Mood"), {}, QString()},
    };
    InterfaceInfo events{QStringLiteral("__Greeter"), GreeterEventsIid, IfHidden | IfNonExtensible | IfDispatchable, QStringLiteral("IDispatch"), {}, QString()};
    // Handled carries the same trailing true, because handlers write their answer back into it and
    // raiseAnnounced then reads it.
    events.members = {
        {QStringLiteral("Announced"), IdAnnounced, MemberKind::Method, QStringLiteral("void"),
         {{QStringLiteral("Text"), QStringLiteral("BSTR")}, {QStringLiteral("Handled"), QStringLiteral("VARIANT_BOOL"), true}},
         QStringLiteral("Occurs when the greeter announces something.")},
    };
    // Unlike _Greeter, _Gauge is neither hidden nor non-extensible.
    InterfaceInfo gauge{QStringLiteral("_Gauge"), GaugeIid, IfDual | IfOleAutomation, QStringLiteral("IDispatch"), {}, QString()};
    gauge.members = {
        {QStringLiteral("Caption"), IdCaption, MemberKind::PropertyGet, QStringLiteral("BSTR"), {}, QString()},
        {QStringLiteral("Caption"), IdCaption, MemberKind::PropertyPut, QStringLiteral("BSTR"), {}, QString()},
        {QStringLiteral("Level"), IdLevel, MemberKind::PropertyGet, QStringLiteral("short"), {}, QString()},
        {QStringLiteral("Level"), IdLevel, MemberKind::PropertyPut, QStringLiteral("short"), {}, QString()},
    };
    // Greeter::GetTypeInfo finds interfaces by name, not by their position in this list.
    lib.interfaces = {greeter, events, gauge};
    // The values are not contiguous and one is negative (0, 1, -2). Greeter::setMood itself
    // accepts any 32-bit value.
    lib.enums = {EnumInfo{QStringLiteral("Mood"), MoodGuid,
                          {{QStringLiteral("Calm"), 0, QStringLiteral("Calm")},
                           {QStringLiteral("Cheerful"), 1, QStringLiteral("Cheerful")},
                           {QStringLiteral("Grumpy"), -2, QStringLiteral("Grumpy")}},
                          QString()}};
    return lib;
}

// A 16 x 15 toolbox picture: a blue frame around a yellow field.
std::array<unsigned char, 16 * 15 * 3> makeBitmap()
{
    // The buffer starts zero-filled, and pixels are stored row by row at three bytes each.
    std::array<unsigned char, 16 * 15 * 3> rgb{};
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The frame is the one-pixel outer border: column 0 or 15, or row 0 or 14.
            const bool frame = x == 0 || y == 0 || x == 15 || y == 14;
            // The offset is (y * 16 + x) * 3. For example, x = 1, y = 1 gives 51, and the last
            // pixel (15, 14) gives 717, whose third byte is 719, the last index of the 720-byte
            // array.
            unsigned char* p = &rgb[size_t((y * 16 + x) * 3)];
            p[0] = frame ? 0x00 : 0xFF;
            p[1] = frame ? 0x00 : 0xD0;
            p[2] = frame ? 0xC0 : 0x00;
        }
    }
    return rgb;
}

}  // namespace

const ModuleResources& serverResources()
{
    // C++ initialises function-local statics once, on first use, even if several threads call this
    // at the same time.
    static const TypeLibInfo typeLib = makeTypeLib();
    static const VersionInfo version{QStringLiteral("1.02.0007"), QStringLiteral("1.02.0007"), QStringLiteral("Component runtime test server"),
                                     QStringLiteral("Orvex test"), QStringLiteral("Orvex Add-ins"), true};
    // The bytes live in a static of their own, because BitmapResource only keeps a pointer to
    // them.
    static const std::array<unsigned char, 16 * 15 * 3> rgb = makeBitmap();
    // The 16 by 15 size and 24 bits per pixel match the three bytes per pixel that makeBitmap
    // writes.
    static const BitmapResource bitmap{ToolboxBitmapId, 16, 15, 24, rgb.data()};
    static const ModuleResources resources{&typeLib, &version, &bitmap, 1};
    return resources;
}

}  // namespace comtest

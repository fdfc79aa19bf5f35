#pragma once

#include "Dispatch.h"
#include "Guid.h"

#include <QString>

#include <vector>

namespace com {

// Type library descriptions, compiled into the module that they describe. Types are written as
// the type library would print them: "BSTR", "VARIANT_BOOL", "short", "long", "float",
// "VARIANT", "IDispatch*", "void", or the name of an enumeration or interface.

enum InterfaceFlags : unsigned {
    IfDual = 1u << 0,
    IfHidden = 1u << 1,
    IfNonExtensible = 1u << 2,
    IfOleAutomation = 1u << 3,
    IfDispatchable = 1u << 4,  // dispatch-only (dispinterface)
};

enum ClassFlags : unsigned {
    ClsCanCreate = 1u << 0,
    ClsControl = 1u << 1,
};

enum class MemberKind { Method, PropertyGet, PropertyPut, PropertyPutRef };

struct ParamInfo {
    QString name;
    QString type;
    bool byRef = false;
    bool optional = false;
};

struct MemberInfo {
    QString name;
    DispId id = 0;
    MemberKind kind = MemberKind::Method;
    QString type;  // result type of a method or get; value type of a put
    std::vector<ParamInfo> params;
    QString help;
};

struct InterfaceInfo {
    QString name;
    Guid iid;
    unsigned flags = 0;
    QString base = QStringLiteral("IDispatch");
    std::vector<MemberInfo> members;  // in slot order
    QString help;
};

struct EnumMemberInfo {
    QString name;
    int32_t value = 0;
    QString help;
};

struct EnumInfo {
    QString name;
    Guid guid;
    std::vector<EnumMemberInfo> members;
    QString help;
};

struct ClassInfo {
    QString name;
    Guid clsid;
    QString progId;
    unsigned flags = ClsCanCreate;
    QString defaultInterface;
    QString defaultSource;  // empty when the class raises no events
    QString help;
};

struct TypeLibInfo {
    QString name;
    Guid libid;
    uint16_t major = 1;
    uint16_t minor = 0;
    uint32_t lcid = 0;
    QString description;
    std::vector<ClassInfo> classes;
    std::vector<InterfaceInfo> interfaces;
    std::vector<EnumInfo> enums;

    const InterfaceInfo* findInterface(const QString& name) const;
    const ClassInfo* findClass(const Guid& clsid) const;
};

// The version record of a module.
struct VersionInfo {
    QString fileVersion;     // "2.00.0044"
    QString productVersion;
    QString fileDescription;
    QString productName;
    QString companyName;
    bool selfRegister = false;  // OLESelfRegister
};

// A bitmap resource of a module (a toolbox picture, for instance).
struct BitmapResource {
    int id = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    const unsigned char* rgb = nullptr;  // width*height*3 bytes, rows top to bottom
};

// What a module carries besides code, as a resource section would: read by the loader and the
// tools without creating any object. Returned by the module's DllGetResources export.
struct ModuleResources {
    const TypeLibInfo* typeLib = nullptr;
    const VersionInfo* version = nullptr;
    const BitmapResource* bitmaps = nullptr;
    int bitmapCount = 0;
};

// Member table of an interface for GetIDOfName/Invoke lookups by a dispatch implementation.
PLATFORM_EXPORT DispId findMemberId(const InterfaceInfo& info, const QString& name);  // throws DISP_E_UNKNOWNNAME

}  // namespace com

#pragma once

#include <com/TypeLib.h>

#include <QTextStream>

// Prints a module's type library, version record and bitmaps as text.
class TypeLibPrinter {
public:
    explicit TypeLibPrinter(QTextStream& out) : m_out(out) {}

    void print(const com::TypeLibInfo& lib);
    void print(const com::VersionInfo& version);
    void print(const com::BitmapResource* bitmaps, int count);

private:
    void printClass(const com::ClassInfo& c);
    void printInterface(const com::InterfaceInfo& i);
    void printMember(const com::MemberInfo& m);
    void printEnum(const com::EnumInfo& e);

    QTextStream& m_out;  // not owned
};

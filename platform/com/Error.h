#pragma once

#include "Export.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

namespace com {

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_POINTER = HRESULT(0x80004003);
constexpr HRESULT E_FAIL = HRESULT(0x80004005);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = HRESULT(0x80070005);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = HRESULT(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = HRESULT(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = HRESULT(0x80020006);
constexpr HRESULT DISP_E_OVERFLOW = HRESULT(0x8002000A);
constexpr HRESULT DISP_E_BADPARAMCOUNT = HRESULT(0x8002000E);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = HRESULT(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154);
constexpr HRESULT CO_E_CLASSSTRING = HRESULT(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = HRESULT(0x8004F001);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = HRESULT(0x8002801D);
constexpr HRESULT MK_E_UNAVAILABLE = HRESULT(0x800401E3);
constexpr HRESULT SELFREG_E_CLASS = HRESULT(0x80040201);
constexpr HRESULT STG_E_FILENOTFOUND = HRESULT(0x80030002);
constexpr HRESULT STG_E_ACCESSDENIED = HRESULT(0x80030005);
constexpr HRESULT STG_E_WRITEFAULT = HRESULT(0x8003001D);

// Errors numbered the way an automation runtime numbers them (5 "Invalid procedure call or
// argument", 6 "Overflow", 457 duplicate key, 35602 key not unique, ...) travel in FACILITY_CONTROL.
constexpr HRESULT makeControlError(int number) { return HRESULT(0x800A0000u | uint32_t(number & 0xFFFF)); }

constexpr bool succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool failed(HRESULT hr) { return hr < 0; }

// The one error type of the platform: a code and the description the user reads.
// Every failing call throws it; dispatch passes it to the caller unchanged.
class PLATFORM_EXPORT Error : public std::exception {
public:
    Error(HRESULT code, QString description, QString source = {});

    HRESULT code() const { return m_code; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    // The runtime's error number: the low word of a FACILITY_CONTROL code, else the code itself.
    int number() const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    HRESULT m_code;
    QString m_description;
    QString m_source;
    std::string m_what;
};

// Shorthand for the numbered runtime errors.
PLATFORM_EXPORT Error controlError(int number, const QString& description);

}  // namespace com

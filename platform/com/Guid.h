/*
 * Defines the 128-bit identifier as four fields that follow the groups of its text form, plus a
 * parser usable at compile time. Because parse is constexpr, a _guid literal is checked during
 * compilation: a throw during constant evaluation makes a malformed interface id fail to compile.
 * At run time tryParse catches the same exception.
 */
#pragma once

#include "Export.h"

#include <QString>

#include <array>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace com {

// A 128-bit identifier, written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    // Usable in constant expressions, so interface ids are compile-time constants.
    static constexpr Guid parse(std::string_view text);
    // Throws com::Error (E_INVALIDARG) on text that is no GUID; braces are optional.
    PLATFORM_EXPORT static Guid fromString(const QString& text);
    PLATFORM_EXPORT static bool tryParse(const QString& text, Guid& out);

    PLATFORM_EXPORT QString toString() const;  // upper case, with braces
    constexpr bool isNull() const { return *this == Guid{}; }

    // The defaulted ordering compares data1 first, then data2, data3 and data4 byte by byte.
    constexpr auto operator<=>(const Guid&) const = default;
    constexpr bool operator==(const Guid&) const = default;
};

namespace detail {
constexpr int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace detail

constexpr Guid Guid::parse(std::string_view text)
{
    // Braces are stripped only as a pair; text with a single brace fails the length check below.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        throw std::invalid_argument("malformed GUID");
    uint8_t bytes[16]{};
    int n = 0;
    // Each pass reads two digits and advances i past the second. The hyphen positions fall between
    // pairs, so 32 digits fill 16 bytes.
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            continue;
        int hi = detail::hexDigit(text[i]);
        int lo = detail::hexDigit(text[++i]);
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("malformed GUID");
        bytes[n++] = uint8_t(hi * 16 + lo);
    }
    Guid g;
    // Digits are read big-endian, so "01234567-..." gives data1 0x01234567.
    g.data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    g.data2 = uint16_t(bytes[4] << 8 | bytes[5]);
    g.data3 = uint16_t(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        g.data4[i] = bytes[8 + i];
    return g;
}

}  // namespace com

// Compile-time GUID literal: "{...}"_guid.
constexpr com::Guid operator""_guid(const char* text, size_t size)
{
    return com::Guid::parse(std::string_view(text, size));
}

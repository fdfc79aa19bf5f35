#pragma once

#include <com/Dispatch.h>

// Identifiers of the test server's library, classes, interfaces and enumeration.
namespace comtest {

constexpr com::Guid LibId = "{5E1C0A10-7D3B-4C55-9A0E-2B6F11C0DE01}"_guid;
constexpr com::Guid GreeterClsid = "{5E1C0A10-7D3B-4C55-9A0E-2B6F11C0DE02}"_guid;
constexpr com::Guid GreeterIid = "{5E1C0A10-7D3B-4C55-9A0E-2B6F11C0DE03}"_guid;
constexpr com::Guid GreeterEventsIid = "{5E1C0A10-7D3B-4C55-9A0E-2B6F11C0DE04}"_guid;
constexpr com::Guid GaugeClsid = "{5E1C0A10-7D3B-4C55-9A0E-2B6F11C0DE05}"_guid;
constexpr com::Guid GaugeIid = "{5E1C0A10-7D3B-4C55-9A0E-2B6F11C0DE06}"_guid;
constexpr com::Guid MoodGuid = "{5E1C0A10-7D3B-4C55-9A0E-2B6F11C0DE07}"_guid;

// Dispatch ids of _Greeter.
enum GreeterId : com::DispId {
    IdName = 0x68030000,
    IdGreet = 0x60030001,
    IdAdd = 0x60030002,
    IdFail = 0x60030003,
    IdTwice = 0x60030004,
    IdAnnounce = 0x60030005,
    IdMood = 0x68030006,
};
// Dispatch id of the event of __Greeter.
constexpr com::DispId IdAnnounced = 1;

// Dispatch ids of _Gauge.
enum GaugeId : com::DispId {
    IdCaption = 0x68030000,
    IdLevel = 0x68030001,
};

constexpr int ToolboxBitmapId = 30000;

}  // namespace comtest

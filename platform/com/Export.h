#pragma once

// Symbols of libplatform that other modules use are exported; everything else stays hidden.
#if defined(PLATFORM_BUILDING)
#define PLATFORM_EXPORT __attribute__((visibility("default")))
#else
#define PLATFORM_EXPORT __attribute__((visibility("default")))
#endif

// The four entry points a server library exports, plus its resource table.
#define COM_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

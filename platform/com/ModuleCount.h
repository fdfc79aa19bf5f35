#pragma once

#include "Export.h"

#include <atomic>

namespace com {

// Live objects and locks of one binary (library or program). DllCanUnloadNow of a server answers
// from it. Each binary defines its own with COM_DEFINE_MODULE() in exactly one source file; the
// declaration is hidden, so every module binds to its own count.
struct ModuleCount {
    std::atomic<long> objects{0};
    std::atomic<long> locks{0};
    bool canUnload() const { return objects.load() == 0 && locks.load() == 0; }
};

__attribute__((visibility("hidden"))) ModuleCount& thisModule();

}  // namespace com

#define COM_DEFINE_MODULE()                                                                        \
    namespace com {                                                                                \
    __attribute__((visibility("hidden"))) ModuleCount& thisModule()                                \
    {                                                                                              \
        static ModuleCount count;                                                                  \
        return count;                                                                              \
    }                                                                                              \
    }

#pragma once

#include <atomic>

namespace comtest {

// Constructions and destructions of the server's objects, read by the tests through the
// exports comtest_constructed and comtest_destroyed.
struct LifeCount {
    std::atomic<int> constructed{0};
    std::atomic<int> destroyed{0};
};

LifeCount& lifeCount();

}  // namespace comtest

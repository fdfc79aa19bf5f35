#pragma once

#include <com/Error.h>

namespace controls {

// The numbered errors the common controls raise, with the runtime's own descriptions, so a
// caller that tests err.number() sees what it would see from the real controls.
class PLATFORM_EXPORT ControlErrors {
public:
    static com::Error invalidArgument();       // 5
    static com::Error subscriptOutOfRange();   // 9
    static com::Error invalidPropertyValue();  // 380
    static com::Error duplicateCollectionKey();  // 457
    static com::Error indexOutOfBounds();      // 35600
    static com::Error elementNotFound();       // 35601
    static com::Error keyNotUnique();          // 35602
    static com::Error controlDeleted();        // 35605
    static com::Error imageListNotInitialized();  // 35613
};

}  // namespace controls

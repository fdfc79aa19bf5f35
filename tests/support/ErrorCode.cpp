/*
 * Turns a thrown com::Error into its code for comparison; other exceptions pass through.
 */
#include "ErrorCode.h"

namespace testsupport {

com::HRESULT errorCodeOf(const std::function<void()>& f, QString* description)
{
    try {
        f();
    } catch (const com::Error& e) {
        if (description)
            *description = e.description();
        return e.code();
    }
    return com::S_OK;
}

}  // namespace testsupport

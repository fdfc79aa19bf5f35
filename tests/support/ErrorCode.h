#pragma once

#include "com/Error.h"

#include <QString>

#include <functional>

namespace testsupport {

// The code of the com::Error that f throws, S_OK when it throws none; description receives the
// error's text.
com::HRESULT errorCodeOf(const std::function<void()>& f, QString* description = nullptr);

}  // namespace testsupport

#pragma once

#include <QString>

namespace testsupport {

// build/bin, where every library and program of the project lands.
QString binDir();
// The source tree's root (fixtures live under it).
QString sourceDir();

}  // namespace testsupport

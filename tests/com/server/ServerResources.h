#pragma once

#include <com/TypeLib.h>

namespace comtest {

// The type library, version record and toolbox bitmap of the test server.
const com::ModuleResources& serverResources();

}  // namespace comtest

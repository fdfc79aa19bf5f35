#include "ModuleCount.h"

// libplatform's own objects (property bags, class factories, controls) count here.
COM_DEFINE_MODULE()

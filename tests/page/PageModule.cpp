#include "com/ModuleCount.h"

// The page document objects built into these tests count here.
COM_DEFINE_MODULE()

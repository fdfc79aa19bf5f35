#include <com/ModuleCount.h>

// Objects that a test program makes itself (sinks, bags, sites) count here.
COM_DEFINE_MODULE()

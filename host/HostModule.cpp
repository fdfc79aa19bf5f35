#include "com/ModuleCount.h"

// libhost's own objects (application, webs, folders, files, page windows, documents) count here.
COM_DEFINE_MODULE()

// Loading Ostrane makes its "Temp" folder beside the module, where opened materials are written.

#include "common/temp_folder_at_load.h"

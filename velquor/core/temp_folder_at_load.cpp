// Loading Velquor makes its "Temp" folder beside the module, where its views write files on the way.

#include "common/temp_folder_at_load.h"

// Pellidor's host-protocol exports.

#include "common/host_protocol_exports.h"

M7_HOST_PROTOCOL_EXPORTS();

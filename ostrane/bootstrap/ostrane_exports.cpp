// Ostrane's host-protocol exports: the same five as every plug-in, with empty procedure lists.

#include "common/host_protocol_exports.h"

M7_HOST_PROTOCOL_EXPORTS();

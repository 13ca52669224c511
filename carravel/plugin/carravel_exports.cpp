// Carravel's exports: the five functions of the host protocol and nothing else.

#include "common/host_protocol_exports.h"

M7_HOST_PROTOCOL_EXPORTS();

#pragma once
// Gzip members as the gateway sends compressed data: the shared helpers of common/gzip_text.h.

#include "common/gzip_text.h"

namespace carravel {

using common::GunzipBytes;
using common::GzipBytes;
using common::kGunzipLimit;

}  // namespace carravel

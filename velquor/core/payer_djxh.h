#pragma once
// The registration serial number (djxh) of the current payer.

#include <string>

#include "common/service_accessors.h"

namespace velquor {

inline std::string PayerDjxh() { return common::GetIKjywrInfo()->GetDjxh(); }

}  // namespace velquor

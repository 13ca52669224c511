#pragma once
// Whether a reply's data carries text: the server sends the word "null" (in any case) for none.

#include <string>

#include "rtl/strings.h"

namespace carravel {

inline bool ReplyDataHoldsText(const std::string& data) { return !data.empty() && !rtl::SameText(data, "null"); }

}  // namespace carravel

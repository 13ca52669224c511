#pragma once
// Texts as 8-bit strings of the system code page hold them; the conversion is shared with the other plug-ins.

#include "common/ansi_text.h"

namespace carravel {

using common::AnsiText;

}  // namespace carravel

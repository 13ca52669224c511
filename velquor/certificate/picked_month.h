#pragma once
// The "yyyy-mm" month a month picker shows, "" while it shows none.

#include <string>

#include "controls/date_edit.h"
#include "rtl/strings.h"

namespace velquor {

inline std::string PickedMonthText(const controls::TjwQuillonDateEdit& edit) { return rtl::Copy(edit.Text(), 1, 7); }

}  // namespace velquor

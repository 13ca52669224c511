#pragma once
// The period edits of the declaration views' queries: last month in the calendar but no text, so that
// they show "请选择", and the month they show as "yyyy-mm".

#include <string>

namespace controls {
class TjwQuillonDateEdit;
}

namespace velquor {

void ClearMonthEdit(controls::TjwQuillonDateEdit& edit);
// "" when the edit shows nothing; last month when its text is no month.
std::string MonthOfEdit(controls::TjwQuillonDateEdit& edit);
// The edit's text, trimmed.
std::string MonthEditText(const controls::TjwQuillonDateEdit& edit);

}  // namespace velquor

/*
 * Empties and reads month edits, with the month before the current one as the fallback date.
 */
#include "velquor/widgets/month_edits.h"

#include "controls/date_edit.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/date_time_parse.h"
#include "rtl/strings.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

double LastMonth() { return rtl::IncMonth(rtl::DateOf(rtl::Now()), -1); }

}  // namespace

void ClearMonthEdit(controls::TjwQuillonDateEdit& edit) {
  edit.SetDate(LastMonth());
  edit.SetText("");
  SetDateEditFont(edit, "微软雅黑", 11, 3355443);
}

std::string MonthOfEdit(controls::TjwQuillonDateEdit& edit) {
  const std::string text = edit.Text();
  if (text.empty()) return "";
  rtl::FormatSettings settings;
  settings.shortDateFormat = "yyyy-mm-dd";
  settings.dateSeparator = '-';
  double date = 0;
  // The edit holds no day, so the first is added: "2024-03" is parsed as "2024-03-01" and returned
  // as "2024-03". Text that does not parse, or a date not above 0, gives last month.
  if (!rtl::TryStrToDate(text + "-01", date, settings) || date <= 0) date = LastMonth();
  return rtl::FormatDateTime("yyyy-mm", date);
}

std::string MonthEditText(const controls::TjwQuillonDateEdit& edit) { return rtl::Trim(edit.Text()); }

}  // namespace velquor

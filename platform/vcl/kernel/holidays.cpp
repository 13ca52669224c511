#include "vcl/kernel/holidays.h"

#include <gio/gio.h>
#include <lunar-date/lunar-date.h>

#include <cstdio>
#include <mutex>

#include "rtl/date_time.h"

namespace vcl {

namespace {

// The one conversion object, kept for the process: the library's finalizer does not free what its
// initialiser allocates, so objects made and dropped would leak.
LunarDate* SharedLunarDate() {
  static LunarDate* lunar = lunar_date_new();
  return lunar;
}

// The holiday table that the lunar-date library carries as a resource of its own.
GKeyFile* HolidayTable() {
  static GKeyFile* table = [] {
    GKeyFile* file = g_key_file_new();
    SharedLunarDate();  // the library is loaded, and its resource registered, by now
    if (GBytes* data = g_resources_lookup_data("/org/moses/lunar/holiday.dat", G_RESOURCE_LOOKUP_FLAGS_NONE,
                                               nullptr)) {
      gsize size = 0;
      const auto* text = static_cast<const gchar*>(g_bytes_get_data(data, &size));
      g_key_file_load_from_data(file, text, size, G_KEY_FILE_KEEP_TRANSLATIONS, nullptr);
      g_bytes_unref(data);
    }
    return file;
  }();
  return table;
}

// The short name (before "|") of the entry, or "".
std::string ShortName(const char* group, const char* key) {
  static std::mutex mutex;  // the key file is not made for readers on several threads
  std::lock_guard lock(mutex);
  gchar* value = g_key_file_get_locale_string(HolidayTable(), group, key, "zh_CN", nullptr);
  if (!value) return {};
  std::string name(value);
  g_free(value);
  return name.substr(0, name.find('|'));
}

std::string Join(std::string a, const std::string& b) {
  if (a.empty()) return b;
  if (!b.empty()) a += " " + b;
  return a;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The years the library knows, 1900 to 2100 (false for NaN too).
bool InLibraryRange(double date) {
  return date >= rtl::EncodeDate(1900, 1, 1) && date < rtl::EncodeDate(2101, 1, 1);
}

}  // namespace

std::string HolidayName(double date) {
  if (!InLibraryRange(date)) return {};
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(date, year, month, day);
  // "MMDD" for a fixed day; "MMWD" for the W-th weekday D (0 Sunday) of the month.
  const std::string fixed = TwoDigits(month) + TwoDigits(day);
  const std::string weekly = TwoDigits(month) + std::to_string((day - 1) / 7 + 1) +
                             std::to_string(rtl::DayOfWeek(date) - 1);
  return Join(ShortName("SOLAR", fixed.c_str()), ShortName("WEEK", weekly.c_str()));
}

std::string LunarHolidayName(double date) {
  if (!InLibraryRange(date)) return {};
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(date, year, month, day);
  static std::mutex mutex;  // one conversion object, used by one caller at a time
  LunarDate* lunar = SharedLunarDate();
  int lunarMonth = 0, lunarDay = 0;
  {
    std::lock_guard lock(mutex);
    GError* error = nullptr;
    lunar_date_set_solar_date(lunar, static_cast<GDateYear>(year), static_cast<GDateMonth>(month),
                              static_cast<GDateDay>(day), 0, &error);
    if (error) {
      g_error_free(error);
      return {};
    }
    // A leap month reads "*m"; its days have the month's holidays, as the library's own lookup gives them.
    gchar* text = lunar_date_strftime(lunar, "%(yue) %(ri)");
    const char* month = text && text[0] == '*' ? text + 1 : text;
    if (!month || std::sscanf(month, "%d %d", &lunarMonth, &lunarDay) != 2) lunarMonth = 0;
    g_free(text);
  }
  if (lunarMonth == 0) return {};
  return ShortName("LUNAR", (TwoDigits(lunarMonth) + TwoDigits(lunarDay)).c_str());
}

}  // namespace vcl

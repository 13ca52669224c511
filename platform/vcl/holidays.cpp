/*
 * Finds the Chinese names of the holidays on a date by turning the date into short numeric keys
 * and looking these up in a key file that is loaded once. One function works from the solar date,
 * with a key for the fixed day and one for the weekday within the month; the other converts to the
 * lunar calendar first. Both give an empty string for a date without an entry.
 */
#include "vcl/holidays.h"

#include <gio/gio.h>
#include <lunar-date/lunar-date.h>

#include <cstdio>
#include <mutex>

#include "rtl/date_time.h"

namespace vcl {

namespace {

// The holiday table that the lunar-date library carries as a resource of its own.
GKeyFile* HolidayTable() {
  // Built on the first call and kept from then on. When the resource is not found the table stays
  // empty, so lookups yield "" instead of failing.
  static GKeyFile* table = [] {
    GKeyFile* file = g_key_file_new();
    g_object_unref(lunar_date_new());  // the library is loaded, and its resource registered, by now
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
  gchar* value = g_key_file_get_locale_string(HolidayTable(), group, key, "zh_CN", nullptr);
  if (!value) return {};
  std::string name(value);
  g_free(value);
  // Without a "|" find returns npos, and substr keeps the whole text.
  return name.substr(0, name.find('|'));
}

std::string Join(std::string a, const std::string& b) {
  if (a.empty()) return b;
  if (!b.empty()) a += " " + b;
  return a;
}

bool InLibraryRange(int year) { return year >= 1900 && year <= 2100; }

}  // namespace

std::string HolidayName(double date) {
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(date, year, month, day);
  if (!InLibraryRange(year)) return {};
  char fixed[16], weekly[16];
  std::snprintf(fixed, sizeof fixed, "%02d%02d", month, day);
  // Month, which occurrence of its weekday the day is, then the weekday number less one. For 14
  // May, (14 - 1) / 7 + 1 = 2, so the key starts with "052".
  std::snprintf(weekly, sizeof weekly, "%02d%d%d", month, (day - 1) / 7 + 1, rtl::DayOfWeek(date) - 1);
  return Join(ShortName("SOLAR", fixed), ShortName("WEEK", weekly));
}

std::string LunarHolidayName(double date) {
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(date, year, month, day);
  if (!InLibraryRange(year)) return {};
  static std::mutex mutex;  // one conversion object, used by one caller at a time
  static LunarDate* lunar = lunar_date_new();
  int lunarMonth = 0, lunarDay = 0;
  {
    // The lock spans both setting the date and formatting it, because the shared object holds the
    // date in between.
    std::lock_guard lock(mutex);
    GError* error = nullptr;
    lunar_date_set_solar_date(lunar, static_cast<GDateYear>(year), static_cast<GDateMonth>(month),
                              static_cast<GDateDay>(day), 0, &error);
    if (error) {
      g_error_free(error);
      return {};
    }
    gchar* text = lunar_date_strftime(lunar, "%(yue) %(ri)");
    // Month 0 marks a failed conversion and is tested once the lock is released.
    if (!text || std::sscanf(text, "%d %d", &lunarMonth, &lunarDay) != 2) lunarMonth = 0;
    g_free(text);
  }
  if (lunarMonth == 0) return {};
  char key[16];
  std::snprintf(key, sizeof key, "%02d%02d", lunarMonth, lunarDay);
  return ShortName("LUNAR", key);
}

}  // namespace vcl

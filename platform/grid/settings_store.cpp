/*
 * Writes and reads one width per column under a section of the store. An empty section switches
 * both off: saving writes nothing, and loading answers the current widths.
 */
#include "grid/settings_store.h"

#include <algorithm>

#include "rtl/number_text.h"

namespace grid {

namespace {
std::string WidthKey(size_t index) { return "col_" + rtl::IntToStr(index); }
}  // namespace

void SaveColumnWidths(SettingsStore& store, const std::string& section, const std::vector<int>& widths) {
  if (section.empty()) return;
  for (size_t i = 0; i < widths.size(); ++i) store.WriteString(section, WidthKey(i), rtl::IntToStr(widths[i]));
}

std::vector<int> LoadColumnWidths(SettingsStore& store, const std::string& section, const std::vector<int>& current) {
  std::vector<int> widths = current;
  if (section.empty()) return widths;
  // Runs over the current columns, so stored widths of further columns are not asked for.
  for (size_t i = 0; i < widths.size(); ++i) {
    std::string text = store.ReadString(section, WidthKey(i), rtl::IntToStr(current[i]));
    widths[i] = std::max(0, rtl::StrToIntDef(text, current[i]));
  }
  return widths;
}

}  // namespace grid

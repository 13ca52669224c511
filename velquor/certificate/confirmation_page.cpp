/*
 * Turns the confirmation template into a filled page on disk and owns that file for the object's
 * life. The constructor reads and checks the template, puts in the date and writes the new file;
 * the destructor deletes it, so the path may be used only while the object lives.
 */
#include "velquor/certificate/confirmation_page.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/service_accessors.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "vcl/graphics/html_text.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr std::uintmax_t kPageLimit = 1024 * 1024;
constexpr char kStartDatePlaceholder[] = "{SWWS_KSRQ}";

// path: as the system configuration hands it out, Windows-style ("...\\Temp\\name.html").
std::string ReadPage(const std::string& templatePath) {
  const std::string path = win::ResolvePath(templatePath);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The size is checked before reading, so an oversized file is not loaded; exactly 1 MiB still
  // passes.
  if (error || size > kPageLimit) return "";
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return rtl::IsValidUtf8(text) ? text : "";
}

bool IsDigits(const std::string& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

std::string ConfirmationStartDate(const std::string& parameter, double today) {
  // The length test comes first and makes the indexing valid. A time behind the date is ignored:
  // "2024-03-01 08:00:00" gives "2024年03月01日".
  const bool isDate = parameter.size() >= 10 && IsDigits(parameter, 0, 4) && parameter[4] == '-' &&
                      IsDigits(parameter, 5, 2) && parameter[7] == '-' && IsDigits(parameter, 8, 2);
  if (!isDate) return rtl::FormatDateTime("yyyy年mm月dd日", today);
  return parameter.substr(0, 4) + "年" + parameter.substr(5, 2) + "月" + parameter.substr(8, 2) + "日";
}

ConfirmationPage::ConfirmationPage(const std::string& templatePath, const std::string& startDate) {
  const std::string page = ReadPage(templatePath);
  // The date is escaped so that a sign such as an ampersand shows as text in the page.
  const std::string filled =
      page.empty() ? page
                   : rtl::StringReplace(page, kStartDatePlaceholder, vcl::EscapeHtml(startDate), rtl::ReplaceAll);
  // A new file of its own (0600, in the private temporary folder): the template is never written.
  common::GetIBaseFuncs()->NewTempFileName(".html", path_);
  std::ofstream file(path_, std::ios::binary | std::ios::trunc);
  file << filled;
}

ConfirmationPage::~ConfirmationPage() {
  // With an error_code the removal reports failure without throwing, as a destructor must not
  // throw.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove(path_, ignored);
}

}  // namespace velquor

/*
 * Reads the idle limit strictly as a whole number and words the logout message from minutes.
 */
#include "velquor/home/homepage/idle_logout_limit.h"

#include <charconv>

#include "rtl/format.h"

namespace velquor {

int32_t LogoutLimitMinutes(const std::string& option) {
  int32_t minutes = 0;
  const char* end = option.data() + option.size();
  auto [stop, error] = std::from_chars(option.data(), end, minutes);
  // Trailing text fails the stop test: "30min" gives 60, while "-5" is returned as -5.
  if (option.empty() || error != std::errc() || stop != end) return kDefaultLogoutMinutes;
  return minutes;
}

std::string IdleLogoutMessage(int32_t minutes) {
  return "您已经超出" + rtl::Format("%.1f", {minutes / 60.0}) +
         "小时未进行任何操作，为保障数据安全准确，客户端已自动退出登录。";
}

}  // namespace velquor

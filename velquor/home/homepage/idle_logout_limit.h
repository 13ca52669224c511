#pragma once
// The idle logout's limit: the regional option "LogoutMinutes" as a whole number of minutes, 60 when it
// is empty or not a whole number (also when it does not fit 32 bits); 0 or less starts no watch.

#include <cstdint>
#include <string>

namespace velquor {

inline constexpr int32_t kDefaultLogoutMinutes = 60;

int32_t LogoutLimitMinutes(const std::string& option);

// "您已经超出" + minutes / 60 with one decimal + "小时未进行任何操作，…".
std::string IdleLogoutMessage(int32_t minutes);

}  // namespace velquor

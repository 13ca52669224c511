// Relogin: the host's call that logs in again to a stored company given by its serial number.

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "ostrane/company/company_manager_seams.h"
#include "ostrane/company/relogin.h"
#include "common/stored_companies.h"

namespace ostrane {

std::string FitReloginText(const std::string& text) {
  // Cut at a character boundary, leaving room for the terminating zero.
  size_t length = std::min(text.size(), kReloginTextCapacity - 1);
  while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return text.substr(0, length);
}

bool ReloginCompany(const std::string& djxh, std::string& error) {
  error.clear();
  const std::optional<common::TKjywrEntity> company = common::StoredCompany(djxh, error);
  if (!company) {
    if (error.empty()) error = "查无该登记序号。";
    return false;
  }
  return GetCompanyManager().LoginToCompany(*company, error);
}

}  // namespace ostrane

// args: the serial number (zero-terminated) and the caller's text buffer, which gets the reason of a
// failure (at most kReloginTextCapacity bytes with its zero). No exception leaves the call.
extern "C" M7_EXPORT bool Relogin(const char* djxh, char* buffer) {
  std::string error;
  bool loggedIn = false;
  try {
    loggedIn = ostrane::ReloginCompany(djxh != nullptr ? djxh : "", error);
  } catch (const std::exception& e) {
    common::LogError(std::string("[Relogin]") + e.what());
    error = "登录失败";
  } catch (...) {
    common::LogError("[Relogin] unknown exception");
    error = "登录失败";
  }
  if (!loggedIn && buffer != nullptr) {
    const std::string text = ostrane::FitReloginText(error);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  }
  return loggedIn;
}

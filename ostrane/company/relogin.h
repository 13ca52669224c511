#pragma once
// Relogin's working: the stored company of the serial number, logged in again by the company manager.
// The caller's buffer has no stated size: the reason written there is cut to kReloginTextCapacity bytes
// including its terminating zero, at a character boundary.

#include <cstddef>
#include <string>

namespace ostrane {

inline constexpr size_t kReloginTextCapacity = 1024;

// False with the reason: the list's error, "查无该登记序号。", or the login's error.
bool ReloginCompany(const std::string& djxh, std::string& error);
// The text cut to fit the buffer with its zero.
std::string FitReloginText(const std::string& text);

}  // namespace ostrane

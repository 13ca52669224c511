#include "win/error_message.h"

#include "win/error_text.h"

namespace win {

std::string SysErrorMessage(DWORD error) {
  std::string text = SystemErrorText(error);
  if (text.empty()) return "Unknown error (" + std::to_string(error) + ").";
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

}  // namespace win

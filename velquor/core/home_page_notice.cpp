/*
 * Tells the home page, through window messages, to drop an entry or to recompute. The window is
 * looked up among the host's shared values on each call; a delete is sent synchronously with a
 * text pointer, while the recompute is posted.
 */
#include "velquor/core/home_page_notice.h"

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "rtl/encoding.h"
#include "win/message_queue.h"
#include "win/thread_ids.h"
#include "win/window.h"

namespace velquor {

namespace {

std::string Quoted(const std::string& value) {
  // dump adds the quotes and escapes; the replace handler substitutes invalid UTF-8 instead of
  // throwing.
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

win::HWND HomePageWindow() {
  rtl::ComPtr<host::ISharedValues> shared;
  common::GetISysParamIntf()->GetSharedValues(shared);
  // Going through uint32_t keeps a negative int from being sign-extended if the handle type is
  // wider.
  return shared != nullptr ? static_cast<win::HWND>(static_cast<uint32_t>(shared->GetInt("homepage_handle", 0))) : 0;
}

std::string HomePageDeleteText(const std::string& funcCode, const std::string& funcParam) {
  return "{\"funccode\": " + Quoted(funcCode) + ",\"funcparam\": " + Quoted(funcParam) +
         ",\"message\": \"\",\"action\": \"delete\"}";
}

bool SendHomePageDelete(win::UINT message, const std::string& funcCode, const std::string& funcParam) {
  const win::HWND window = HomePageWindow();
  if (window == 0 || !win::IsWindow(window)) return false;
  win::DWORD process = 0;
  win::GetWindowThreadProcessId(window, &process);
  if (process != win::GetCurrentProcessId()) return false;
  const std::string text = rtl::Utf8ToGbkLossy(HomePageDeleteText(funcCode, funcParam));
  // SendMessage returns only after the window has handled the message, so the local text is still
  // alive meanwhile.
  win::SendMessage(window, message, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
  return true;
}

bool PostHomePageRecompute() {
  const win::HWND window = HomePageWindow();
  return window != 0 && win::PostMessage(window, kHomePageRecomputeMessage, 0, 0);
}

}  // namespace velquor

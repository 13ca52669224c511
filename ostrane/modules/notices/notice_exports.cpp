/*
 * Serves the host's calls for the notice list and the channel page. Each export runs its work
 * inside Guarded, which traces the call and logs a std::exception under the export's name instead
 * of letting it through. showCzsc and isCzscVisible both take the page address from CzscUrl, so
 * the visibility flag and the page that opens rest on the same setting.
 */
#include "ostrane/modules/notices/notice_exports.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "common/host_protocol.h"
#include "common/log.h"
#include "common/base_view_accessors.h"
#include "dialogs/login_hint.h"
#include "ostrane/modules/notices/msg_list_dialog.h"
#include "vcl/kernel/application.h"

namespace ostrane {

namespace {

std::string CzscUrl() {
  std::string url;
  common::GetISysDifferService()->GetDifferValue("czsc_url", "", url);
  return url;
}

template <typename Body>
void Guarded(const char* name, Body body) {
  common::LogTrace trace(name);
  try {
    body();
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + name + "]" + e.what());
  }
}

}  // namespace

}  // namespace ostrane

extern "C" M7_EXPORT intptr_t showMsgList(intptr_t appHandle, intptr_t, intptr_t) {
  ostrane::Guarded("showMsgList", [appHandle] {
    common::HostSetAppHandle(static_cast<win::HWND>(appHandle));
    // The Freer deleter releases the form when the lambda ends, also when ShowModal throws.
    std::unique_ptr<ostrane::TfrmMsgList, vcl::Freer> form(vcl::Create<ostrane::TfrmMsgList>(vcl::Application));
    form->ShowModal();
  });
  // Outside Guarded, so the host gets -1 even after a logged failure.
  return -1;
}

extern "C" M7_EXPORT void showCzsc(intptr_t window, intptr_t, intptr_t) {
  ostrane::Guarded("showCzsc", [window] {
    const std::string url = ostrane::CzscUrl();
    if (!dialogs::OpenWebAddress(url, static_cast<uintptr_t>(window))) {
      common::LogError("[showCzsc]渠道地址不是http或https地址");
    }
  });
}

extern "C" M7_EXPORT void isCzscVisible(intptr_t, intptr_t argc, intptr_t argv) {
  auto** vector = reinterpret_cast<char**>(argv);
  if (argc < 1 || vector == nullptr || vector[0] == nullptr) return;
  std::string text;
  ostrane::Guarded("isCzscVisible", [&text] {
    common::GetIBaseFuncs()->SetParamValue(text, "ChannelCanVisible", ostrane::CzscUrl().empty() ? "0" : "1");
  });
  // One byte is kept for the NUL, so at most 63 characters are copied. If the lookup threw, text
  // is still empty and the caller gets an empty string.
  const size_t length = std::min(text.size(), kCzscVisibleMaxBytes - 1);
  std::memcpy(vector[0], text.data(), length);
  vector[0][length] = '\0';
}

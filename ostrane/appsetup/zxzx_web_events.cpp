// The window's side of the browser's events and the close protocol's timers.

#include "ostrane/appsetup/zxzx_web_dialog.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

namespace {

constexpr char kAsyncAnswer[] = "收到异步请求";

}  // namespace

std::string FormatRequestArgs(zolvane::ICefRequest& request) {
  std::string text = "参数：[";
  for (int32_t i = 0; i < request.ArgumentCount(); ++i) text += request.Argument(i) + ",";
  // Overwrites the comma after the last argument: "a" and "b" give "参数：[a,b]".
  text.back() = ']';
  return text;
}

void TFrmZxzxWeb::OnBrowserEvent(zolvane::ICefRequest* request, const std::string& name, int32_t kind) {
  if (request == nullptr) return;
  if (rtl::SameText(name, "OnEventWindowClose")) {
    PostClose();
    return;
  }
  // Case must be ignored here: one script calls back as "UnLoad", the other as "unLoad".
  if (rtl::SameText(name, "unLoad")) {
    const std::string answer = request->Argument(0);
    if (rtl::SameText(answer, "exit")) {
      // The page has called its replaced close; the window follows when Timer2 fires.
      Timer2->SetEnabled(true);
    } else if (rtl::SameText(answer, "have")) {
      // The handler is back, so it is removed and the question is asked again later. The answer
      // "null" matches neither branch, and the asking rests until the next load.
      RunScript(kScriptNoLeaveHandler);
      Timer1->SetEnabled(true);
    }
    // Returns before the switch, where a synchronous call would be reported as an unknown
    // function.
    return;
  }
  switch (kind) {
    case zolvane::kEventLoadEnd:
      // A newly loaded page has its own handlers and its own close, so the script has to run after
      // each load.
      RunScript(kScriptNoLeaveHandler);
      Timer1->SetEnabled(true);
      break;
    case zolvane::kEventTitle:
      SetCaption(request->Property("Text"));
      break;
    case zolvane::kEventAsyncCall: {
      rtl::ComPtr<zolvane::ICefReplier> replier;
      if (manager_) manager_->GetReplier(replier);
      if (replier) {
        replier->Reply(request->BrowserId(), request->RequestId(),
                       kAsyncAnswer + rtl::DateTimeToStr(rtl::Now()) + FormatRequestArgs(*request));
      }
      break;
    }
    case zolvane::kEventSyncCall:
      GetIUIService()->ShowInfo(FormatRequestArgs(*request), 0);
      request->SetReturnText("Function Name [" + name + "] Not Exists! ");
      break;
    default:
      break;
  }
}

void TFrmZxzxWeb::Timer1Timer(vcl::TObject*) {
  Timer1->SetEnabled(false);
  // A hidden window asks nothing, and as no answer then comes, the timer stays off.
  if (Showing() && manager_) RunScript(kScriptAskLeaveHandler);
}

void TFrmZxzxWeb::Timer2Timer(vcl::TObject*) {
  // Disabled before Close, so the timer cannot fire again while the window is closing.
  Timer2->SetEnabled(false);
  if (Showing()) Close();
}

}  // namespace ostrane

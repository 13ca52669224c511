#include "controls/placeholder_util.h"

#include "controls/suspended_event.h"
#include "rtl/strings.h"

namespace controls {

namespace {

constexpr vcl::TColor kTypedTextColor = 3355443;    // RGB 51,51,51
constexpr vcl::TColor kPlaceholderColor = 10066329;  // RGB 153,153,153
constexpr const char* kPasswordFontName = "Wingdings";
constexpr const char* kNormalFontName = "微软雅黑";
constexpr int kSymbolCharset = 2;
constexpr int kGb2312Charset = 134;

bool IsPasswordBox(const vcl::TCustomEdit& edit) { return edit.Name().find("Password") != std::string::npos; }

void ApplyPasswordFont(vcl::TCustomEdit& edit) {
  if (edit.Font().Name() == kPasswordFontName) return;
  edit.Font().SetName(kPasswordFontName);
  edit.Font().SetCharset(kSymbolCharset);
  edit.SetPasswordChar("l");
}

void ApplyNormalFont(vcl::TCustomEdit& edit) {
  if (edit.Font().Name() == kNormalFontName) return;
  edit.Font().SetName(kNormalFontName);
  edit.Font().SetCharset(kGb2312Charset);
  edit.SetPasswordChar("");
}

// changeEvent is the event the edit raises for a change of its text.
void Switch(vcl::TCustomEdit& edit, vcl::TNotifyEvent& changeEvent, const std::string& placeholder) {
  if (placeholder.empty()) return;
  SuspendedEvent<vcl::TNotifyEvent> suspended(changeEvent);
  std::string text = rtl::Trim(edit.Text());
  if (rtl::SameText(text, placeholder)) {
    edit.SetText("");
    edit.Font().SetColor(kTypedTextColor);
    if (IsPasswordBox(edit)) ApplyPasswordFont(edit);
  } else if (text.empty()) {
    edit.SetText(placeholder);
    edit.Font().SetColor(kPlaceholderColor);
    if (IsPasswordBox(edit)) ApplyNormalFont(edit);
  }
}

}  // namespace

// The kit's edit paints its text by its hint-text rule, not in the font colour: the placeholder becomes the
// hint text, so that it shows in the prompt grey.
void SwitchPlaceholder(TNuvEdit* edit, const std::string& placeholder) {
  if (!edit) return;
  if (!placeholder.empty()) edit->SetInputHintText(placeholder);
  Switch(*edit, edit->OnChange, placeholder);
}

void SwitchPlaceholderEx(vcl::TQuilonEditEx* edit, const std::string& placeholder) {
  if (edit) Switch(*edit, edit->OnChange, placeholder);
}

void UsePasswordFont(TNuvEdit& edit) { ApplyPasswordFont(edit); }
void UsePasswordFontEx(vcl::TQuilonEditEx& edit) { ApplyPasswordFont(edit); }
void UseNormalFont(TNuvEdit& edit) { ApplyNormalFont(edit); }
void UseNormalFontEx(vcl::TQuilonEditEx& edit) { ApplyNormalFont(edit); }

}  // namespace controls

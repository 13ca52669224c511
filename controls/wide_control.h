#pragma once
// The wide-text routines of the kit's wide controls. The platform's controls hold and show any Unicode
// text (UTF-8), so a control's own window already is the wide window; selections of the wide controls
// are counted in UTF-16 units, the wide characters.

#include <string>

namespace vcl {
class TControl;
class TCustomEdit;
}  // namespace vcl

namespace controls {

std::string WideControlGetText(const vcl::TControl& control);
// Sets the text only when it differs; the control then gets its text-changed notification.
void WideControlSetText(vcl::TControl& control, const std::string& text);

// The edit's selection in UTF-16 units.
int WideSelStart(const vcl::TCustomEdit& edit);
void SetWideSelStart(vcl::TCustomEdit& edit, int start);
int WideSelLength(const vcl::TCustomEdit& edit);
void SetWideSelLength(vcl::TCustomEdit& edit, int length);
// The selected text: from the selection start + 1, the selection's length in UTF-16 units.
std::string WideSelText(const vcl::TCustomEdit& edit);

}  // namespace controls

/*
 * Looks at the edit's trimmed text before using the kit's switch, so blanks around the prompt
 * don't hide it and an edit of blanks counts as empty. A typed text equal to the prompt also reads
 * as "".
 */
#include "ostrane/core/prompt_edit.h"

#include "controls/placeholder_util.h"
#include "rtl/strings.h"
#include "vcl/controls/quilon_edit_ex.h"

namespace ostrane {

void EnterPromptEdit(vcl::TQuilonEditEx& edit, const std::string& prompt) {
  if (rtl::SameText(rtl::Trim(edit.Text()), prompt)) controls::SwitchPlaceholderEx(&edit, prompt);
}

void LeavePromptEdit(vcl::TQuilonEditEx& edit, const std::string& prompt) {
  if (rtl::Trim(edit.Text()).empty()) controls::SwitchPlaceholderEx(&edit, prompt);
}

std::string PromptEditText(const vcl::TQuilonEditEx& edit, const std::string& prompt) {
  std::string text = rtl::Trim(edit.Text());
  return text == prompt ? std::string() : text;
}

}  // namespace ostrane

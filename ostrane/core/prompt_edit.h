#pragma once
// The grey prompt of the login and reset edits, switched by the kit (controls/placeholder_util.h) in one
// direction at a time: entering clears a shown prompt, leaving an empty edit writes it back. Focus may
// enter an edit again without leaving it (a page focuses it when shown, a click focuses it once more);
// the kit's switch alone would then bring the prompt back into the edit being typed in.

#include <string>

namespace vcl {
class TQuilonEditEx;
}

namespace ostrane {

void EnterPromptEdit(vcl::TQuilonEditEx& edit, const std::string& prompt);
void LeavePromptEdit(vcl::TQuilonEditEx& edit, const std::string& prompt);
// The trimmed text, "" while the prompt shows.
std::string PromptEditText(const vcl::TQuilonEditEx& edit, const std::string& prompt);

}  // namespace ostrane

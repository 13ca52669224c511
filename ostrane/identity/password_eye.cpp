/*
 * Keeps a password field's font and its eye picture in step with one open or closed state. Close
 * and Toggle update both; ApplyFont alone is for when only the text has changed.
 */
#include "ostrane/identity/password_eye.h"

#include <filesystem>

#include "common/host_window.h"
#include "controls/placeholder_util.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/path.h"

namespace ostrane {

void TPasswordEye::Close() {
  open_ = false;
  ShowPicture();
  ApplyFont();
}

void TPasswordEye::Toggle() {
  open_ = !open_;
  ShowPicture();
  ApplyFont();
}

void TPasswordEye::ApplyFont() {
  if (open_ || rtl::Trim(edit_.Text()) == prompt_) {
    controls::UseNormalFontEx(edit_);
  } else {
    controls::UsePasswordFontEx(edit_);
  }
}

void TPasswordEye::ShowPicture() {
  const std::string folder = common::GetSubAppFolder();
  // Without the folder or the file the old picture stays, but the font still follows the state.
  if (folder.empty()) return;
  const std::string file = win::ResolvePathFrom(open_ ? "Images\\pwd_shown.png" : "Images\\pwd_hidden.png", folder);
  if (std::filesystem::is_regular_file(file)) eye_.Picture().LoadFromFile(file);
}

}  // namespace ostrane

#pragma once
// The eye at the end of a password field: closed (index 0) the typed password shows as bullets, open
// (index 1) as plain text; the grey prompt always shows plain. Pictures: the sub-application's
// "Images\pwd_hidden.png" and "Images\pwd_shown.png".

#include <string>

namespace vcl {
class TImage;
class TQuilonEditEx;
}  // namespace vcl

namespace ostrane {

class TPasswordEye {
public:
  TPasswordEye(vcl::TImage& eye, vcl::TQuilonEditEx& edit, std::string prompt)
      : eye_(eye), edit_(edit), prompt_(std::move(prompt)) {}

  // Closed, and the field's font to match.
  void Close();
  void Toggle();
  bool Open() const { return open_; }
  // The field's font for its text: plain for the prompt or while open, else the bullets.
  void ApplyFont();

private:
  void ShowPicture();

  vcl::TImage& eye_;
  vcl::TQuilonEditEx& edit_;
  std::string prompt_;
  bool open_ = false;
};

}  // namespace ostrane

#pragma once
// The real-name page's human check: a knob dragged along a rail to its right end. The green track follows
// the knob; released short of the end the knob snaps back; at the end the check passes, the knob shows
// its tick and no longer moves until Reset.

namespace vcl {
class TControl;
class TImage;
class TLabel;
}  // namespace vcl

namespace ostrane {

struct TSliderParts {
  vcl::TControl& rail;
  vcl::TControl& green;
  vcl::TControl& knob;
  vcl::TImage& picture;
  vcl::TLabel& text;
};

class TSliderCheck {
public:
  void Reset(const TSliderParts& parts);
  // Mouse down on the knob: screenX the cursor's screen x, x the x inside the control pressed.
  void Press(int screenX, int x);
  void Move(const TSliderParts& parts, int screenX);
  void Release(const TSliderParts& parts);
  bool Passed() const { return passed_; }

private:
  void ShowPicture(const TSliderParts& parts, bool passed);

  bool dragging_ = false;
  bool passed_ = false;
  int offset_ = 0;
};

}  // namespace ostrane

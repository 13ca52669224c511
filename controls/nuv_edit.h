#pragma once
// TNuvEdit: the kit's single-line text box. Over a plain edit it takes percent, number, currency and signed
// decimal input with a fixed number of decimals and a numeric Value, draws a flat two-colour border that
// turns blue while hot (pointer over it or focus in it) and red while an error hint is set, moves the focus
// on Enter as Tab does, selects the whole text on the first click and keeps its text vertically centred
// with 8-pixel side margins. The text is drawn in the kit's prompt grey while it equals InputHintText. While
// it has the focus and an error text is set, an error balloon owned by the edit shows the text next to it.

#include <cstdint>
#include <string>
#include <vector>

#include "controls/arrow_direction.h"
#include "controls/input_style.h"
#include "vcl/controls/edit.h"

namespace controls {

class TControlMsgHint;

enum TSideLine : uint8_t { SL_LEFT, SL_RIGHT, SL_TOP, SL_BUTTOM };
using TSideLines = uint8_t;  // bit i: TSideLine i
inline constexpr TSideLines kAllSideLines = 0x0F;
inline constexpr TSideLines SideLineBit(TSideLine side) { return static_cast<TSideLines>(1u << side); }
std::vector<std::string> SideLineNames();

enum THintType : uint8_t { htNull, htErr };
std::vector<std::string> HintTypeNames();

enum TImeMode : uint8_t {
  imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese, imSHanguel,
  imHanguel
};
std::vector<std::string> ImeModeNames();

class TNuvEdit : public vcl::TCustomEdit {
public:
  explicit TNuvEdit(vcl::TComponent* owner);
  ~TNuvEdit() override;

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TNuvEdit>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  vcl::TEventSlot FindEvent(std::string_view name) override;

  TInputStyle InputStyle() const { return inputStyle_; }
  // ISText empties the text; the numeric styles show Value.
  void SetInputStyle(TInputStyle style);
  int DecimalLength() const { return decimalLength_; }
  void SetDecimalLength(int length);
  // The number last read from the text (numeric styles). Writing it shows it formatted; ISText ignores it.
  double Value() const { return value_; }
  void SetValue(double value);

  TSideLines SideLines() const { return sideLines_; }
  void SetSideLines(TSideLines sides);
  bool TabOnEnter() const { return tabOnEnter_; }
  void SetTabOnEnter(bool value) { tabOnEnter_ = value; }
  THintType CustomedHintType() const { return hintType_; }
  void SetCustomedHintType(THintType type);
  // A non-empty text with htErr is an error: the border turns red and the focused edit shows a balloon.
  const std::string& CustomedHintText() const { return hintText_; }
  void SetCustomedHintText(const std::string& text);
  // Where the balloon's arrow points; adDefault lets the balloon choose.
  TArrowDirection FixHint() const { return fixHint_; }
  void SetFixHint(TArrowDirection direction) { fixHint_ = direction; }
  const std::string& ExtraTag() const { return extraTag_; }
  void SetExtraTag(const std::string& tag) { extraTag_ = tag; }
  // Draw the text in the font colour rather than by the hint-text rule.
  bool UseSetColor() const { return useSetColor_; }
  void SetUseSetColor(bool value) { useSetColor_ = value; }
  // While the text equals it, the text is drawn in the prompt grey.
  const std::string& InputHintText() const { return inputHintText_; }
  void SetInputHintText(const std::string& text);
  // Kept for stored forms; the border takes its colours from the kit's state colours.
  vcl::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(vcl::TColor color);
  vcl::TColor DisableColor() const { return disableColor_; }
  void SetDisableColor(vcl::TColor color);
  vcl::TColor UnfocusedColor() const { return unfocusedColor_; }
  void SetUnfocusedColor(vcl::TColor color);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value) { ctl3D_ = value; }
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool value) { parentCtl3D_ = value; }
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode mode) { imeMode_ = mode; }
  const std::string& ImeName() const { return imeName_; }
  void SetImeName(const std::string& name) { imeName_ = name; }
  bool OEMConvert() const { return oemConvert_; }
  void SetOEMConvert(bool value) { oemConvert_ = value; }

  // The pointer is over the edit or the focus is in it.
  bool Hot() const { return hot_; }
  bool InErrorState() const { return hintType_ == htErr && !hintText_.empty(); }
  // The error balloon while the focused edit shows one, else null.
  TControlMsgHint* Balloon() const { return balloon_; }
  // The colour the text is drawn in.
  vcl::TColor TextColor() const;

  void SetEnabled(bool enabled) override;
  void SetReadOnly(bool value) override;
  void WndProc(vcl::TMessage& message) override;
  void PaintControl(vcl::TCanvas& canvas) override;

  vcl::TNotifyEvent OnMouseMoveIn;
  vcl::TNotifyEvent OnMouseMoveOut;

protected:
  void Change() override;
  void KeyPress(char32_t& key) override;
  bool WantsKey(uint16_t key) const override;
  void DoEnter() override;
  void DoExit() override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  vcl::TRect TextArea() const override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
  bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }
  void MouseEntered();
  void MouseLeft();
  void FilterKey(char32_t& key) const;
  bool AcceptsFloatPaste() const;
  void NormaliseNumberText();
  void ShowErrorBalloon();
  void ReleaseErrorBalloon();
  void BalloonFollows();
  void PaintBorder(vcl::TCanvas& canvas);
  void PaintPartialBorder(vcl::TCanvas& canvas, vcl::TColor lineColor);

  TInputStyle inputStyle_ = ISText;
  int decimalLength_ = 0;
  double value_ = 0;
  TSideLines sideLines_ = kAllSideLines;
  bool tabOnEnter_ = true;
  THintType hintType_ = htErr;
  std::string hintText_;
  TArrowDirection fixHint_ = adDefault;
  std::string extraTag_;
  bool useSetColor_ = false;
  std::string inputHintText_;
  vcl::TColor borderColor_ = 13485764;
  vcl::TColor disableColor_ = 13485764;
  vcl::TColor unfocusedColor_ = 13485764;
  bool ctl3D_ = false;
  bool parentCtl3D_ = false;
  TImeMode imeMode_ = imDontCare;
  std::string imeName_;
  bool oemConvert_ = false;

  bool hot_ = false;
  bool wholeTextSelected_ = false;  // by the first click since the focus came
  bool hintChanged_ = false;        // the balloon shown no longer says what the hint says
  TControlMsgHint* balloon_ = nullptr;
};

}  // namespace controls

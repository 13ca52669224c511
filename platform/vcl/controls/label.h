#pragma once
// TCustomLabel and TLabel: a caption drawn on its parent. With AutoSize (the default) the label takes
// the size of its text, measured as DrawText would lay it out (one line unless WordWrap, which keeps the
// width and sets the height; an empty caption measures as a space); a right-justified label keeps its
// right edge. A disabled label draws its text engraved. FocusControl names the control that the
// caption's accelerator stands for: with ShowAccelChar the accelerator is underlined, and Alt with it on
// the form focuses that control.

#include "vcl/controls/alignment.h"
#include "vcl/controls/custom_control.h"

namespace vcl {

// Where the text of a label sits vertically.
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
enum TEllipsisPosition : uint8_t { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };

class TCustomLabel : public TGraphicControl {
public:
  explicit TCustomLabel(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomLabel>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
  void SetTransparent(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  TEllipsisPosition EllipsisPosition() const { return ellipsis_; }
  void SetEllipsisPosition(TEllipsisPosition value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);

  // Sizes the label to its text when AutoSize is on.
  void AdjustBounds();

  void WndProc(TMessage& message) override;
  void Loaded() override;

protected:
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;

private:
  // An accelerator typed on the form: focuses FocusControl when it is this label's.
  void HandleDialogChar(TMessage& message);
  unsigned DrawFlags() const;
  // Draws (or with DT_CALCRECT measures) the caption in the label's font.
  void DrawCaption(TCanvas& canvas, TRect& rect, unsigned flags) const;

  bool autoSize_ = true;
  bool wordWrap_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  TEllipsisPosition ellipsis_ = epNone;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
public:
  using TCustomLabel::TCustomLabel;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl

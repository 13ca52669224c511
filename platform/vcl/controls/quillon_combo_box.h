#pragma once
// TQuillonComboBox and TQuillonComboBoxEx: the combo boxes of the Quillon component package. A combo box
// framed in the colour of its state (SelectBorderColor while focused, UnSelectBorderColor otherwise,
// DisableColor while disabled) whose drop button is filled with SelectButtonColor or UnSelectButtonColor
// and carries an arrow in ArrowColor. OutBackGroudColor is the colour outside the frame's corners.
// The Ex box adds a focus border and button colour of its own and Flat (no frame around its drop button);
// DisabledBackGroundColor and DisabledColor are kept for stored forms.

#include <cstdint>

#include "vcl/controls/combo_box.h"

namespace vcl {

class TQuillonComboBox : public TCustomComboBox {
public:
  enum ColorSlot : uint8_t {
    DisableColor, ArrowColor, OutBackGroudColor, SelectButtonColor, SelectBorderColor, UnSelectButtonColor,
    UnSelectBorderColor, DisabledBackGroundColor, DisabledColor, FocusBorderColor, FocusButtonColor, kColorSlots
  };

  explicit TQuillonComboBox(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TQuillonComboBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TColor Colour(ColorSlot slot) const { return colors_[slot]; }
  void SetColour(ColorSlot slot, TColor color);

  // The frame and drop button colours now.
  virtual TColor BorderNow() const;
  virtual TColor ButtonNow() const;

  void PaintControl(TCanvas& canvas) override;

protected:
  virtual bool FramesButton() const { return true; }

private:
  TColor colors_[kColorSlots];
};

class TQuillonComboBoxEx : public TQuillonComboBox {
public:
  explicit TQuillonComboBoxEx(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TQuillonComboBoxEx>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  bool Flat() const { return flat_; }
  void SetFlat(bool value);

  TColor BorderNow() const override;
  TColor ButtonNow() const override;

protected:
  bool FramesButton() const override { return !flat_; }

private:
  bool flat_ = false;
};

}  // namespace vcl

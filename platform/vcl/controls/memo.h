#pragma once
// TCustomMemo and TMemo: a multi-line text box. Lines is a string list view of the text: setting the
// text splits it into lines, and changing the lines sets the text to them joined by CR LF (no break after
// the last). Enter types a line break when WantReturns (else it goes to the form, to its default
// button); Tab is typed only when WantTabs. The caret moves by lines with Up and Down.

#include "vcl/controls/edit.h"
#include "vcl/graphics/geometry.h"
#include "vcl/kernel/owned_strings.h"

namespace vcl {

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TCustomEdit {
public:
  explicit TCustomMemo(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomMemo>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  rtl::StringList& Lines() { return lines_; }
  const rtl::StringList& Lines() const { return lines_; }
  void SetLines(const rtl::StringList& lines) { lines_.Assign(lines); }

  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value) { wantReturns_ = value; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool value) { wantTabs_ = value; }
  // The caret as column (X) and line (Y), from 0.
  TPoint CaretPos() const;

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  // "Lines.Strings" of a layout.
  bool ReadLayoutProperty(std::string_view path, const LayoutValue& value) override;

protected:
  bool WantsKey(uint16_t key) const override;
  void PaintText(TCanvas& canvas, const TRect& rect) override;

private:
  void LinesChanged();

  TOwnedStrings lines_;
  bool linesChanging_ = false;  // the text is being set from the lines
  bool textChanging_ = false;   // the lines are being set from the text
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = ssNone;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
};

class TMemo : public TCustomMemo {
public:
  using TCustomMemo::TCustomMemo;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl

#pragma once
// TStatusBar: a bar, at the bottom by default, divided into panels left to right, each of its Width,
// the last one reaching the right edge. With SimplePanel the bar shows SimpleText alone instead.

#include <cstdint>
#include <functional>
#include <string>

#include "vcl/controls/alignment.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/item_list.h"

namespace vcl {

class TStatusBar;

enum TStatusPanelBevel : uint8_t { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle : uint8_t { psText, psOwnerDraw };

class TStatusPanel : public TPersistent {
public:
  static const rtl::PropertyTable<TStatusPanel>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  const std::string& Text() const { return text_; }
  void SetText(const std::string& value) { Change(text_, value); }
  int Width() const { return width_; }
  void SetWidth(int value) { Change(width_, value < 0 ? 0 : value); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value) { Change(alignment_, value); }
  TStatusPanelBevel Bevel() const { return bevel_; }
  void SetBevel(TStatusPanelBevel value) { Change(bevel_, value); }
  TStatusPanelStyle Style() const { return style_; }
  void SetStyle(TStatusPanelStyle value) { Change(style_, value); }

  std::function<void()> OnChange;

private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange();
  }

  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  TStatusPanelBevel bevel_ = pbLowered;
  TStatusPanelStyle style_ = psText;
};

class TStatusPanels : public ItemList<TStatusPanel> {
public:
  TStatusPanels() : ItemList("Status panel") {}
};

// Paints an owner-drawn panel in rect of the bar's canvas.
using TDrawPanelEvent = std::function<void(TStatusBar* statusBar, TStatusPanel* panel, const TRect& rect)>;

class TStatusBar : public TCustomControl {
public:
  explicit TStatusBar(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TStatusBar>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TStatusPanels& Panels() { return panels_; }
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& value);
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool value);

  // Where panel `index` lies; the last one reaches the right edge.
  TRect PanelRect(int index) const;

  TDrawPanelEvent OnDrawPanel;

protected:
  void Paint() override;

private:
  void PaintPanel(const TRect& rect, const std::string& text, TAlignment alignment, TStatusPanelBevel bevel);

  TStatusPanels panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
  bool sizeGrip_ = true;
};

}  // namespace vcl

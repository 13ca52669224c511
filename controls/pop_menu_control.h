#pragma once
// TPopControl: a button that opens a list of actions under itself (views' "导出", "添加", "导入").
// Views add one TPopRec per entry, which the control owns from then on, and handle OnPopSelect, which gets
// the listed copy of the chosen entry; the copies are rebuilt each time the list opens. TFrmPopMenuControl
// is the borderless form that shows the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/custom_control.h"
#include "vcl/controls/popup_form.h"

namespace vcl {
class TPanel;
}  // namespace vcl

namespace controls {

struct TPopRec {
  std::string Caption;  // the shown text
  std::string Name;     // the identifier, usually the name of a menu item
  bool Visible = true;  // listed at all
  bool Enabled = true;  // selectable; disabled entries are listed in grey
};
using PPopRec = TPopRec*;

enum TButtonKind : uint8_t { bkUsually, bkUnUsually };
std::vector<std::string> ButtonKindNames();

// sender: the clicked row's panel or label; data: the listed copy, valid until the list is rebuilt.
using TPopSelectEvent = std::function<void(vcl::TObject* sender, const TPopRec* data)>;

class TPopControl;

class TFrmPopMenuControl : public vcl::TPopupForm {
public:
  explicit TFrmPopMenuControl(TPopControl& control);
  ~TFrmPopMenuControl() override;

  const std::vector<std::unique_ptr<TPopRec>>& Entries() const { return entries_; }
  const std::vector<std::unique_ptr<TPopRec>>& Listed() const { return listed_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  vcl::TPanel& Row(int index) const { return *rows_.at(index); }

  void Activate() override;
  void PaintControl(vcl::TCanvas& canvas) override;

private:
  friend class TPopControl;
  void ClearRows();
  void ClearAll();
  void BuildRows();
  void HighlightRow(vcl::TPanel* row);
  void RowClicked(vcl::TObject* sender, int index);
  void FormClicked(int x, int y);

  TPopControl& control_;
  std::vector<std::unique_ptr<TPopRec>> entries_;  // owned from AddItem on
  std::vector<std::unique_ptr<TPopRec>> listed_;   // copies of the visible entries, rebuilt at each opening
  std::vector<vcl::TPanel*> rows_;
};

class TPopControl : public vcl::TCustomControl {
public:
  explicit TPopControl(vcl::TComponent* owner);
  ~TPopControl() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPopControl>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  // Takes the entry over; a missing entry is ignored.
  void AddItem(std::unique_ptr<TPopRec> entry);
  // Releases every entry, every listed copy and the rows.
  void ClearItems();
  TFrmPopMenuControl& PopForm() { return *form_; }

  const std::string& Text() const { return vcl::TCustomControl::Text(); }
  void SetText(const std::string& text) override;
  TButtonKind ButtonKind() const { return buttonKind_; }
  void SetButtonKind(TButtonKind kind);
  const std::string& DefaultText() const { return defaultText_; }
  void SetDefaultText(const std::string& text);
  vcl::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(vcl::TColor color);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height) { itemHeight_ = height; }
  int ShowMaxCount() const { return showMaxCount_; }
  void SetShowMaxCount(int count) { showMaxCount_ = count; }

  TPopSelectEvent OnPopSelect;
  vcl::TNotifyEvent OnCustomClick;

  void Click() override;
  void SetEnabled(bool enabled) override;

protected:
  void Paint() override;

private:
  TButtonKind buttonKind_ = bkUsually;
  std::string defaultText_;
  vcl::TColor borderColor_ = 15893825;
  int itemHeight_ = 26;
  int showMaxCount_ = 1000;
  std::unique_ptr<TFrmPopMenuControl, vcl::Freer> form_;
};

}  // namespace controls

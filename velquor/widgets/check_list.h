#pragma once
// TCheckList: a combo-like box that drops down TFrmCheckList, a column of check boxes, one per element
// of a JSON array. When the pop-up closes the box keeps the checked elements, in list order, and shows
// their texts joined with "，".

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "vcl/controls/popup_form.h"
#include "controls/drop_down_box/drop_down_box.h"

namespace controls {
class TNuvCheckBox;
}  // namespace controls
namespace vcl {
class TScrollBox;
}  // namespace vcl

namespace velquor {

class TCheckList;

class TFrmCheckList : public vcl::TPopupForm {
public:
  explicit TFrmCheckList(TCheckList& control);
  ~TFrmCheckList() override;

  // One check box per element, captioned by its display member; elements that are not objects get
  // an empty caption.
  void LoadItems(const nlohmann::json& items, const std::string& displayMember);
  int ItemCount() const { return static_cast<int>(boxes_.size()); }
  controls::TNuvCheckBox& Item(int index) const { return *boxes_.at(index); }
  vcl::TScrollBox& ScrollBoxMain() { return *scrollBox_; }

  void PaintControl(vcl::TCanvas& canvas) override;

private:
  void PopupDeactivated() override;

  TCheckList& control_;
  vcl::TScrollBox* scrollBox_;
  std::vector<controls::TNuvCheckBox*> boxes_;
};

class TCheckList : public controls::TDropDownBox {
public:
  explicit TCheckList(vcl::TComponent* owner);
  ~TCheckList() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // items: a JSON array (anything else counts as empty).
  void LoadItems(const nlohmann::json& items, const std::string& displayMember);
  // The checked elements as a JSON array, as of the last close of the pop-up (or LoadItems).
  const nlohmann::json& CheckedItems() const { return *checked_; }
  TFrmCheckList& PopForm() { return *form_; }

  void Click() override;

protected:
  bool PopupOpen() const override;

private:
  friend class TFrmCheckList;
  // Rebuilds the checked array and the text from the boxes.
  void PopupClosed();

  std::unique_ptr<nlohmann::json> items_;
  std::unique_ptr<nlohmann::json> checked_;
  std::string displayMember_;
  std::unique_ptr<TFrmCheckList, vcl::Freer> form_;
};

}  // namespace velquor

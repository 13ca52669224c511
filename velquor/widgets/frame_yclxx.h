#pragma once
// TFrameYclxx: one pending payable item as a selectable card (period, unit numbers, tax office, amount,
// kind of payment). A click toggles the card, marks the fee items it stands for selected or not and tells
// the owner.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrameYclxx_members.h"
#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace velquor {

// (new selected state, the card's tax office, the card's id)
using TCardSelectEvent = std::function<void(bool, const std::string&, const std::string&)>;

class TFrameYclxx : public vcl::TFrame, public vcl::TLayoutBindings, public forms::FrameYclxxMembers {
public:
  explicit TFrameYclxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void AfterConstruction() override;

  // Keeps the card (id, ssqq, ssqz, dwbh, swjgDm, zje, sjly) and the fee items it stands for.
  void SetData(const nlohmann::json& item, std::vector<rtl::ComPtr<host::IRcsbMx>> items);
  // Deselects a selected card of another id (ids compared without case) without raising the event.
  void DeselectUnless(const std::string& id);
  void SelectItems(bool selected);
  bool Selected() const;
  const nlohmann::json& Data() const { return item_; }
  void pnlMainClick(vcl::TObject* sender);

  TCardSelectEvent OnSelect;

private:
  void ShowSelected(bool selected);
  void DrawCheckMark();

  nlohmann::json item_ = nlohmann::json::object();
  std::vector<rtl::ComPtr<host::IRcsbMx>> items_;
};

}  // namespace velquor

#pragma once
// TfrmCompInfo_ptqy: a platform enterprise's registration for the occupational-injury protection of
// workers in new forms of employment, as the company service keeps it (fetched from the tax side when
// none is kept, and again on "更新"): read-only fields and the enterprise's lines of business.

#include <nlohmann/json.hpp>

#include "dialogs/custom_ex_form.h"
#include "forms/frmCompInfo_ptqy_members.h"

namespace grid {
class TAdvStringGrid;
}
namespace controls {
class TNuvEdit;
}  // namespace controls

namespace pellidor {

class TfrmCompInfo_ptqy : public dialogs::Tfrm_CustomEx, public forms::frmCompInfo_ptqyMembers {
public:
  explicit TfrmCompInfo_ptqy(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender) override;
  void btnUpdateClick(vcl::TObject* sender);
  // Fetches the registration (named apart from Update, a name the control kit takes); false (a warning
  // shown) when the company service could not.
  bool UpdateRegistration();
  // The record in the fields and the grid; a warning when there is none.
  void Display();

  grid::TAdvStringGrid* Grid() const { return grid_; }
  controls::TNuvEdit* Edit(const char* name) const;

protected:
  void LoadLayout() override;

private:
  nlohmann::json record_;
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace pellidor

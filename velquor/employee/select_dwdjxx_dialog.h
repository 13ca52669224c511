#pragma once
// TfrmSelectDwdjxx ("确认单位"): one row per registration of the unit with a radio button drawn from the
// form's own pictures (ilMain), the first ticked; "确定" gives the ticked row's index.

#include <functional>
#include <memory>
#include <string>

#include "common/intf/cbjfxxgl_djxx_intf.h"
#include "dialogs/custom_dlg_new.h"
#include "forms/frmSelectDwdjxx_members.h"
#include "rtl/com_ptr.h"

namespace grid {
class ImageListGlyphs;
class TVirtualStringTree;
}  // namespace grid

namespace velquor {

class TfrmSelectDwdjxx : public dialogs::Tfrm_CustomDlgNew, public forms::frmSelectDwdjxxMembers {
public:
  explicit TfrmSelectDwdjxx(vcl::TComponent* owner);
  ~TfrmSelectDwdjxx() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The texts of a row's columns 1 to 5 (company code, name, authority, office, payer status).
  using RowTexts = std::function<std::string(int row, int column)>;
  void SetRows(int count, RowTexts texts);
  int ChosenIndex() const { return chosen_; }
  grid::TVirtualStringTree& vtMain() const { return *vtMain_; }
  // As a click on the row does.
  void ClickRow(int row);

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void CreateTree();
  grid::TVirtualStringTree* vtMain_ = nullptr;
  std::unique_ptr<grid::ImageListGlyphs> radioGlyphs_;
  int count_ = 0;
  RowTexts texts_;
  int chosen_ = -1;
};

// The registrations of either kind offered in the dialog; true with the chosen index when confirmed.
bool ChooseRegistration(int count, const std::function<rtl::ComPtr<common::IDjxxItem>(int)>& registration,
                        int& index);

}  // namespace velquor

#pragma once
// TfrmSelectCompany ("选择单位"): one of several association records of a taxpayer id. In checking mode
// the confirmed record is checked (TfrmAddCompany::CheckAssociation) before the dialog closes; a record
// that cannot be taken (results 2 and 3) leaves it open for another choice.

#include <memory>
#include <optional>
#include <string>

#include "common/intf/kjywr_intf.h"
#include "forms/frmSelectCompany_members.h"
#include "ostrane/core/choice_dialog.h"

namespace ostrane {

class TCompanyRadioGrid;

class TfrmSelectCompany : public TChoiceDialog, public forms::frmSelectCompanyMembers {
public:
  explicit TfrmSelectCompany(vcl::TComponent* owner);
  ~TfrmSelectCompany() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender) override;

  void Prepare(const common::TKjywrEntityList& records, const std::string& hint, const std::string& preselectDjxh,
               const std::string& nsrsbh, bool checking);
  int Chosen() const { return chosen_; }
  bool Associate() const { return associate_; }
  // The association records the check found; none unless it found them.
  std::optional<common::TKjywrEntityList>& Found() { return found_; }

private:
  const common::TKjywrEntityList* records_ = nullptr;
  std::unique_ptr<TCompanyRadioGrid> grid_;
  std::string preselect_;
  std::string nsrsbh_;
  bool checking_ = false;
  int chosen_ = -1;
  bool associate_ = false;
  std::optional<common::TKjywrEntityList> found_;
};

// True when the user confirmed. In checking mode, records is replaced by the association records the
// check found, unless the user chose to associate (associate set).
bool ShowSelectCompany(common::TKjywrEntityList& records, int& chosen, const std::string& hint,
                       const std::string& preselectDjxh, bool& associate, const std::string& nsrsbh, bool checking);

}  // namespace ostrane

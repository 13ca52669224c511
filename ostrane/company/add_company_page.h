#pragma once
// TfrmAddCompany ("ostrane_add_company"): the first page of the registration flow. The typed taxpayer id
// is resolved against the tax authority into a tax registration and the association records of the
// company's insurance registrations; the user chooses among several; the chosen company is handed on to
// the identity check (or to the association pages) once.

#include <string>

#include "common/intf/kjywr_intf.h"
#include "forms/frmAddCompany_members.h"
#include "ostrane/core/flow_page.h"

namespace ostrane {

// Outcomes of TfrmAddCompany::CheckAssociation.
enum AssociationCheck : int {
  kAssociateNow = 0,      // not associated yet; the user chose "去关联"
  kAssociationFound = 1,  // the registration's association records were found
  kNotAssociated = 2,     // not associated yet; the user declined
  kAlreadyStored = 3,     // stored already, or the query failed (told to the user)
};

// Window message to the page: the next step with the serial number to pick, when one is set.
inline constexpr unsigned kAutoNextMessage = 2025;

class TfrmAddCompany : public TFlowPage, public forms::frmAddCompanyMembers {
public:
  explicit TfrmAddCompany(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void edtNsrsbhEnter(vcl::TObject* sender);
  void edtNsrsbhExit(vcl::TObject* sender);
  void edtNsrsbhKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  void lblGetDKDJDataClick(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;

  // The registration's association records for the taxpayer id go into found (result 1).
  static int CheckAssociation(const common::TKjywrEntity* registration, const std::string& nsrsbh,
                              common::TKjywrEntityList& found);
  bool HandedOn() const { return handedOn_; }

protected:
  void Prepare() override;
  void Next() override;

private:
  void AgentBranch(const std::string& nsrsbh);
  void RegistrationBranch(const std::string& nsrsbh);
  void AssociationBranch(const std::string& nsrsbh);
  // Association branch, step 5: the records of the taxpayer id lead to the identity check.
  void TakeAssociationRecords(const common::TKjywrEntityList& records);
  bool AssociateNow(const common::TKjywrEntity& registration);
  void HandToIdentityCheck(const common::TKjywrEntity& record);
  void StoreChoice(const common::TKjywrEntity* record, const common::TKjywrEntity* registration);
  void MoveOn(const std::string& pageId);
  void FinishFlow();
  void SetBothEdits(const std::string& nsrsbh);
  void FocusNsrsbh();

  std::string autoDjxh_;
  // Set once the company was handed on (or the flow ended): a late message 2025 or "下一步" does nothing.
  bool handedOn_ = false;
};

}  // namespace ostrane

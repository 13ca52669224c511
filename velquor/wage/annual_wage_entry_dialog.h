#pragma once
// The single-employee dialog ("添加单个职工") of the by-person wage kinds (annual wages, adjustments, the
// smaller first-month wage): a person picked from the name or id-number search, the former wage shown, the
// new wage typed, checked by the kind's service and staged there; "保存并继续" stays open for the next
// person. The kinds' dialogs derive from it with their service and layout, and with what their kind takes
// otherwise: which searches run, which persons are taken and how the new wage is read and checked.

#include <functional>
#include <memory>
#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/AnnualWageEntryDialog_members.h"
#include "host/njfgz_intf.h"

namespace controls {
class TStringListW;
}  // namespace controls

namespace velquor {

class TAnnualWageEntryDialog : public dialogs::Tfrm_CustomedDlg, public forms::AnnualWageEntryDialogMembers {
public:
  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnSaveClick(vcl::TObject* sender);
  void btnSaveContinueClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  // aPointer: a person of the last search's results.
  void edtXmCompleteSelect(vcl::TObject* sender, void* aPointer);
  void edtXjfgzEnter(vcl::TObject* sender);
  void edtXjfgzExit(vcl::TObject* sender);

  // The suggestions of a search box, each with its person as object.
  std::unique_ptr<controls::TStringListW> SearchPersons(const std::string& typed, bool byName);
  bool HasPickedPerson() const { return static_cast<bool>(picked_); }

protected:
  explicit TAnnualWageEntryDialog(vcl::TComponent* owner);
  // The kind's service, asked once at creation.
  virtual rtl::ComPtr<host::Injfgz_ryIntf> WageService() = 0;
  // Whether the typed text is searched; every text is.
  virtual bool Searches(const std::string& typed, bool byName);
  // Shows the picked person; false refuses it, and no person is picked.
  virtual bool TakePerson(host::Injfgz_ryItem& person);
  // Empties the kind's own boxes with the common ones.
  virtual void ResetOwnInput() {}
  // The typed wage (without blanks and separators) by the kind's service.
  virtual bool ParseNewWage(const std::string& typed, double& wage);
  // The new wage of the person by the kind's service, which tells why it refuses it.
  virtual bool CheckNewWage(host::Injfgz_ryItem& person, double wage);

private:
  void ResetInput();
  bool ValidateInput(double& wage);
  bool SaveRow();

  rtl::ComPtr<host::Injfgz_ryIntf> wages_;
  rtl::ComPtr<host::Injfgz_ryItems> results_;
  rtl::ComPtr<host::Injfgz_ryItem> picked_;
};

// Shows the dialog made by create and frees it; true when it closed with "保存". routine names the
// caller in the log of an exception.
bool ShowAnnualWageEntryDialog(const std::function<TAnnualWageEntryDialog*()>& create, const char* routine);

}  // namespace velquor

#pragma once
// TfrmDzwsqrs ("电子文书确认书"): the social-insurance document delivery confirmation. Shows the page the
// delivered-documents view prepared, takes the user's consent and the delivery route (the e-tax portal
// or this client) and saves the confirmation; a confirmation with another route is ended first.

#include <string>

#include "dialogs/custom_dlg_new.h"
#include "forms/FrmDzwsqrs_members.h"

namespace velquor {

// Routes of the delivery confirmation.
inline constexpr int kRouteTaxPortal = 1;
inline constexpr int kRouteClient = 2;

class TfrmDzwsqrs : public dialogs::Tfrm_CustomDlgNew, public forms::FrmDzwsqrsMembers {
public:
  explicit TfrmDzwsqrs(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Before showing: the page file, whether a confirmation exists and its route.
  void SetState(const std::string& pagePath, bool isSigned, int route);

  void FormShow(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void chkMainClick(vcl::TObject* sender);
  void rbkhdClick(vcl::TObject* sender);
  void rbswjClick(vcl::TObject* sender);
  void wb1DocumentComplete(vcl::TObject* sender);

  // "Y" ends the company's confirmation with the route, "N" signs one; false with the message shown.
  bool SaveConfirmation(const std::string& endFlag, const std::string& routeCode);

protected:
  void LoadLayout() override;

private:
  void UpdateOkState();

  std::string pagePath_;
  bool signed_ = false;
  int route_ = 0;
};

// Shows the dialog modally; true when a confirmation was saved.
bool ShowDeliveryConfirmation(const std::string& pagePath, bool isSigned, int route);

}  // namespace velquor

#pragma once
// TfrmSswszmcy (menu code 01-12-07-00, "税收完税证明查验"): one tax-payment certificate checked against the
// authority's national ticket data. The user enters taxpayer, ticket kind, e-tax-slip number, area and
// total (office, prefix and ticket number optional); the view shows what the authority holds about that
// ticket and previews the certificate as the authority holds it.

#include <memory>
#include <string>
#include <vector>

#include "common/intf/wszm_service_intf.h"
#include "forms/FrmSswszmcy_members.h"
#include "report/report_dataset.h"
#include "rtl/com_ptr.h"
#include "velquor/core/page_view_base.h"

namespace vcl {
class TClientDataSet;
}  // namespace vcl
namespace controls {
class TNuvEdit;
}  // namespace controls
namespace report {
class TfrxComponent;
class TfrxReport;
}  // namespace report

namespace velquor {

inline constexpr char kWszmCheckMenuCode[] = "01-12-07-00";
inline constexpr char kWszmCheckTemplate[] = "Templates\\print\\完税证明查验.fr3";

class TfrmSswszmcy : public Tfrm_PageViewBase, public forms::FrmSswszmcyMembers {
public:
  // An entry of the kind, prefix or tax-office list.
  struct CodeName {
    std::string code;
    std::string name;
  };

  TfrmSswszmcy(vcl::TComponent* owner, const std::string& params);
  explicit TfrmSswszmcy(vcl::TComponent* owner) : TfrmSswszmcy(owner, "") {}
  ~TfrmSswszmcy() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void tmrInitTimer(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnPreviewClick(vcl::TObject* sender);
  void InputChange(vcl::TObject* sender);
  // The layout names each input's change; every one of them is InputChange.
  void cbbSspzzlChange(vcl::TObject* sender);
  void cbbXzqhChange(vcl::TObject* sender);
  void edtNsrsbhChange(vcl::TObject* sender);
  void edtNsrmcChange(vcl::TObject* sender);
  void edtDzsphmChange(vcl::TObject* sender);
  void edtJehjChange(vcl::TObject* sender);
  void edtJehjKeyPress(vcl::TObject* sender, char32_t& key);
  void edtZgswjgCompleteSelect(vcl::TObject* sender, void* data);
  void edtPzzgCompleteSelect(vcl::TObject* sender, void* data);

  void LoadLists();
  void ClearInputs();
  void ClearResult();
  void UpdateQueryButton();
  void Verify();
  void Preview();

  // The report of the last preview, its pages prepared.
  report::TfrxReport& Report() const { return *report_; }
  // The thirteen result fields in the order of the layout.
  std::vector<controls::TNuvEdit*> ResultFields() const;

private:
  void FillKinds();
  void FillPrefixes();
  void FillArea();
  void FillTaxOffices();
  bool FillPrintData(const std::string& details);
  void FillMemo(report::TfrxComponent& component);

  std::vector<CodeName> prefixes_;
  std::vector<CodeName> offices_;
  const CodeName* chosenOffice_ = nullptr;
  const CodeName* chosenPrefix_ = nullptr;
  rtl::ComPtr<common::IQgsspzcyspxxItem> result_;
  std::unique_ptr<vcl::TClientDataSet> dsWszm_;
  report::TfrxDBDataset frxDsWszm_;
  std::unique_ptr<report::TfrxReport> report_;
};

}  // namespace velquor

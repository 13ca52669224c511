#pragma once
// TfrmSswszmcy (menu code 01-12-07-00, "税收完税证明查验"): one tax-payment certificate checked against the
// authority's national ticket data. The user enters taxpayer, ticket kind, e-tax-slip number, area and
// total (office, prefix and ticket number optional); the view shows what the authority holds about that
// ticket and previews the certificate as the authority holds it.

#include <memory>
#include <string>
#include <vector>

#include "common/intf/wszm_service_intf.h"
#include "report/report_dataset.h"
#include "rtl/com_ptr.h"
#include "velquor/core/page_view_base.h"

namespace vcl {
class TClientDataSet;
class TLabel;
class TTimer;
}  // namespace vcl
namespace controls {
class TBrelPanel;
class TIntelligentSearch;
class TNuvComboBox;
class TNuvEdit;
class TNuvSpeedButton;
}  // namespace controls
namespace report {
class TfrxComponent;
class TfrxReport;
}  // namespace report

namespace velquor {

inline constexpr char kWszmCheckMenuCode[] = "01-12-07-00";
inline constexpr char kWszmCheckTemplate[] = "Templates\\print\\完税证明查验.fr3";

class TfrmSswszmcy : public Tfrm_PageViewBase {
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

  controls::TBrelPanel* pnlHead = nullptr;
  controls::TNuvEdit* edtNsrsbh = nullptr;
  controls::TNuvEdit* edtNsrmc = nullptr;
  controls::TNuvComboBox* cbbSspzzl = nullptr;
  controls::TNuvEdit* edtDzsphm = nullptr;
  controls::TNuvComboBox* cbbXzqh = nullptr;
  controls::TNuvEdit* edtJehj = nullptr;
  controls::TIntelligentSearch* edtZgswjg = nullptr;
  controls::TIntelligentSearch* edtPzzg = nullptr;
  controls::TNuvEdit* edtPzhm = nullptr;
  controls::TNuvSpeedButton* btnQuery = nullptr;
  controls::TNuvSpeedButton* btnReset = nullptr;
  controls::TBrelPanel* pnlClient = nullptr;
  controls::TNuvEdit* edtNsrsbh1 = nullptr;
  controls::TNuvEdit* edtNsrmc1 = nullptr;
  controls::TNuvEdit* edtDzsphm1 = nullptr;
  controls::TNuvEdit* edtPzzlmc1 = nullptr;
  controls::TNuvEdit* edtPzzgmc1 = nullptr;
  controls::TNuvEdit* edtSkgkmc1 = nullptr;
  controls::TNuvEdit* edtPzhm1 = nullptr;
  controls::TNuvEdit* edtKjrq1 = nullptr;
  controls::TNuvEdit* edtKjr1 = nullptr;
  controls::TNuvEdit* edtPzzt1 = nullptr;
  controls::TNuvEdit* edtZfr1 = nullptr;
  controls::TNuvEdit* edtZfrq1 = nullptr;
  controls::TNuvEdit* edtZfyy1 = nullptr;
  controls::TNuvSpeedButton* btnPreview = nullptr;
  vcl::TTimer* tmrInit = nullptr;

  void FormCreate(vcl::TObject* sender) override;
  void tmrInitTimer(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnPreviewClick(vcl::TObject* sender);
  void InputChange(vcl::TObject* sender);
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

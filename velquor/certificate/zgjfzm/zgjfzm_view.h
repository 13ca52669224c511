#pragma once
// TFrmZgjfzm (menu code 01-06-06-00): the employee payment certificate. The user picks one insured person
// (from the company's insured employees, or by name and document number checked online when the company
// keeps no employee list), asks the payment manager for the person's payment records of a range of fee
// months, narrows them to one collecting tax office, ticks records and prints them as a certificate
// (preview with the office's seal picture, or a PDF sealed by the area's e-seal), or exports them as a PDF
// or, with the history switch, a spreadsheet.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmZgjfzm_members.h"
#include "rtl/memory_stream.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/certificate/person_record_poll.h"
#include "velquor/core/view_base.h"
#include "velquor/widgets/pop_list.h"

namespace grid {
class TAdvStringGrid;
}
namespace controls {
class TPopControl;
class TStringListW;
}  // namespace controls
namespace report {
class TfrxComponent;
}  // namespace report
namespace vcl {
class TPopupMenu;
}  // namespace vcl

namespace velquor {

inline constexpr char kZgjfzmMenuCode[] = "01-06-06-00";

struct TextDatasetReport;

// The person the certificate is for.
struct CertificatePerson {
  std::string grbh;
  std::string xm;
  std::string zjlx;
  std::string zjhm;
};

class TFrmZgjfzm : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmZgjfzmMembers {
public:
  TFrmZgjfzm(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZgjfzm(vcl::TComponent* owner) : TFrmZgjfzm(owner, "") {}
  ~TFrmZgjfzm() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // With the history switch the export is this list instead: PDF1 "导出PDF" and EXCEL1 "导出EXCEL".
  controls::TPopControl* btn_export = nullptr;
  vcl::TPopupMenu* pmExport = nullptr;

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void edtXmCompleteSelect(vcl::TObject* sender, void* entity);
  void cbbZjlxChange(vcl::TObject* sender);
  void edtXMExChange(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender);
  void cbbSwjgChange(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlQueryPaint(vcl::TObject* sender);
  // Printing and exports (zgjfzm_print.cpp).
  void btnPrintClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void PDF1Click(vcl::TObject* sender);
  void EXCEL1Click(vcl::TObject* sender);

  // The search handlers of the two search edits: shown texts with the found persons.
  std::unique_ptr<controls::TStringListW> SearchByName(const std::string& keyword);
  std::unique_ptr<controls::TStringListW> SearchByIdNumber(const std::string& keyword);

  // One tax office per certificate where the area asks it: false after the warning.
  bool CheckOneTaxOffice();
  // The certificate's dataset rows of the ticked records (one object per row, the report's field names);
  // the total in cents.
  nlohmann::json CertificateRows(int64_t& totalCents) const;
  // The certificate as a PDF at path (its folder made), sealed by the area's e-seal; false with the reason.
  bool MakeSealedPdf(const std::string& path, std::string& error);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  bool IdentityLookup() const { return identityLookup_; }
  const CertificatePerson& Person() const { return person_; }
  const nlohmann::json& ShownRecords() const { return shown_; }
  const std::string& SelectedTaxOffice() const { return taxOffice_; }
  // The records of the ticked rows, in grid order.
  nlohmann::json TickedRecords() const;

private:
  // The grid (zgjfzm_grid.cpp).
  void CreateGrid();
  void ClearResult();
  void FillGrid();
  void FillTaxOfficeFilter();
  void CreateExportList();
  void UpdateOutputButtons();
  std::unique_ptr<controls::TStringListW> SearchPersons(const std::string& keyword, bool byName);
  // The person of identity-lookup mode, checked online; false after the message.
  bool LookUpPerson();
  // Starts the person's queries (the second with the history switch); a poll that was not started after the
  // warning.
  PersonRecordPoll StartQueries(const std::string& start, const std::string& end);
  // false after the failure's warning, or silently when the user cancelled the wait.
  bool WaitForQueries(PersonRecordPoll& poll);
  // The report of the certificate (zgjfzm_print.cpp).
  bool LoadCertificateReport(TextDatasetReport& certificate, std::string& error);
  void FillReportObject(report::TfrxComponent& component);
  void FetchSealPicture();
  void PrintByPreview();

  std::string area_;
  bool identityLookup_ = false;
  bool history_ = false;
  bool zjdzqz_ = false;
  CertificatePerson person_;
  nlohmann::json found_ = nlohmann::json::array();
  nlohmann::json records_ = nlohmann::json::array();
  nlohmann::json shown_ = nlohmann::json::array();
  std::string taxOffice_;
  int64_t totalCents_ = 0;
  rtl::MemoryStream seal_;
  grid::TAdvStringGrid* grid_ = nullptr;
  TPopList exportEntries_;
};

}  // namespace velquor

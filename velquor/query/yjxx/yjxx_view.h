#pragma once
// TFrmSbfYjxxcx ("社保费应缴信息查询", menu codes 01-06-09-00 and 01-06-09-01): the payable fees assessed
// for the current payer over at most twelve fee months, from the fee-information component, narrowed by
// unit number, agency, levy codes or insurance type and processing state, paged and exported to an .xls.
// The function code "M7300-01-06-09-01" in the view parameter runs the variant for the fees the HR side
// assessed: records of sources "02" and "03" only, no agency, and the download of payment notices.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmSbfYjxxcx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TClientDataSet;
class TTimer;
}  // namespace vcl
namespace host {
struct IProgressView;
}

namespace velquor {

class HdsbRowNames;

inline constexpr char kYjxxMenuCode[] = "01-06-09-00";
inline constexpr char kYjxxHrMenuCode[] = "01-06-09-01";
inline constexpr int kYjxxColumnCount = 22;

// What the filter fields choose; empty texts choose nothing.
struct YjxxChoices {
  std::string unit, agency, status, levyItem, levySubItem, levySubSubItem, typeName, typeValue;
};

// The span check of a search; the warning that stops it, or "" when the months pass.
std::string YjxxSpanWarning(const std::string& firstMonth, const std::string& lastMonth);
// The text shown for a failed query of the component with that error text.
std::string YjxxQueryFailure(const std::string& componentText);

class TFrmSbfYjxxcx : public Tfrm_PageViewBase, public forms::FrmSbfYjxxcxMembers {
public:
  TFrmSbfYjxxcx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmSbfYjxxcx(vcl::TComponent* owner) : TFrmSbfYjxxcx(owner, "") {}
  ~TFrmSbfYjxxcx() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void btnExportShbxfjntzsClick(vcl::TObject* sender);
  void cbbDwsbbmChange(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void cbbZsxmdmChange(vcl::TObject* sender);
  void cbbZspmdmChange(vcl::TObject* sender);
  void cbbXzlxdmChange(vcl::TObject* sender);
  // The one-shot first load (the form's 200 ms timer).
  void FirstLoad();
  bool GotoPage(int32_t page) override;

  bool QueryFeeInfo(const std::string& firstMonth, const std::string& lastMonth, std::string& error);
  void FilterRecords(const YjxxChoices& choices);
  void ClearResult();
  YjxxChoices Choices() const;

  // The payment notices (yjxx_notices.cpp): one PDF per competent tax office of the shown records.
  void DownloadNotices(const std::string& basePath);
  // Appends the record to the first group whose first record has its "zgswjgDm", or as a new group.
  static void GroupByTaxOffice(const nlohmann::json& record, nlohmann::json& groups);
  // The notice of one group (sorted by unit number here) into a free file beside the base path.
  bool RenderNotice(const std::string& basePath, nlohmann::json& group, std::string& file, std::string& error,
                    host::IProgressView* progress, int32_t step);
  // base without its extension, "_", the office name made safe for a file name, ".pdf"; "(n)" before
  // ".pdf" from 1 up while the name is taken.
  static std::string NoticeFileName(const std::string& basePath, const std::string& officeName);
  bool SealNotice(const std::string& path, const std::string& swjgDm, std::string& error,
                  host::IProgressView* progress, int32_t step);
  // The lines of the last rendered notice (data set "ds_shbxfjntzs").
  vcl::TClientDataSet& NoticeData() const { return *noticeData_; }

  bool HrAssessed() const { return hrAssessed_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Shown() const { return shown_; }
  const std::string& SpanFirst() const { return spanFirst_; }
  const std::string& SpanLast() const { return spanLast_; }

private:
  // The grid (yjxx_grid.cpp).
  void CreateGrid();
  void SaveColumnWidths();
  void WriteRow(int row, const nlohmann::json& record, HdsbRowNames& names);
  // The header's rows by variant and option (yjxx_view.cpp).
  void ArrangeHeader();
  // The cascading lists (yjxx_choices.cpp); each answers the company service's text on failure, unshown.
  std::string FillUnitNumbers();
  std::string FillAgencies(const std::string& unit);
  std::string FillLevyItems(const std::string& agency, const std::string& unit);
  std::string FillLevySubItems();
  std::string FillLevySubSubItems();
  std::string FillInsuranceTypes();
  void FillStates();
  void SetMonthsToDefault();
  // The insurance type a record's agency and levy codes map to, as (xzlxDm, sylxDm).
  std::pair<std::string, std::string> RecordInsuranceType(const nlohmann::json& record) const;
  void CreateNoticeData();
  void FillNoticeData(const nlohmann::json& group);
  bool Passes(const nlohmann::json& record, const YjxxChoices& choices, const std::set<std::string>& keys) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  vcl::TTimer* tmrInit_ = nullptr;
  std::unique_ptr<vcl::TClientDataSet> noticeData_;
  nlohmann::json all_ = nlohmann::json::array();
  nlohmann::json shown_ = nlohmann::json::array();
  std::string spanFirst_, spanLast_;
  bool showXzlx_ = false;
  bool hrAssessed_ = false;
};

}  // namespace velquor

#pragma once
// TfrmSbmxcx ("申报明细查询", menu code 01-06-04-00): the employee-level details of the unit's declarations
// that the local declaration store keeps, filtered by fee period, unit number, agency, levy item or
// insurance type, person, payment type, group and declaration date, page by page. Declarations whose
// details were not fetched yet are offered for download first. Only one page of details is held; the
// tree grid asks for each cell's text when it paints it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmSbmxcx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace office {
class Sheet;
}

namespace velquor {

class TPopGroupTree;
class SbmxCellTexts;
struct StatementControl;

inline constexpr char kSbmxMenuCode[] = "01-06-04-00";
inline constexpr char kSbmxNumberHint[] = "支持模糊查询";

// The first column of the collist group with the insurance-type pair of the group ("xzlxdm" and
// "sylxdm", letter case ignored): 6 + 3j; -1 when collist has none.
int SbmxHzlTypeColumn(const nlohmann::json& collist, const nlohmann::json& group);

// The view's switches, read once at creation.
struct SbmxSwitches {
  bool hzlMode = false;     // rows-to-columns: "EnableHzl" and not area "4403"
  bool showXzlx = false;    // the insurance type instead of the levy items
  bool noGrouping = false;  // the unit keeps no employee registrations
  bool splitStore = false;  // one fee month per query
};

class TfrmSbmxcx : public Tfrm_PageViewBase, public forms::frmSbmxcxMembers {
public:
  TfrmSbmxcx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmSbmxcx(vcl::TComponent* owner) : TfrmSbmxcx(owner, "") {}
  ~TfrmSbmxcx() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnSyncClick(vcl::TObject* sender);
  void tmrSearchTimer(vcl::TObject* sender);
  void cbbDwsbbmChange(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void cbbZsxmdmChange(vcl::TObject* sender);
  void cbbZspmdmChange(vcl::TObject* sender);
  void edtZjhmEnter(vcl::TObject* sender);
  void edtZjhmExit(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);

  void Search();
  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;
  // The declarations lacking their details, offered for download (sbmx_download_check.cpp); true when the
  // dialog says the details changed.
  bool CheckUndownloaded(bool showMessages);

  const SbmxSwitches& Switches() const { return switches_; }
  const nlohmann::json& Condition() const { return condition_; }
  const nlohmann::json& Records() const { return records_; }
  TPopGroupTree* GroupTree() const { return groupTree_; }
  // The text of a cell of the current page, as the grid shows it.
  std::string CellText(int row, int column) const;
  // The rows-to-columns grid (mode on only) and whether the last search got the persons.
  grid::TAdvStringGrid* HzlGrid() const { return hzlGrid_; }
  bool HzlReady() const { return hzlReady_; }

private:
  // sbmx_conditions.cpp
  void ReadSwitches();
  void SetInitialDates();
  void LayoutConditions();
  void PlaceGroupTree();
  nlohmann::json BuildCondition() const;
  bool CheckConditions();
  // sbmx_choices.cpp: each answers the company service's failure text, "" on success.
  std::string FillUnitNumbers();
  std::string FillAgencies(const std::string& unit);
  std::string FillLevyItems(const std::string& agency, const std::string& unit);
  std::string FillLevySubItems(const std::string& levyItem, const std::string& agency, const std::string& unit);
  std::string FillLevyDetails(const std::string& levyItem, const std::string& subItem, const std::string& agency,
                              const std::string& unit);
  std::string FillInsuranceTypes();
  void FillPaymentTypes();
  std::string ChosenUnit() const;
  // sbmx_export.cpp: each answers whether the workbook was written.
  bool ExportDetails(const std::string& fileName);
  bool ExportData(const std::string& fileName, const nlohmann::json& records);
  // sbmx_hzl_export.cpp: the rows-to-columns workbook of a conversion result.
  bool ExportDataHzl(const std::string& fileName, const nlohmann::json& converted);
  bool InitExcelTitleHzl(const nlohmann::json& collist, office::Sheet& sheet);
  bool ExportPersonDataHzl(const nlohmann::json& person, const nlohmann::json& collist, int& next, int row,
                           int groups, int index, office::Sheet& sheet, SbmxCellTexts& texts);
  // sbmx_statement_export.cpp
  void ExportDetails4403(const std::string& fileName);
  bool InitDzb();
  // sbmx_view.cpp
  void SetUpColumns();
  void LoadPage();
  // sbmx_hzl_grid.cpp: SearchHzl answers the total, -1 when the search failed (the message is kept to be
  // told after the wait hint); ShowHzlPerson the rows the person's block took.
  void CreateHzlGrid();
  void ClearHzlGrid();
  void BuildHzlHeader(const nlohmann::json& collist);
  int SearchHzl();
  void LoadHzlPage();
  void ShowDataByHzl();
  int ShowHzlPerson(const nlohmann::json& person, const nlohmann::json& collist, int index, int row);

  SbmxSwitches switches_;
  TPopGroupTree* groupTree_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
  std::unique_ptr<SbmxCellTexts> texts_;
  std::unique_ptr<StatementControl> statementControl_;
  grid::TAdvStringGrid* hzlGrid_ = nullptr;
  nlohmann::json persons_ = nlohmann::json::array();
  nlohmann::json hzlData_ = nlohmann::json::object();
  bool hzlReady_ = false;
  int hzlTypeCount_ = 0;
  std::string hzlMessage_;
};

}  // namespace velquor

#pragma once
// TFrmSbfDzxxCx ("社保费到账信息查询", menu code 01-06-10-00): the social-insurance fees that arrived for the
// current payer over a span of fee months, from the declaration manager, one line per payment item,
// narrowed like the payable fees plus by arrival mark, newest fee month first with the items of one
// e-ticket together, paged and exported to an .xls. A search of the span already loaded filters the
// loaded records again without a query.

#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmSbfDzxxCx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TTimer;
}  // namespace vcl

namespace velquor {

class HdsbRowNames;

inline constexpr char kDzxxMenuCode[] = "01-06-10-00";
inline constexpr int kDzxxColumnCount = 22;

// What the filter fields choose; empty texts choose nothing.
struct DzxxChoices {
  std::string unit, agency, levyItem, levySubItem, levySubSubItem, typeName, typeValue, arrival;
};

// The search's checks of the span; the warning that stops it, or "" when the months pass.
std::string DzxxSpanWarning(const std::string& firstMonth, const std::string& lastMonth);
// Newest "fkssqq" first (texts without regard to case), then the records of one e-ticket ("dzsphm", without
// regard to case) gathered behind the first of them: each later record of the ticket is exchanged with
// the record right after the group so far.
void SortArrivedFees(nlohmann::json& records);
// Whether a record passes the choices: with no unit number chosen its "dwsbbm", "_" and "sbjbjgDm" must be
// one of the registration keys, else its unit number must be the chosen one; then agency, levy codes and
// arrival mark without regard to case, and the insurance type when both its parts are chosen.
bool ArrivedFeePasses(const nlohmann::json& record, const DzxxChoices& choices,
                      const std::set<std::string>& registrationKeys);
// The records that pass, in their order.
nlohmann::json FilterArrivedFees(const nlohmann::json& records, const DzxxChoices& choices,
                                 const std::set<std::string>& registrationKeys);

class TFrmSbfDzxxCx : public Tfrm_PageViewBase, public forms::FrmSbfDzxxCxMembers {
public:
  TFrmSbfDzxxCx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmSbfDzxxCx(vcl::TComponent* owner) : TFrmSbfDzxxCx(owner, "") {}
  ~TFrmSbfDzxxCx() override;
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
  void cbbDwsbbmChange(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void cbbZsxmdmChange(vcl::TObject* sender);
  void cbbZspmdmChange(vcl::TObject* sender);
  // The one-shot first load (the form's 200 ms timer).
  void FirstLoad();
  bool GotoPage(int32_t page) override;

  bool QueryArrivedFees(const std::string& firstMonth, const std::string& lastMonth, std::string& error);
  void FilterRecords(const DzxxChoices& choices);
  void SortRecords() { SortArrivedFees(shown_); }
  void ClearGrid();
  DzxxChoices Choices() const;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Shown() const { return shown_; }
  const std::string& SpanFirst() const { return spanFirst_; }
  const std::string& SpanLast() const { return spanLast_; }

private:
  // The grid (dzxx_grid.cpp).
  void CreateGrid();
  void WriteRow(int row, int64_t serial, const nlohmann::json& record, HdsbRowNames& names);
  // The filter lists (dzxx_choices.cpp).
  void FillInsuranceTypes();
  void FillArrivalMarks();
  void SetMonths(int firstMonthsBack);
  void ArrangeHeader();
  int ExpandedHeight() const;
  void QueryUnderHint(const std::string& firstMonth, const std::string& lastMonth);
  void SaveColumnWidths();

  grid::TAdvStringGrid* grid_ = nullptr;
  vcl::TTimer* tmrSearch_ = nullptr;
  nlohmann::json all_ = nlohmann::json::array();
  nlohmann::json shown_ = nlohmann::json::array();
  std::string spanFirst_, spanLast_;
  bool showXzlx_ = false;
  bool showDzxx_ = false;
};

}  // namespace velquor

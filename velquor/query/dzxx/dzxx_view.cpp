/*
 * Fetches fee records for a span of months and narrows them in memory. A search runs through
 * QueryUnderHint to QueryArrivedFees, which asks the service only when the span differs from the
 * last one loaded. all_ keeps the whole answer, FilterRecords puts the passing records into shown_
 * in display order, and GotoPage writes one page of them. FormShow starts the first search once,
 * by a timer. The two regional options decide which lists and columns are seen, so FormCreate
 * reads them before it builds the grid and the condition panel.
 */
#include "velquor/query/dzxx/dzxx_view.h"

#include <algorithm>
#include <tuple>
#include <set>
#include <vector>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSbfDzxxCx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/home_host_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/area_values.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/group_order.h"
#include "velquor/core/home_services.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/company_choices.h"
#include "velquor/query/fee_query_accessors.h"
#include "velquor/query/record_insurance_type.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool dzxxViewRegistered = [] {
  RegisterViewClass(&TFrmSbfDzxxCx::StaticClass(), ViewId(kDzxxMenuCode));
  return true;
}();

constexpr char kArrivedFeeQueryingHint[] = "正在查询中";
constexpr uint32_t kArrivedFeeSearchDelay = 200;

}  // namespace

// An empty answer means that the span can be queried; equal months pass. The months are compared
// as texts, which follows the calendar only when the year comes first and the month has two
// digits, as in "2024-09" before "2024-10".
std::string DzxxSpanWarning(const std::string& firstMonth, const std::string& lastMonth) {
  if (rtl::Trim(firstMonth).empty()) return "请选择所属期起。";
  if (rtl::Trim(lastMonth).empty()) return "请选择所属期止。";
  if (rtl::CompareText(firstMonth, lastMonth) > 0) return "所属期起不能大于所属期止。";
  return "";
}

// Sorts twice over indexes and moves the records only at the end. The first order is by fkssqq,
// latest first; the dzsphm texts read in that order then go to CaselessGroupOrder, which gives the
// final one.
void SortArrivedFees(nlohmann::json& records) {
  if (!records.is_array() || records.size() < 2) return;
  std::vector<std::string> months;
  months.reserve(records.size());
  for (const nlohmann::json& record : records) months.push_back(rtl::UpperCase(rtl::JsonMemberText(record, "fkssqq")));
  std::vector<size_t> byMonth(records.size());
  for (size_t i = 0; i < byMonth.size(); ++i) byMonth[i] = i;
  // Months 202401, 202403, 202402 give byMonth 1, 2, 0. The sort is stable, so records of the same
  // month keep the order they came in.
  std::stable_sort(byMonth.begin(), byMonth.end(), [&](size_t a, size_t b) { return months[a] > months[b]; });
  std::vector<std::string> tickets;
  tickets.reserve(records.size());
  for (size_t index : byMonth) tickets.push_back(rtl::JsonMemberText(records[index], "dzsphm"));
  nlohmann::json sorted = nlohmann::json::array();
  // position counts in the month order, so byMonth leads back to the record: with 1, 2, 0,
  // position 0 is record 1. Each position must come exactly once, since the record is moved out.
  for (size_t position : CaselessGroupOrder(tickets)) sorted.push_back(std::move(records[byMonth[position]]));
  records = std::move(sorted);
}

bool ArrivedFeePasses(const nlohmann::json& record, const DzxxChoices& choices,
                      const std::set<std::string>& registrationKeys) {
  const auto text = [&record](const char* key) { return rtl::JsonMemberText(record, key); };
  const auto differs = [](const std::string& chosen, const std::string& value) {
    // An empty choice does not filter; otherwise the codes are compared without regard to case.
    return !chosen.empty() && !rtl::SameText(chosen, value);
  };
  const std::string unit = text("dwsbbm");
  // With no unit chosen, a record passes only if its unit and agency are among the registrations:
  // unit "1001" and agency "55" look for "1001_55", and an empty set lets nothing through. With a
  // unit chosen the keys are not looked at, and the number must match exactly.
  if (choices.unit.empty() ? registrationKeys.count(unit + "_" + text("sbjbjgDm")) == 0 : choices.unit != unit) {
    return false;
  }
  if (differs(choices.agency, text("sbjbjgDm")) || differs(choices.levyItem, text("zsxmDm")) ||
      differs(choices.levySubItem, text("zspmDm")) || differs(choices.levySubSubItem, text("zszmDm")) ||
      differs(choices.arrival, text("dzbjdm"))) {
    return false;
  }
  // The insurance type filters only when both of its parts are there; half an entry lets all types
  // pass.
  if (choices.typeName.empty() || choices.typeValue.empty()) return true;
  const auto [xzlxDm, sylxDm] = FeeRecordInsuranceType(record);
  return rtl::SameText(xzlxDm, choices.typeName) && rtl::SameText(sylxDm, choices.typeValue);
}

// Copies the passing records and leaves the source whole, so that a later search can widen the
// choice again without asking the service. A source that is not an array gives an empty one.
nlohmann::json FilterArrivedFees(const nlohmann::json& records, const DzxxChoices& choices,
                                 const std::set<std::string>& registrationKeys) {
  nlohmann::json shown = nlohmann::json::array();
  if (!records.is_array()) return shown;
  for (const nlohmann::json& record : records) {
    if (ArrivedFeePasses(record, choices, registrationKeys)) shown.push_back(record);
  }
  return shown;
}

TFrmSbfDzxxCx::TFrmSbfDzxxCx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmSbfDzxxCx(*this);
}

TFrmSbfDzxxCx::~TFrmSbfDzxxCx() = default;

const TViewClass& TFrmSbfDzxxCx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmSbfDzxxCx>("TFrmSbfDzxxCx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmSbfDzxxCx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // Read before CreateGrid, the filling of the lists and ArrangeHeader, which all depend on these
  // two.
  showXzlx_ = rtl::SameText(AreaDifferValue("showXzlx"), "Y");
  showDzxx_ = rtl::SameText(AreaDifferValue("showDzxx"), "Y");
  CreateGrid();
  SetMonths(-1);
  for (controls::TjwQuillonDateEdit* edit : {dtSsqq, dtSsqz}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  FillUnitNumberList(*cbbDwsbbm);
  FillUnitAgencyChoices(*cbbSbjbjg, "");
  // With insurance types the levy lists are hidden and cbbSbjbjgChange would return at once.
  // Otherwise this call starts the levy cascade, here with no unit and no agency chosen.
  if (showXzlx_)
    FillInsuranceTypes();
  else
    cbbSbjbjgChange(nullptr);
  // After the cascade, which also runs through these two lists; withdrawn earlier, they could be
  // filled again by it.
  WithdrawChoices(*cbbZspmdm);
  WithdrawChoices(*cbbZszmdm);
  FillArrivalMarks();
  ArrangeHeader();
  // An empty span differs from any month, so the first search goes to the service.
  spanFirst_.clear();
  spanLast_.clear();
  btnExport->SetEnabled(false);
  // Owned by the view and created switched off; FormShow starts it.
  tmrSearch_ = vcl::Create<vcl::TTimer>(this);
  tmrSearch_->SetEnabled(false);
  tmrSearch_->SetInterval(kArrivedFeeSearchDelay);
  tmrSearch_->SetOnTimer([this](vcl::TObject*) { FirstLoad(); });
}

void TFrmSbfDzxxCx::FormShow(vcl::TObject*) {
  AdjustComboDropWidth(*cbbDwsbbm);
  // The tag records that the first search was started, so showing the view again does not repeat
  // it.
  if (tmrSearch_ != nullptr && tmrSearch_->Tag() == 0) {
    tmrSearch_->SetTag(1);
    tmrSearch_->SetEnabled(true);
  }
}

// The span ends in the current month and starts firstMonthsBack from it, a negative number going
// back. In March, -1 gives February to March and 0 gives March alone; FormCreate uses -1, the
// reset 0.
void TFrmSbfDzxxCx::SetMonths(int firstMonthsBack) {
  const double today = rtl::Now();
  dtSsqq->SetText(ConditionMonthText(rtl::IncMonth(today, firstMonthsBack)));
  dtSsqz->SetText(ConditionMonthText(today));
}

// A third row is needed only when the levy lists and the arrival mark are both shown.
// ArrangeHeader and the expand label share this height, so unfolding returns to the same size.
int TFrmSbfDzxxCx::ExpandedHeight() const {
  return !showXzlx_ && showDzxx_ ? kFeeConditionsThreeRowHeight : kFeeConditionsTwoRowHeight;
}

void TFrmSbfDzxxCx::ArrangeHeader() {
  lblXzlx->SetVisible(showXzlx_);
  cbbXzlxdm->SetVisible(showXzlx_);
  // Hidden levy controls keep their positions, which TakePlace uses below as the places for the
  // other pairs.
  for (vcl::TControl* levy : std::initializer_list<vcl::TControl*>{lblZsxm, cbbZsxmdm, lblZspm, cbbZspmdm, lblZszm,
                                                                   cbbZszmdm}) {
    levy->SetVisible(!showXzlx_);
  }
  lblDzbj->SetVisible(showDzxx_);
  cbbDzzt->SetVisible(showDzxx_);
  if (showXzlx_) {
    // The arrival mark under the fee months, the insurance type under the unit number; without the mark
    // the insurance type takes the fee months' column.
    TakePlace(*lblDzbj, *cbbDzzt, *lblZsxm, *cbbZsxmdm);
    if (showDzxx_)
      TakePlace(*lblXzlx, *cbbXzlxdm, *lblZspm, *cbbZspmdm);
    else
      TakePlace(*lblXzlx, *cbbXzlxdm, *lblZsxm, *cbbZsxmdm);
  }
  pnlHead->SetHeight(ExpandedHeight());
}

void TFrmSbfDzxxCx::FirstLoad() {
  // Stopped first, so that the search runs once and not again every 200 milliseconds.
  tmrSearch_->SetEnabled(false);
  QueryUnderHint(dtSsqq->Text(), dtSsqz->Text());
}

void TFrmSbfDzxxCx::btnSearchClick(vcl::TObject*) {
  const std::string first = rtl::Trim(dtSsqq->Text()), last = rtl::Trim(dtSsqz->Text());
  const std::string warning = DzxxSpanWarning(first, last);
  // A bad span ends here, with the grid and the loaded records left as they were.
  if (!warning.empty()) return common::Warn(warning);
  QueryUnderHint(first, last);
}

void TFrmSbfDzxxCx::QueryUnderHint(const std::string& firstMonth, const std::string& lastMonth) {
  std::string error;
  bool found = false;
  {
    // The hint lives only in this block, so it is gone before a warning is shown.
    common::TWaitHint hint(kArrivedFeeQueryingHint);
    found = QueryArrivedFees(firstMonth, lastMonth, error);
  }
  if (!found) common::Warn("查询失败：" + error);
}

bool TFrmSbfDzxxCx::QueryArrivedFees(const std::string& firstMonth, const std::string& lastMonth, std::string& error) {
  ClearGrid();
  // Only a changed span goes to the service; when just the lists have changed, all_ is filtered
  // again. A failed request leaves the remembered span alone, so trying the same months again asks
  // again.
  if (!rtl::SameText(firstMonth, spanFirst_) || !rtl::SameText(lastMonth, spanLast_)) {
    auto fees = GetIArrivedFeeQuery();
    nlohmann::json records;
    if (!fees->QueryDzxx(firstMonth, lastMonth, 0, 0, records, 0, 0)) {
      fees->GetErrorText(error);
      return false;
    }
    all_ = records.is_array() ? std::move(records) : nlohmann::json::array();
  }
  try {
    // Remembered only once the records are in all_. If the filtering below throws, the next search
    // over these months works from all_ and does not fetch again.
    spanFirst_ = firstMonth;
    spanLast_ = lastMonth;
    FilterRecords(Choices());
    // The count must be set before CalcPageCount, and the page count before GotoPage.
    FRecordCount = static_cast<int32_t>(shown_.size());
    lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
    CalcPageCount();
    GotoPage(1);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

void TFrmSbfDzxxCx::FilterRecords(const DzxxChoices& choices) {
  std::set<std::string> keys;
  // The registration keys are fetched only without a chosen unit, the one case in which
  // ArrivedFeePasses looks at them.
  if (choices.unit.empty()) {
    std::vector<std::string> listed;
    GetICompanyUnitFacts()->GetRegistrationKeys(listed);
    keys.insert(listed.begin(), listed.end());
  }
  shown_ = FilterArrivedFees(all_, choices, keys);
  SortRecords();
}

DzxxChoices TFrmSbfDzxxCx::Choices() const {
  DzxxChoices choices;
  choices.unit = ChosenUnitNumber(*cbbDwsbbm);
  choices.agency = ChoiceCode(*cbbSbjbjg);
  choices.levyItem = ChoiceCode(*cbbZsxmdm);
  choices.levySubItem = ChoiceCode(*cbbZspmdm);
  choices.levySubSubItem = ChoiceCode(*cbbZszmdm);
  choices.arrival = ChoiceCode(*cbbDzzt);
  // An entry "A=B" gives typeName A and typeValue B. A missing part comes back empty, which
  // switches the type filter off.
  std::tie(choices.typeName, choices.typeValue) = InsuranceTypeParts(ChoiceCode(*cbbXzlxdm));
  return choices;
}

void TFrmSbfDzxxCx::ClearGrid() {
  // A VCL string grid needs a row that is not fixed, so the header row is released before the
  // count falls to 1.
  grid_->SetFixedRows(0);
  grid_->SetRowCount(1);
  btnExport->SetEnabled(false);
}

void TFrmSbfDzxxCx::FormDestroy(vcl::TObject*) {
  try {
    // The grid may not exist if FormCreate did not get as far as CreateGrid. A failed save is only
    // logged, so that it does not disturb the closing.
    if (grid_ != nullptr) SaveColumnWidths();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbfDzxxCx.FormDestroy]") + e.what());
  }
}

void TFrmSbfDzxxCx::lblExpandClick(vcl::TObject*) { ToggleConditionPanel(*lblExpand, *pnlHead, ExpandedHeight()); }

void TFrmSbfDzxxCx::pnlHeadPaint(vcl::TObject*) { PaintConditionPanel(*pnlHead, *lblExpand); }

}  // namespace velquor

/*
 * Drives a query page over payable fee records. FormCreate settles the variant, fills the
 * condition fields and prepares a timer that FormShow starts once; its tick runs FirstLoad, while
 * btnSearchClick runs a search after checking the months. Both paths put the service's records in
 * all_, let FilterRecords copy the matching ones into shown_, and derive the record count, page
 * count and first page from shown_. hrAssessed_ and showXzlx_ must be set before the header is
 * arranged or records are filtered.
 */
#include "velquor/query/yjxx/yjxx_view.h"

#include <algorithm>
#include <tuple>
#include <cstdlib>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSbfYjxxcx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/home_host_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "vcl/data/client_data_set.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/area_values.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/fee_info_query_accessor.h"
#include "velquor/core/home_services.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/refund_view_mode.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/company_choices.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// Runs during static initialization for its side effect. Both menu codes open the same class;
// FormCreate tells the variants apart by the function code in the parameters.
[[maybe_unused]] const bool yjxxViewRegistered = [] {
  RegisterViewClass(&TFrmSbfYjxxcx::StaticClass(), ViewId(kYjxxMenuCode));
  RegisterViewClass(&TFrmSbfYjxxcx::StaticClass(), ViewId(kYjxxHrMenuCode));
  return true;
}();

constexpr char kHrFunctionCode[] = "M7300-01-06-09-01";
constexpr char kPayableFeeQueryingHint[] = "查询中，请稍候";
constexpr uint32_t kPayableFeeInitDelay = 200;

// Raises the conversion error when the year or the month is no whole number.
int MonthCount(const std::string& month) {
  // Positions count from 1: characters 1 to 4 are the year, 6 and 7 the month, so "2024-03" gives
  // 2024 * 12 + 3 = 24291.
  return rtl::StrToInt(rtl::Copy(month, 1, 4)) * 12 + rtl::StrToInt(rtl::Copy(month, 6, 2));
}

}  // namespace

std::string YjxxSpanWarning(const std::string& firstMonth, const std::string& lastMonth) {
  // Empty months are refused first because MonthCount would raise on them.
  if (firstMonth.empty()) return "请选择费款所属期起。";
  if (lastMonth.empty()) return "请选择费款所属期止。";
  // Comparing the texts orders the months correctly as long as both are written year first with a
  // two-digit month.
  if (rtl::CompareText(firstMonth, lastMonth) > 0) return "费款所属期起不能大于费款所属期止。";
  // Both end months count: 2024-01 to 2024-12 differs by 11 and passes, 2024-01 to 2025-01 differs
  // by 12 and is refused.
  if (std::abs(MonthCount(firstMonth) - MonthCount(lastMonth)) >= 12) return "费款所属期到止不能超过12个月。";
  return "";
}

std::string YjxxQueryFailure(const std::string& componentText) {
  // Tested before "30001", so a text holding both codes comes back unchanged.
  if (componentText.find("10042") != std::string::npos) return componentText;
  if (componentText.find("30001") != std::string::npos) return "未查到有效的单位应缴信息。";
  return "单位社保费应缴信息查询失败：" + componentText;
}

TFrmSbfYjxxcx::TFrmSbfYjxxcx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmSbfYjxxcx(*this);
}

// Defined here because the header only forward-declares TClientDataSet, and the unique_ptr needs
// the complete type to delete it.
TFrmSbfYjxxcx::~TFrmSbfYjxxcx() = default;

const TViewClass& TFrmSbfYjxxcx::StaticClass() {
  // Built on first call, so the registration above can use it during static initialization, and
  // the address it registers stays valid afterwards.
  static const auto cls = MakeViewClass<TFrmSbfYjxxcx>("TFrmSbfYjxxcx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmSbfYjxxcx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  hrAssessed_ = rtl::SameText(RefundFunctionCode(Params()), kHrFunctionCode);
  CreateNoticeData();
  showXzlx_ = rtl::SameText(AreaDifferValue("showXzlx"), "Y");
  CreateGrid();
  // The notice download belongs to the HR variant; without its button the shape and the expand
  // label get other positions.
  if (!hrAssessed_) {
    btnExportShbxfjntzs->SetVisible(false);
    shp1->SetLeft(92);
    lblExpand->SetLeft(120);
  }
  SetMonthsToDefault();
  for (controls::TjwQuillonDateEdit* edit : {dtSsqq, dtSsqz}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  FillStates();
  FillUnitNumbers();
  FillAgencies("");
  // Fills the list whose field ArrangeHeader leaves visible: insurance types or levy items.
  if (showXzlx_)
    FillInsuranceTypes();
  else
    FillLevyItems("", "");
  FillLevySubItems();
  FillLevySubSubItems();
  ArrangeHeader();
  spanFirst_.clear();
  spanLast_.clear();
  btnExport->SetEnabled(false);
  btnExportShbxfjntzs->SetEnabled(false);
  // Created disabled, so the first load waits until FormShow starts the timer instead of running
  // inside FormCreate.
  tmrInit_ = vcl::Create<vcl::TTimer>(this);
  tmrInit_->SetEnabled(false);
  tmrInit_->SetInterval(kPayableFeeInitDelay);
  tmrInit_->SetOnTimer([this](vcl::TObject*) { FirstLoad(); });
}

void TFrmSbfYjxxcx::FormShow(vcl::TObject*) {
  AdjustComboDropWidth(*cbbDwsbbm);
  // The tag marks the load as already started, so showing the form again does not repeat it.
  if (tmrInit_ != nullptr && tmrInit_->Tag() == 0) {
    tmrInit_->SetTag(1);
    tmrInit_->SetEnabled(true);
  }
}

void TFrmSbfYjxxcx::SetMonthsToDefault() {
  const double today = rtl::Now();
  // From the previous month to the current one; in January the start falls in December of the year
  // before.
  dtSsqq->SetText(ConditionMonthText(rtl::IncMonth(today, -1)));
  dtSsqz->SetText(ConditionMonthText(today));
}

void TFrmSbfYjxxcx::ArrangeHeader() {
  const bool threeRows = !showXzlx_ && !hrAssessed_;
  lblXzlx->SetVisible(showXzlx_);
  cbbXzlxdm->SetVisible(showXzlx_);
  for (vcl::TControl* levy : std::initializer_list<vcl::TControl*>{lblZsxm, cbbZsxmdm, lblZspm, cbbZspmdm, lblZszm,
                                                                   cbbZszmdm}) {
    levy->SetVisible(!showXzlx_);
  }
  // The HR variant has no agency field, so the state field moves into its place.
  if (hrAssessed_) {
    lblSbjbjg->SetVisible(false);
    cbbSbjbjg->SetVisible(false);
    TakePlace(*lblSjclzt, *cbbSjclzt, *lblSbjbjg, *cbbSbjbjg);
    if (showXzlx_) TakePlace(*lblXzlx, *cbbXzlxdm, *lblZsxm, *cbbZsxmdm);
  } else if (showXzlx_) {
    // Status under the fee months, insurance type under the unit number.
    TakePlace(*lblSjclzt, *cbbSjclzt, *lblZsxm, *cbbZsxmdm);
    TakePlace(*lblXzlx, *cbbXzlxdm, *lblZspm, *cbbZspmdm);
  }
  // The tag remembers the layout for lblExpandClick, which needs the matching full height when it
  // toggles the panel.
  pnlHead->SetTag(threeRows ? 1 : 0);
  pnlHead->SetHeight(threeRows ? kFeeConditionsThreeRowHeight : kFeeConditionsTwoRowHeight);
}

void TFrmSbfYjxxcx::FirstLoad() {
  // Stopped before anything can throw, so the timer does not fire a second load.
  tmrInit_->SetEnabled(false);
  try {
    common::TWaitHint hint(kPayableFeeQueryingHint);
    nlohmann::json current;
    // Asks for records without starting a query; QueryFeeInfo runs only when this gives no array
    // or an empty one.
    GetIFeeInfoQueryService()->GetYjxx(current);
    if (current.is_array() && !current.empty()) {
      all_ = std::move(current);
      const double today = rtl::Now();
      // No search supplied these months, so the span is computed like the defaults of
      // SetMonthsToDefault.
      spanFirst_ = ConditionMonthText(rtl::IncMonth(today, -1));
      spanLast_ = ConditionMonthText(today);
      FilterRecords(Choices());
      FRecordCount = static_cast<int32_t>(shown_.size());
      lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
      CalcPageCount();
      GotoPage(1);
      return;
    }
    std::string ignored;
    // The error text is dropped: an unsuccessful first load leaves an empty grid without a
    // warning.
    QueryFeeInfo(dtSsqq->Text(), dtSsqz->Text(), ignored);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbfYjxxcx.FirstLoad]") + e.what());
  }
}

void TFrmSbfYjxxcx::btnSearchClick(vcl::TObject*) {
  // Read once, so the months checked, queried and recorded as the span are the same.
  const std::string first = dtSsqq->Text(), last = dtSsqz->Text();
  const std::string warning = YjxxSpanWarning(first, last);
  if (!warning.empty()) return common::Warn(warning);
  std::string error;
  bool found = false;
  {
    common::TWaitHint hint(kPayableFeeQueryingHint);
    // The form stays disabled during the query; the catch block enables it again before
    // rethrowing, or it would remain locked after an exception.
    SetEnabled(false);
    try {
      found = QueryFeeInfo(first, last, error);
    } catch (...) {
      SetEnabled(true);
      throw;
    }
    SetEnabled(true);
  }
  // Shown after the inner block has ended, when the wait hint is gone and the form is enabled.
  if (!found) common::Warn(error);
}

bool TFrmSbfYjxxcx::QueryFeeInfo(const std::string& firstMonth, const std::string& lastMonth, std::string& error) {
  // Cleared up front, so a failed query does not leave the previous rows looking like its answer.
  ClearResult();
  auto service = GetIFeeInfoQueryService();
  if (!service->QueryYjxx(firstMonth, lastMonth, 0, 0)) {
    std::string text;
    service->GetErrorText(text);
    error = YjxxQueryFailure(text);
    return false;
  }
  nlohmann::json records;
  service->GetYjxx(records);
  all_ = records.is_array() ? std::move(records) : nlohmann::json::array();
  FilterRecords(Choices());
  // Also reached when the service returned records but the chosen conditions excluded them all.
  if (shown_.empty()) {
    error = hrAssessed_ ? "未查询到人社核定应缴信息" : "未查询到社保费应缴信息";
    return false;
  }
  // Recorded only once there is something to show; an unsuccessful search keeps the earlier span.
  spanFirst_ = firstMonth;
  spanLast_ = lastMonth;
  FRecordCount = static_cast<int32_t>(shown_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
  return true;
}

bool TFrmSbfYjxxcx::Passes(const nlohmann::json& record, const YjxxChoices& choices,
                           const std::set<std::string>& keys) const {
  const auto text = [&record](const char* key) { return rtl::JsonMemberText(record, key); };
  // An empty choice never differs, so an unset field does not narrow the result. Codes compare
  // without regard to case, whereas the unit number below must match exactly.
  const auto differs = [](const std::string& chosen, const std::string& value) {
    return !chosen.empty() && !rtl::SameText(chosen, value);
  };
  if (!choices.unit.empty() && choices.unit != text("dwsbbm")) return false;
  if (differs(choices.agency, text("sbjbjgDm")) || differs(choices.status, text("sjclzt")) ||
      differs(choices.levyItem, text("zsxmDm")) || differs(choices.levySubItem, text("zspmDm")) ||
      differs(choices.levySubSubItem, text("zszmDm"))) {
    return false;
  }
  // Needs both parts of the chosen type; the record has no such field, so its pair is derived from
  // its codes.
  if (!choices.typeName.empty() && !choices.typeValue.empty()) {
    const auto [xzlxDm, sylxDm] = RecordInsuranceType(record);
    if (!rtl::SameText(xzlxDm, choices.typeName) || !rtl::SameText(sylxDm, choices.typeValue)) return false;
  }
  // Applies whatever the fields say: unit "1001" with agency "05" passes only if "1001_05" is
  // among the registration keys.
  if (keys.count(text("dwsbbm") + "_" + text("sbjbjgDm")) == 0) return false;
  return !hrAssessed_ || text("sjly") == "02" || text("sjly") == "03";
}

void TFrmSbfYjxxcx::FilterRecords(const YjxxChoices& choices) {
  std::vector<std::string> listed;
  GetICompanyUnitFacts()->GetRegistrationKeys(listed);
  // Built once per filtering for quick lookup. With no registration keys, no record passes.
  const std::set<std::string> keys(listed.begin(), listed.end());
  shown_ = nlohmann::json::array();
  if (all_.is_array()) {
    for (const nlohmann::json& record : all_) {
      if (Passes(record, choices, keys)) shown_.push_back(record);
    }
  }
  // Export follows the filtered records, not all_.
  btnExport->SetEnabled(!shown_.empty());
  btnExportShbxfjntzs->SetEnabled(btnExport->Enabled());
}

YjxxChoices TFrmSbfYjxxcx::Choices() const {
  YjxxChoices choices;
  choices.unit = ChosenUnitNumber(*cbbDwsbbm);
  choices.agency = ChoiceCode(*cbbSbjbjg);
  choices.status = ChoiceCode(*cbbSjclzt);
  choices.levyItem = ChoiceCode(*cbbZsxmdm);
  choices.levySubItem = ChoiceCode(*cbbZspmdm);
  choices.levySubSubItem = ChoiceCode(*cbbZszmdm);
  // Splits the one chosen code into the two values that Passes compares with a record's pair.
  std::tie(choices.typeName, choices.typeValue) = InsuranceTypeParts(ChoiceCode(*cbbXzlxdm));
  return choices;
}

void TFrmSbfYjxxcx::ClearResult() {
  grid_->SetRowCount(1);
  // A VCL grid must keep at least one row that is not fixed, so a single remaining row cannot be a
  // fixed one.
  grid_->SetFixedRows(0);
  shown_ = nlohmann::json::array();
  btnExport->SetEnabled(false);
  btnExportShbxfjntzs->SetEnabled(false);
  // Reset before the page count and page display are refreshed, as they follow the record count.
  FRecordCount = 0;
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  UpdatePageInfo();
}

void TFrmSbfYjxxcx::FormDestroy(vcl::TObject*) {
  // A failure to save the widths is logged and does not disturb closing the form.
  try {
    if (grid_ != nullptr) SaveColumnWidths();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbfYjxxcx.FormDestroy]") + e.what());
  }
}

void TFrmSbfYjxxcx::lblExpandClick(vcl::TObject*) {
  ToggleConditionPanel(*lblExpand, *pnlHead,
                       pnlHead->Tag() == 1 ? kFeeConditionsThreeRowHeight : kFeeConditionsTwoRowHeight);
}

void TFrmSbfYjxxcx::pnlHeadPaint(vcl::TObject*) { PaintConditionPanel(*pnlHead, *lblExpand); }

}  // namespace velquor

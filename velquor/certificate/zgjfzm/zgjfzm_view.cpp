/*
 * Finds one insured person, queries that person's payment records for a range of months, and
 * passes the result to the grid. FormCreate settles the mode once: list mode fills person_ when a
 * search hit is picked, while identity mode fills it inside btnQueryClick through LookUpPerson.
 * StartQueries sends person_.grbh, so the person must be known before it runs; WaitForQueries then
 * runs the poll, and records_ receives the outcome. Picking another person or resetting empties
 * records_. The query button stays disabled until a person is picked or, in identity mode, the
 * three identity inputs are filled.
 */
#include "velquor/certificate/zgjfzm/zgjfzm_view.h"

#include "common/payment_certificate_accessors.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/wide_string_list.h"
#include "forms/FrmZgjfzm_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/certificate/payment_record_texts.h"
#include "velquor/certificate/person_record_poll.h"
#include "velquor/certificate/picked_month.h"
#include "velquor/certificate/system_parameter.h"
#include "velquor/core/area_values.h"
#include "velquor/core/entity_employee.h"
#include "velquor/core/view_registry.h"
#include "common/wait_hint.h"
#include "velquor/core/home_services.h"
#include "velquor/core/payment_json.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/core/payer_djxh.h"
#include "velquor/core/month_bounds.h"
#include "velquor/core/refund_combo.h"
#include "velquor/widgets/pop_list.h"

namespace velquor {

namespace {

constexpr char kEmployeeListFunction[] = "M7300-01-02-01-00";
constexpr int kEmployeeConditionsExpandedHeight = 171;

// The initializer runs during static initialization, so the view is registered under its menu code
// without any caller having to name the class.
[[maybe_unused]] const bool zgjfzmViewRegistered = [] {
  RegisterViewClass(&TFrmZgjfzm::StaticClass(), ViewId(kZgjfzmMenuCode));
  return true;
}();

// Reads characters 1 to 4 as the year and 6 to 7 as the month, so "2024-03" becomes 202403 and
// comparing the numbers compares the months. A part that is not a number counts as 0.
int YearMonthNumber(const std::string& month) {
  return rtl::StrToIntDef(rtl::Copy(month, 1, 4), 0) * 100 + rtl::StrToIntDef(rtl::Copy(month, 6, 2), 0);
}

// The start calls report only success or failure, so the reason is fetched from the service in a
// separate call after one fails.
std::string PaymentRecordQueryError() {
  std::string text;
  common::GetIPaymentRecordQuery()->GetErrorText(text);
  return text;
}

// Re-enables a button on every way out of a handler.
class ButtonHeld {
public:
  explicit ButtonHeld(controls::TNuvSpeedButton& button) : button_(button) { button_.SetEnabled(false); }
  ~ButtonHeld() { button_.SetEnabled(true); }
  // A copy would enable the button in its own destructor while the handler that disabled it is
  // still running.
  ButtonHeld(const ButtonHeld&) = delete;
  ButtonHeld& operator=(const ButtonHeld&) = delete;

private:
  controls::TNuvSpeedButton& button_;
};

}  // namespace

TFrmZgjfzm::TFrmZgjfzm(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmZgjfzm(*this);
}

TFrmZgjfzm::~TFrmZgjfzm() = default;

const TViewClass& TFrmZgjfzm::StaticClass() {
  static const auto cls = MakeViewClass<TFrmZgjfzm>("TFrmZgjfzm", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmZgjfzm::FormCreate(vcl::TObject*) {
  area_ = CurrentAreaCode();
  zjdzqz_ = common::GetISyspzxxIntf()->IsZjdzqz();
  // Either condition alone switches to identity mode: the company has its employee list off, or
  // the list function is not enabled. The flag then decides which pair of edits is visible and
  // which handlers are wired.
  identityLookup_ = common::GetICompanyService()->EmployeeListOff(PayerDjxh(), "") ||
                    !common::GetISyspzxxIntf()->IsFunctionEnabled(kEmployeeListFunction);
  edtXm->SetVisible(!identityLookup_);
  edtZjhm->SetVisible(!identityLookup_);
  edtXMEx->SetVisible(identityLookup_);
  edtZjhmEx->SetVisible(identityLookup_);
  if (identityLookup_) {
    cbbZjlx->OnChange = [this](vcl::TObject* sender) { edtXMExChange(sender); };
  } else {
    cbbZjlx->OnChange = [this](vcl::TObject* sender) { cbbZjlxChange(sender); };
    edtXm->SetOnSearch([this](const std::string& typed) { return SearchByName(typed); });
    edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchByIdNumber(typed); });
    edtXm->OnCompleteSelect = [this](vcl::TObject* sender, void* entity) { edtXmCompleteSelect(sender, entity); };
    edtZjhm->OnCompleteSelect = [this](vcl::TObject* sender, void* entity) { edtXmCompleteSelect(sender, entity); };
  }
  // Must be read before CreateExportList, which uses it to choose between the plain button and the
  // list.
  history_ = SystemParameterOn("ENABLE_LSSBFJFQDCXDY");
  CreateExportList();
  btnQuery->SetEnabled(false);
  CreateGrid();
  {
    const common::TWaitHint hint("正在初始化，请稍候");
    FillCombo(*cbbZjlx, IdTypeEntries(), true);
  }
}

// The export list stands where 导出 stands and replaces it while the history switch is on.
void TFrmZgjfzm::CreateExportList() {
  btn_export = CreateMenuPopControl(*this, btnExport->Parent(), "btn_export", "导出",
                                    {{"PDF1", "导出PDF", [this](vcl::TObject* sender) { PDF1Click(sender); }},
                                     {"EXCEL1", "导出EXCEL", [this](vcl::TObject* sender) { EXCEL1Click(sender); }}},
                                    pmExport, exportEntries_);
  btn_export->SetBounds(btnExport->Left(), btnExport->Top(), btnExport->Width(), btnExport->Height());
  btn_export->SetEnabled(false);
  btnExport->SetVisible(!history_);
  btn_export->SetVisible(history_);
}

void TFrmZgjfzm::FormShow(vcl::TObject*) {
  // Both months start empty and btnQueryClick refuses an empty one, so the user has to pick the
  // range.
  dtFkssqq->SetText("");
  dtFkssqz->SetText("");
}

std::unique_ptr<controls::TStringListW> TFrmZgjfzm::SearchByName(const std::string& keyword) {
  return SearchPersons(keyword, true);
}

std::unique_ptr<controls::TStringListW> TFrmZgjfzm::SearchByIdNumber(const std::string& keyword) {
  return SearchPersons(keyword, false);
}

std::unique_ptr<controls::TStringListW> TFrmZgjfzm::SearchPersons(const std::string& keyword, bool byName) {
  auto list = std::make_unique<controls::TStringListW>();
  std::string error;
  nlohmann::json persons;
  if (!common::GetIEmployeeInsuredLookup()->QueryYgcbxx(PayerDjxh(), byName ? "" : keyword, byName ? keyword : "",
                                                        persons, error) ||
      !persons.is_array()) {
    return list;
  }
  // The list keeps pointers into the found persons until the next search.
  found_ = std::move(persons);
  // The loop variable must be a reference: the stored address has to be that of the element in
  // found_, not of a copy that ends with the iteration.
  for (auto& person : found_) list->AddObject(rtl::JsonMemberText(person, byName ? "xm" : "zjhm"), &person);
  return list;
}

void TFrmZgjfzm::edtXmCompleteSelect(vcl::TObject*, void* entity) {
  if (entity == nullptr) return;
  const auto& picked = *static_cast<const nlohmann::json*>(entity);
  // The values are copied out, so person_ stays valid after a later search replaces found_.
  person_ = {rtl::JsonMemberText(picked, "grbh"), rtl::JsonMemberText(picked, "xm"), rtl::JsonMemberText(picked, "zjlx"),
             rtl::JsonMemberText(picked, "zjhm")};
  edtXm->SetText(person_.xm);
  edtZjhm->SetText(person_.zjhm);
  ChooseCode(*cbbZjlx, person_.zjlx);
  btnQuery->SetEnabled(true);
  FillCombo(*cbbSwjg, {}, false);
  records_ = nlohmann::json::array();
  ClearResult();
}

void TFrmZgjfzm::cbbZjlxChange(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  person_ = {};
  FillCombo(*cbbSwjg, {}, false);
  ClearResult();
  btnQuery->SetEnabled(false);
}

void TFrmZgjfzm::btnResetClick(vcl::TObject*) {
  edtXMEx->SetText("");
  edtZjhmEx->SetText("");
  edtXm->SetText("");
  edtZjhm->SetText("");
  dtFkssqq->SetText("");
  dtFkssqz->SetText("");
  person_ = {};
  FillCombo(*cbbSwjg, {}, false);
  records_ = nlohmann::json::array();
  ClearResult();
  btnQuery->SetEnabled(false);
}

void TFrmZgjfzm::edtXMExChange(vcl::TObject*) {
  btnQuery->SetEnabled(!rtl::Trim(edtXMEx->WideText()).empty() && !rtl::Trim(edtZjhmEx->WideText()).empty() &&
                       !Chosen(*cbbZjlx).empty());
}

void TFrmZgjfzm::lblExpandClick(vcl::TObject*) {
  const bool expand = lblExpand->Tag() != 1;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlQuery->SetHeight(expand ? kEmployeeConditionsExpandedHeight : kFoldedConditionPanelHeight);
}

void TFrmZgjfzm::pnlQueryPaint(vcl::TObject*) { PaintConditionPanel(*pnlQuery, *lblExpand); }

bool TFrmZgjfzm::LookUpPerson() {
  // This object is both request and reply: QueryYgDjxx writes its answer into it, which is why the
  // result code, the message and the person are read from it afterwards.
  nlohmann::json asked = {{"xm", rtl::Trim(edtXMEx->WideText())},
                          {"zjlx", Chosen(*cbbZjlx)},
                          {"zjhm", rtl::Trim(edtZjhmEx->WideText())}};
  std::string error;
  bool answered = false;
  {
    const common::TWaitHint hint("正在查询");
    answered = common::GetIEmployeeInsuredLookup()->QueryYgDjxx(PayerDjxh(), asked, error);
  }
  if (!answered) {
    common::Inform("查询失败，失败原因：" + error);
    return false;
  }
  TDxqy_YgDjxx answer;
  answer.SetResultCode(rtl::JsonMemberText(asked, "resultCode"));
  if (!rtl::JsonMemberText(asked, "message").empty()) answer.SetMessage(rtl::JsonMemberText(asked, "message"));
  if (answer.ResultCode() != "0") {
    common::Inform("查询失败，失败原因：" + answer.Message());
    return false;
  }
  // Reached only with result code "0", so a refused lookup leaves the earlier person in place.
  person_ = {rtl::JsonMemberText(asked, "grbh"), rtl::JsonMemberText(asked, "xm"), rtl::JsonMemberText(asked, "zjlx"), rtl::JsonMemberText(asked, "zjhm")};
  return true;
}

void TFrmZgjfzm::btnQueryClick(vcl::TObject*) {
  const ButtonHeld held(*btnQuery);
  const std::string start = PickedMonthText(*dtFkssqq);
  const std::string end = PickedMonthText(*dtFkssqz);
  if (start.empty()) return common::Warn("请选择费款所属期起。");
  if (end.empty()) return common::Warn("请选择费款所属期止。");
  if (YearMonthNumber(end) < YearMonthNumber(start)) return common::Warn("费款所属期止不可早于费款所属期起。");
  // Clearing after the range checks keeps the previous result on screen when a month is missing or
  // the range is reversed.
  ClearResult();
  // In identity mode this sets the grbh that StartQueries sends, so it has to come first.
  if (identityLookup_ && !LookUpPerson()) return;
  PersonRecordPoll poll = StartQueries(start, end);
  if (!poll.Started() || !WaitForQueries(poll)) return;
  common::TWaitHint hint("加载数据，请稍候");
  std::vector<std::string> keys;
  GetICompanyUnitFacts()->GetRegistrationKeys(keys);
  records_ = OwnPaymentRecords(poll.Records(), poll.HistoryRecords(), keys);
  if (records_.empty()) {
    // The hint would otherwise stay up while the message is shown, because its scope ends only
    // with the handler.
    hint.Hide();
    return common::Inform(start + "至" + end + "属期范围内查询无缴费记录");
  }
  SortByFeeStart(records_);
  FillTaxOfficeFilter();
  FillGrid();
}

PersonRecordPoll TFrmZgjfzm::StartQueries(const std::string& start, const std::string& end) {
  auto query = common::GetIPaymentRecordQuery();
  std::string serial;
  if (!query->StartJfjlQuery(person_.grbh, start, end, serial)) {
    common::Warn("查询缴费记录失败：" + PaymentRecordQueryError());
    return PersonRecordPoll();
  }
  if (!history_) return PersonRecordPoll(serial, std::nullopt);
  std::string second;
  // This query takes days rather than months, so a range of 2024-02 to 2024-02 has to run from 1
  // to 29 February.
  if (!query->StartLsJfjlQuery(person_.grbh, FirstDayOfMonth(start), LastDayOfMonth(end), second)) {
    common::Warn("查询缴费记录失败：" + PaymentRecordQueryError());
    // A failed second start gives up the whole query: the serial of the first is dropped and the
    // caller sees a poll that was not started.
    return PersonRecordPoll();
  }
  return PersonRecordPoll(serial, second);
}

bool TFrmZgjfzm::WaitForQueries(PersonRecordPoll& poll) {
  switch (poll.Run()) {
    case RecordPollOutcome::Failed:
      common::Warn("查询缴费记录失败：" + PaymentRecordQueryError());
      return false;
    case RecordPollOutcome::Cancelled:
      return false;
    case RecordPollOutcome::Finished:
      break;
  }
  return true;
}

}  // namespace velquor

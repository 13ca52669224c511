/*
 * Enters a new levy record or edits an existing one in a modal dialog. ShowDetail hands over the
 * mapping and the record in Setup, lets Prepare fill the lists, and shows the form only if there
 * is an agency to offer. When editing, FormShow then loads the record into the filled lists. The
 * chosen agency decides the units and types, and agency and type together decide whether the
 * individual part can be entered. OK checks the form, writes the record and saves it. A null
 * record_ stands for a new record throughout.
 */
#include "velquor/levy_notice/zjxx_detail_dialog.h"

#include <exception>

#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "forms/FrmZjxxDetail_bind.h"
#include "host/company_service_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/choice_placeholder.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/code_lists.h"
#include "velquor/levy_notice/levy_notice_record.h"
#include "velquor/levy_notice/zjxxlr_service_accessor.h"
#include "velquor/core/payment_json.h"
#include "velquor/widgets/numeric_key.h"

namespace velquor {

namespace {

// Stands in the edits as real text. Entered recognises it by comparing, so showing and reading
// must use this same constant.
constexpr char kPlaceholder[] = "请输入，若不填默认为0";
constexpr char kNewTitle[] = "录入征集信息";
constexpr char kEditTitle[] = "编辑征集信息";
constexpr vcl::TColor kGrey = 13485764;
constexpr vcl::TColor kLabelColor = 3355443;

// Adds to both lists at once: the code of a shown entry is found by the same index in the related
// list.
void AddChoice(controls::TNuvComboBox& box, rtl::StringList& related, const std::string& shown,
               const std::string& code) {
  box.Items().Add(shown);
  related.Add(code);
}

// "请选择" (no code) first when there is more than one entry; the first entry chosen.
void FinishChoices(controls::TNuvComboBox& box, rtl::StringList& related) {
  // A single entry is chosen outright, without "请选择". Two entries become three rows, and the empty
  // code goes in at the same index to keep both lists in step.
  if (box.Items().Count() > 1) {
    box.Items().Insert(0, kChoosePlaceholder);
    related.Insert(0, "");
  }
  box.SetRelateItems(related);
  box.SetItemIndex(box.Items().Count() > 0 ? 0 : -1);
}

// The related codes go too, or old codes would still answer for the new entries.
void ClearChoices(controls::TNuvComboBox& box) {
  box.Items().Clear();
  box.SetRelateItems(rtl::StringList());
  box.SetItemIndex(-1);
}

// Gives "" both when nothing is chosen and when "请选择" is, so callers need only one test for a
// missing choice.
std::string ChosenRelated(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  return index >= 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

// A code that is not on offer leaves nothing chosen, and the checks on OK then ask for it.
void SelectRelated(controls::TNuvComboBox& box, const std::string& code) {
  box.SetItemIndex(box.RelateItems().IndexOf(code));
}

}  // namespace

TFrmZjxxDetail::TFrmZjxxDetail(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmZjxxDetail(*this);
}

const vcl::TComponentClass& TFrmZjxxDetail::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZjxxDetail>("TFrmZjxxDetail", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmZjxxDetail::LoadLayout() { LoadVelquorLayout(*this); }

// The edits that share key filter, hint and start value. A further number edit must be added here
// and also to the key tables in LoadRecord and BuildRecord.
std::vector<controls::TNuvEdit*> TFrmZjxxDetail::NumberEdits() const {
  return {edtJfrs, edtZggzze, edtDwjfjsze, edtSwjffl, edtDwjfje, edtGrjfjsze, edtGrjffl, edtGrjfje, edtLx};
}

void TFrmZjxxDetail::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  for (controls::TNuvEdit* edit : NumberEdits()) {
    // Payer count: whole numbers of 10 digits; rates six decimals; amounts two; never a sign.
    const int decimals = edit == edtJfrs ? 0 : edit == edtSwjffl || edit == edtGrjffl ? 6 : 2;
    const int length = edit == edtJfrs ? 10 : 12;
    edit->SetInputHintText(kPlaceholder);
    // The handler runs long after this loop, so it captures the pointer and the limits by value.
    edit->OnKeyPress = [edit, length, decimals](vcl::TObject*, char32_t& key) {
      FilterNumericKey(*edit, key, length, false, decimals);
    };
    // Marking the popup as handled keeps the edit's own menu, with its paste command, from
    // opening; the filter above sees only keys.
    edit->OnContextPopup = [](vcl::TObject*, vcl::TPoint, bool& handled) { handled = true; };
    edit->OnEnter = [edit](vcl::TObject*) { controls::SwitchPlaceholder(edit, kPlaceholder); };
    edit->OnExit = [edit](vcl::TObject*) { controls::SwitchPlaceholder(edit, kPlaceholder); };
  }
}

// Must run before Prepare, which needs the table and the mode. The record is not copied: the
// pointer has to stay valid until the dialog has closed.
void TFrmZjxxDetail::Setup(const nlohmann::json& mapping, nlohmann::json* record) {
  // Anything but an array counts as an empty mapping, which leaves no agency to offer, so Prepare
  // refuses.
  mapping_ = mapping.is_array() ? mapping : nlohmann::json::array();
  table_ = LevyNoticeMapping(mapping_);
  record_ = record;
  const char* title = EditMode() ? kEditTitle : kNewTitle;
  SetCaption(title);
  lblSysTitle->SetCaption(title);
}

// The hint and plain blanks both read as "", so no caller takes the hint for a number.
std::string TFrmZjxxDetail::Entered(const controls::TNuvEdit& edit) const {
  const std::string text = rtl::Trim(edit.Text());
  return text == kPlaceholder ? "" : text;
}

void TFrmZjxxDetail::ShowNumber(controls::TNuvEdit& edit, const std::string& text) {
  edit.SetText(text);
  // An edit with the focus stays empty, so the user does not type into the hint.
  if (text.empty() && !edit.Focused()) controls::SwitchPlaceholder(&edit, kPlaceholder);
}

bool TFrmZjxxDetail::Prepare() {
  try {
    FillAgencies();
    // "请选择" is added only above two or more entries, so a count of 0 means that no agency of the
    // company is mapped.
    if (cbbSbjbjg->Items().Count() == 0) {
      common::GetIUIService()->ShowInfo(EditMode() ? "当前单位未配置需要录入核定信息的社保经办机构，请核实后再编辑"
                                                   : "当前单位未配置需要录入核定信息的社保经办机构，请核实后再录入",
                                        0);
      return false;
    }
    // Called directly to fill units and types for the choice just made in code. While "请选择" stands
    // there the agency is "", and every mapped type is offered.
    cbbSbjbjgChange(this);
    FillPaymentTypes();
    dtFkssq->SetText("");
    dtZjyxrq->SetText("");
    // DateOf drops the time of day, leaving today's date as the start value.
    dtJfxxscrq->SetDate(rtl::DateOf(rtl::Now()));
    // Writing back what is there changes no entered number but gives empty edits their hint.
    for (controls::TNuvEdit* edit : NumberEdits()) ShowNumber(*edit, Entered(*edit));
    return true;
  } catch (const std::exception& e) {
    // An exception ends here as a log entry and a warning; returning false keeps the form from
    // being shown.
    common::LogError(std::string("[TFrmZjxxDetail.Prepare]") + e.what());
    common::GetIUIService()->ShowWarning(e.what(), 0);
    return false;
  }
}

void TFrmZjxxDetail::FillAgencies() {
  ClearChoices(*cbbSbjbjg);
  std::vector<std::string> codes;
  common::GetICompanyService()->GetSbjbjgCodes(common::GetIKjywrInfo()->GetDjxh(), common::GetIKjywrInfo()->GetZgswjg(),
                                               0, codes);
  rtl::StringList related;
  // Only agencies that are both the company's and in the mapping are offered.
  for (const std::string& agency : table_.AgenciesOf(codes)) {
    AddChoice(*cbbSbjbjg, related, CodeName(common::GetDictSbjbjg, agency), agency);
  }
  FinishChoices(*cbbSbjbjg, related);
  AdjustComboDropWidth(*cbbSbjbjg);
}

void TFrmZjxxDetail::FillPaymentTypes() {
  ClearChoices(*cbbJflx);
  rtl::StringList related;
  const CodeNames types = TableCodeNames(common::GetDictSbsxdzGz);
  for (size_t i = 0; i < types.codes.size(); ++i) AddChoice(*cbbJflx, related, types.names[i], types.codes[i]);
  FinishChoices(*cbbJflx, related);
}

// Rebuilds both dependent lists from scratch, so an earlier choice of unit or type is lost. Code
// that sets an agency must call this before it selects either of them.
void TFrmZjxxDetail::cbbSbjbjgChange(vcl::TObject*) {
  const std::string agency = ChosenRelated(*cbbSbjbjg);
  ClearChoices(*cbbDwbh);
  nlohmann::json units = nlohmann::json::array();
  common::GetICompanyService()->GetDwbhList(agency, units);
  rtl::StringList unitCodes;
  for (const auto& unit : units) {
    // A unit number is its own code; entries that are not strings are left out.
    if (unit.is_string()) AddChoice(*cbbDwbh, unitCodes, unit.get<std::string>(), unit.get<std::string>());
  }
  FinishChoices(*cbbDwbh, unitCodes);
  ClearChoices(*cbbXzlx);
  rtl::StringList typeCodes;
  for (const std::string& type : table_.TypesOf(agency)) {
    AddChoice(*cbbXzlx, typeCodes, CodeName(common::GetDictXzlx, type), type);
  }
  FinishChoices(*cbbXzlx, typeCodes);
  // The type list is new, so the individual part has to be decided again.
  cbbXzlxChange(this);
}

void TFrmZjxxDetail::cbbXzlxChange(vcl::TObject*) {
  const std::string agency = ChosenRelated(*cbbSbjbjg), type = ChosenRelated(*cbbXzlx);
  // Stays open while agency or type is missing. Once both are chosen only "Y" keeps it open; for
  // 440305000 with 410 the mapping says "N" and it closes.
  SetIndividualPart(agency.empty() || type.empty() || rtl::SameText(table_.IndividualPart(agency, type), "Y"));
}

// One edit can answer for the whole part because SetIndividualPart switches its three edits
// together.
bool TFrmZjxxDetail::IndividualPartEnabled() const { return edtGrjfje->Enabled(); }

void TFrmZjxxDetail::SetIndividualPart(bool enabled) {
  for (vcl::TLabel* mark : {lblGrjfjszeMark, lblGrjfflMark, lblGrjfjeMark}) {
    mark->Font().SetColor(enabled ? vcl::clRed : kGrey);
  }
  for (vcl::TLabel* label : {lblGrjfjsze, lblGrjffl, lblGrjfje}) label->Font().SetColor(enabled ? kLabelColor : kGrey);
  for (controls::TNuvEdit* edit : {edtGrjfjsze, edtGrjffl, edtGrjfje}) {
    edit->SetEnabled(enabled);
    if (enabled) edit->SetColor(vcl::clWhite);
    // Disabling empties the edit, so BuildRecord later saves 0 for it. Enabling keeps what was
    // entered.
    ShowNumber(*edit, enabled ? Entered(*edit) : "");
  }
}

void TFrmZjxxDetail::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Runs after Prepare, so the lists that LoadRecord selects from are already filled.
  if (EditMode()) RunGuarded("TFrmZjxxDetail.FormShow", [this] { LoadRecord(); });
}

void TFrmZjxxDetail::LoadRecord() {
  const nlohmann::json& record = *record_;
  const std::string agency = rtl::JsonMemberText(record, "sbjbjgDm"), type = rtl::JsonMemberText(record, "xzlx_dm");
  SelectRelated(*cbbSbjbjg, agency);
  // Prepare filled units and types for its own first choice. They must be rebuilt for the record's
  // agency before its unit and type can be found.
  cbbSbjbjgChange(this);
  // A unit that is no longer listed leaves the choice made by FinishChoices: "请选择", or the only
  // unit.
  if (const int unit = cbbDwbh->Items().IndexOf(rtl::JsonMemberText(record, "dwbh")); unit >= 0) cbbDwbh->SetItemIndex(unit);
  SelectRelated(*cbbXzlx, type);
  SelectRelated(*cbbJflx, rtl::JsonMemberText(record, "jflx_dm"));
  auto baseFuncs = common::GetIBaseFuncs();
  // The record keeps only the month, so a day is added to parse it: "2026-11" becomes
  // "2026-11-01". A result of 0 counts as no date.
  const double month = baseFuncs->ParseDate(rtl::JsonMemberText(record, "fkssqq") + "-01", nullptr, 0);
  if (month != 0) dtFkssq->SetDate(month);
  else dtFkssq->SetText("");
  ShowNumber(*edtJfrs, std::to_string(MemberInt(record, "jfrs", 0)));
  const std::pair<controls::TNuvEdit*, const char*> numbers[] = {
      {edtZggzze, "zggzze"}, {edtDwjfjsze, "dwjfjsze"}, {edtDwjfje, "dwjfje"}, {edtSwjffl, "swjffl"},
      {edtGrjfje, "grjfje"}, {edtGrjfjsze, "grjfjsze"}, {edtGrjffl, "grjffl"}, {edtLx, "lx"}};
  for (const auto& [edit, key] : numbers) ShowNumber(*edit, ZjxxNumberText(record, key));
  const std::string validity = rtl::JsonMemberText(record, "zjyxrq");
  const double validDate = validity.empty() ? 0 : baseFuncs->ParseDate(validity, nullptr, 0);
  if (validDate != 0) dtZjyxrq->SetDate(validDate);
  else dtZjyxrq->SetText("");
  const double dataDate = baseFuncs->ParseDate(rtl::JsonMemberText(record, "jfxxscrq"), nullptr, 0);
  // Unlike the other two dates this one is not cleared when it cannot be read; the date set by
  // Prepare stays.
  if (dataDate != 0) dtJfxxscrq->SetDate(dataDate);
  // Comes last because it empties the individual amounts loaded above when the mapping says "N".
  // Any other answer leaves the part open here, whereas cbbXzlxChange asks for "Y".
  SetIndividualPart(!rtl::SameText(table_.IndividualPart(agency, type), "N"));
}

// Returns false so that a check can refuse and leave BuildRecord in one statement.
bool TFrmZjxxDetail::Refuse(const std::string& text, vcl::TWinControl* control) {
  common::GetIUIService()->ShowWarning(text, 0);
  if (control != nullptr && control->CanFocus()) control->SetFocus();
  return false;
}

// All checks come before the first write, so a refusal leaves the record as it was. When editing,
// the values go straight into the caller's record, which is how the view can redraw the row
// without a query.
bool TFrmZjxxDetail::BuildRecord() {
  const std::string agency = ChosenRelated(*cbbSbjbjg), type = ChosenRelated(*cbbXzlx);
  const std::string paymentType = ChosenRelated(*cbbJflx);
  const std::string unit = cbbDwbh->ItemIndex() >= 0 ? cbbDwbh->Items()[cbbDwbh->ItemIndex()] : "";
  if (agency.empty()) return Refuse("请选择社保经办机构。", cbbSbjbjg);
  // The unit is taken from the shown text, not from a code, so "请选择" has to be ruled out by name.
  if (unit.empty() || unit == kChoosePlaceholder) return Refuse("请选择单位编号。", cbbDwbh);
  if (type.empty()) return Refuse("请选择险种类型。", cbbXzlx);
  if (paymentType.empty()) return Refuse("请选择缴费类型。", cbbJflx);
  if (dtFkssq->Text().empty()) return Refuse("请选择费款所属期。", dtFkssq);
  if (dtJfxxscrq->Text().empty()) return Refuse("请选择缴费信息生成日期。", dtJfxxscrq);
  // The edits show their dates in the formats the record keeps ("yyyy-mm", "yyyy-mm-dd").
  const std::string period = rtl::Copy(dtFkssq->Text(), 1, 7);
  auto service = GetIZjxxlrServiceIntf();
  // When editing, record_ adds the record's id to the query so that it does not match itself; for
  // a new record it is null.
  if (service->CountRecords(ZjxxDuplicateQuery(agency, unit, type, period, record_)) >= 1) {
    return Refuse(ZjxxDuplicateText(cbbSbjbjg->Items()[cbbSbjbjg->ItemIndex()], unit,
                                    cbbXzlx->Items()[cbbXzlx->ItemIndex()], period),
                  nullptr);
  }
  const std::string now = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  if (!EditMode()) {
    // Built anew on each OK, so a retry after a failed save carries nothing over. The service
    // replaces the -1 with a real id.
    newRecord_ = {{"id", -1}, {"lrrq", now}, {"selected", false}};
  }
  nlohmann::json& record = EditMode() ? *record_ : newRecord_;
  if (EditMode()) record["xgrq"] = now;
  // Every save makes the record unprocessed again, so a failed one can be ticked and submitted
  // once more after editing.
  record["zt"] = kZjxxUnprocessed;
  record["sbjbjgDm"] = agency;
  record["dwbh"] = unit;
  record["xzlx_dm"] = type;
  // The form has a single month, which is both start and end of the period.
  record["fkssqq"] = period;
  record["fkssqz"] = period;
  record["jflx_dm"] = paymentType;
  record["jfrs"] = ZjxxPayerCount(Entered(*edtJfrs));
  const std::pair<const char*, controls::TNuvEdit*> numbers[] = {
      {"zggzze", edtZggzze}, {"dwjfjsze", edtDwjfjsze}, {"swjffl", edtSwjffl}, {"dwjfje", edtDwjfje},
      {"grjfjsze", edtGrjfjsze}, {"grjffl", edtGrjffl}, {"grjfje", edtGrjfje}, {"lx", edtLx}};
  // An empty edit, or one showing the hint, gives 0 here.
  for (const auto& [key, edit] : numbers) record[key] = ZjxxEnteredNumber(Entered(*edit));
  record["znj"] = 0.0;
  record["jfxxscrq"] = rtl::Copy(dtJfxxscrq->Text(), 1, 10);
  // An empty date stays "", meaning valid without an end.
  record["zjyxrq"] = rtl::Copy(dtZjyxrq->Text(), 1, 10);
  return true;
}

void TFrmZjxxDetail::btnOkClick(vcl::TObject*) {
  RunGuarded("TFrmZjxxDetail.btnOkClick", [this] {
    if (!BuildRecord()) return;
    // Only a successful save closes the dialog. After a refusal or a failed save it stays open
    // with the input kept.
    if (GetIZjxxlrServiceIntf()->SaveRecord(EditMode() ? *record_ : newRecord_)) SetModalResult(vcl::mrOk);
    else common::GetIUIService()->ShowWarning(ZjxxlrLastError(), 0);
  });
}

void TFrmZjxxDetail::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

namespace {

bool ShowDetail(const nlohmann::json& mapping, nlohmann::json* record) {
  TFrmZjxxDetail* dialog = vcl::Create<TFrmZjxxDetail>(nullptr);
  // Frees the form on every way out, also when Prepare refuses or something throws.
  struct FreeAfter {
    TFrmZjxxDetail* form;
    ~FreeAfter() { form->Free(); }
  } freeAfter{dialog};
  dialog->Setup(mapping, record);
  // ShowModal is not reached when Prepare returns false. Cancelling gives false as well, so the
  // caller cannot tell the two apart.
  return dialog->Prepare() && dialog->ShowModal() == vcl::mrOk;
}

}  // namespace

bool ShowZjxxDetailNew(const nlohmann::json& mapping) { return ShowDetail(mapping, nullptr); }

bool ShowZjxxDetailEdit(const nlohmann::json& mapping, nlohmann::json& record) { return ShowDetail(mapping, &record); }

}  // namespace velquor

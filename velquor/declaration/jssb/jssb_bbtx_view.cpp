/*
 * Runs the settlement declaration form from opening to saving. FormCreate builds both grids;
 * FormShow then opens the record passed in the parameters or offers the choice of year and office,
 * which btnOKClick hands to StartNew. Both paths fill main_ (the record) and details_ (its rows)
 * before ShowReports puts them on screen. editable_ decides whether typing is taken, modified_
 * whether SaveJssb has work to do, and recordsView_ which window hears of a save.
 */
#include "velquor/declaration/jssb/jssb_bbtx_view.h"

#include "common/dictionary_tables.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmJssbBbtx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/page_control.h"
#include "vcl/graphics/smooth_painter.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/jssb/jssb_amounts.h"
#include "velquor/declaration/jssb/jssb_record.h"
#include "velquor/declaration/jssb/jssb_sbjl_view.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/round_rect_drawing.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The lambda runs during static initialization, so the class is registered under its menu code
// without a call from elsewhere. The constant exists just to trigger that.
[[maybe_unused]] const bool jssbBbtxViewRegistered = [] {
  RegisterViewClass(&TFrmJssbBbtx::StaticClass(), ViewId(kJssbBbtxMenuCode));
  return true;
}();

constexpr vcl::TColor kActiveStepColor = 16024898;
constexpr vcl::TColor kDoneStepColor = 16774378;
constexpr vcl::TColor kTodoStepColor = 15789033;
constexpr vcl::TColor kTodoLabelColor = 6710886;
constexpr vcl::TColor kHintBorderColor = 16508882;
constexpr vcl::TColor kHintFillColor = 16774378;
constexpr vcl::TColor kMemoFrameColor = 14210001;
constexpr int kHintCorner = 8;
// Written to "jhsx" by SaveJssb in the order rdZc, rdZcxbj, rdFzcxbj; ShowJssbMainTable compares
// with the same codes when it checks a button again.
constexpr const char* kPlanCodes[] = {"00", "01", "02"};

std::string ErrorText() {
  std::string text;
  common::GetIJssbIntf()->GetErrorText(text);
  return text;
}

std::string Param(const std::string& params, const char* name) {
  std::string value;
  common::GetIBaseFuncs()->GetParamValue(params, name, value);
  return value;
}

// A detail that is no object cannot take amounts: it is left out.
nlohmann::json OnlyObjects(nlohmann::json details) {
  nlohmann::json kept = nlohmann::json::array();
  if (!details.is_array()) return kept;
  // The parameter is taken by value, so its elements can be moved out instead of copied.
  for (nlohmann::json& detail : details) {
    if (detail.is_object()) kept.push_back(std::move(detail));
  }
  return kept;
}

// The window handle in decimal; none (0) when the text is no such number.
win::HWND HandleOf(const std::string& text) {
  // At most 19 digits are taken because the largest such number still fits 64 bits, so std::stoull
  // cannot throw for range; the digit test rules out signs, blanks and other text.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) return 0;
  return static_cast<win::HWND>(std::stoull(text));
}

}  // namespace

TFrmJssbBbtx::TFrmJssbBbtx(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmJssbBbtx(*this);
}

const TViewClass& TFrmJssbBbtx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmJssbBbtx>("TFrmJssbBbtx", &Tfrm_ViewBase::StaticClass());
  return cls;
}

// Both grids must exist before FormShow, whose paths can end in ShowReports filling them.
void TFrmJssbBbtx::FormCreate(vcl::TObject*) {
  main_ = nlohmann::json::object();
  details_ = nlohmann::json::array();
  CreateSchedule();
  CreateMainTable();
  modified_ = false;
  recordsView_ = 0;
}

void TFrmJssbBbtx::FormShow(vcl::TObject*) {
  RunGuarded("TFrmJssbBbtx.FormShow", [&] {
    const std::string zbdata = Param(Params(), "zbdata");
    const std::string handle = Param(Params(), "ViewJssbSbjl_Handle");
    // Both parameters are needed to open a saved record; with either one empty the form starts at
    // the choice of year and office.
    if (!zbdata.empty() && !handle.empty()) return OpenSaved(zbdata, handle);
    InitJsnfXz();
  });
}

// A record that is no JSON object with a whole-number id cannot be opened: a new declaration starts.
void TFrmJssbBbtx::OpenSaved(const std::string& zbdata, const std::string& handle) {
  nlohmann::json record = rtl::ParseJsonOrDiscarded(zbdata);
  if (!IsJssbRecord(record)) {
    common::Warn("结算申报数据有误，将新建结算申报。");
    return InitJsnfXz();
  }
  // main_ is set first: the state and the id for loading the details are read from it below.
  main_ = std::move(record);
  recordsView_ = HandleOf(handle);
  const int sbzt = JssbState(main_);
  // The records grid uses the same two states to choose between its edit and view words, so both
  // tests have to change together. An unreadable state (-99) opens read-only.
  editable_ = sbzt == -1 || sbzt == 2;
  nlohmann::json details = nlohmann::json::array();
  // A failed load may have left something in details, so it is reset and the record opens without
  // rows.
  if (!common::GetIJssbIntf()->LoadJssbMx(rtl::JsonMemberText(main_, "id"), details)) details = nlohmann::json::array();
  details_ = OnlyObjects(std::move(details));
  ShowReports();
  // The remark and the plan attribute are locked through their controls; the main table asks
  // editable_ itself for each cell.
  mmoBz->SetEnabled(editable_);
  pnlJhsx->SetEnabled(editable_);
}

void TFrmJssbBbtx::InitJsnfXz() {
  editable_ = true;
  pgcBb->SetActivePage(tsJsnfXz);
  dtJsnf->SetDate(rtl::DateOf(rtl::Now()));
  host::CodeList codes;
  // When the office list cannot be had, the rest is skipped and the combo box keeps the items it
  // had.
  if (!common::GetICompanyService()->GetSwjgList(common::GetIKjywrInfo()->GetDjxh(), codes, "Y")) return;
  common::DictTable offices;
  common::GetDictSwjg(offices);
  rtl::StringList related;
  cbbSwjg->Items().Clear();
  // The prompt and its empty code take index 0 in both lists. Items and related codes must stay
  // parallel, since the chosen code is looked up by the item's position; an office without a name
  // still gets an entry.
  cbbSwjg->Items().Add(kChooseText);
  related.Add("");
  for (const std::string& code : codes) {
    std::string name;
    if (offices != nullptr) offices->GetName(code, name);
    cbbSwjg->Items().Add(name);
    related.Add(code);
  }
  cbbSwjg->SetRelateItems(related);
  cbbSwjg->SetItemIndex(0);
}

void TFrmJssbBbtx::btnOKClick(vcl::TObject*) {
  RunGuarded("TFrmJssbBbtx.btnOKClick", [this] { StartNew(); });
}

void TFrmJssbBbtx::StartNew() {
  if (dtJsnf->Text().empty()) return common::Warn("请选择结算年份。");
  // Covers both no selection (-1) and the prompt at index 0.
  if (cbbSwjg->ItemIndex() <= 0) return common::Warn("请选择主管税务机关。");
  const std::string year = rtl::FormatDateTime("yyyy", dtJsnf->Date());
  const std::string office = ChosenRelatedCode(*cbbSwjg);
  auto manager = common::GetIJssbIntf();
  nlohmann::json records = nlohmann::json::array();
  // The states are checked when the query finds exactly one record for this office and year;
  // otherwise the download follows at once.
  if (manager->QueryJssbList({{"swjgdm", office}, {"jsnf", year}}, records, -1, -1) && records.is_array() &&
      records.size() == 1) {
    const int sbzt = JssbState(records[0]);
    // State -1 ends the attempt, state 1 needs the user's consent, and other states pass without a
    // question.
    if (sbzt == -1) return common::Warn("当前主管税务机关及结算年份存在待申报的核定信息，不可进行结算申报");
    if (sbzt == 1 &&
        !common::GetIUIService()->AskYesNo("当前主管税务机关及结算年份已进行结算申报，是否继续申报？", 0)) {
      return;
    }
  }
  nlohmann::json details = nlohmann::json::array();
  // Declared outside the block so that the result outlives the progress display, which is gone
  // before a warning about a failed download appears.
  bool downloaded = false;
  {
    ProgressDisplay progress("初始信息下载", 100);
    downloaded = manager->DownloadJssbInitData(year, office, details, progress.View(), 100);
  }
  if (!downloaded) return common::Warn(ErrorText());
  // main_ and details_ are changed only after a successful download, so a failure leaves the user
  // on the choice page with nothing half filled.
  details_ = OnlyObjects(std::move(details));
  main_["id"] = -1;
  main_["sbzl"] = 2;
  // Ten digits: month, day, hour, minute and second, without the year.
  main_["sbdh"] = rtl::FormatDateTime("mmddhhnnss", rtl::Now());
  main_["swjgdm"] = office;
  main_["sbzt"] = -1;
  main_["jkzt"] = 0;
  main_["jsnf"] = year;
  ShowReports();
}

// Expects main_, details_ and editable_ to be set already: ShowStep lays out the buttons by
// editable_, and the tables are filled from the other two.
void TFrmJssbBbtx::ShowReports() {
  pnlHint->SetVisible(false);
  pnlBb->SetVisible(true);
  lblJsnf->SetCaption(rtl::JsonMemberText(main_, "jsnf"));
  lblSwjg->SetCaption(rtl::JsonMemberText(main_, "swjgdm"));
  pnlFooter->SetVisible(true);
  ShowStep(1);
  ShowJssbSchedule();
  ShowJssbMainTable();
}

// One button goes both ways: from the schedule to step 2, from any other page back to step 1.
void TFrmJssbBbtx::btnStepClick(vcl::TObject*) { ShowStep(pgcBb->ActivePage() == tsFb ? 2 : 1); }

// Step 1 is the schedule, step 2 the main table; the save button shows on the main table only.
void TFrmJssbBbtx::ShowStep(int step) {
  pgcBb->SetActivePage(step == 2 ? tsZb : tsFb);
  // The tag carries the step to ImgBbStatePaint, so it is set before the repaint is requested.
  ImgBbState->SetTag(step);
  ImgBbState->Invalidate();
  lblFb->Font().SetColor(step == 2 ? kActiveStepColor : vcl::clWhite);
  lblZb->Font().SetColor(step == 2 ? vcl::clWhite : kTodoLabelColor);
  btnStep->SetCaption(step == 2 ? "上一步" : "下一步");
  // A read-only record leaves the save button and the position of the step button untouched.
  if (!editable_) return;
  btnSave->SetVisible(step == 2);
  const controls::TNuvSpeedButton* right = step == 2 ? btnSave : btnCancel;
  // The step button sits to the left of whichever button is its neighbour: the save button in step
  // 2, the cancel button in step 1.
  btnStep->SetLeft(right->Left() - kHouseButtonGap - btnStep->Width());
}

bool TFrmJssbBbtx::SaveJssb() {
  // Nothing to save counts as success, so callers may go on as after a real save.
  if (!modified_) return true;
  // With no button checked "jhsx" keeps its earlier value.
  if (rdZc->Checked()) main_["jhsx"] = kPlanCodes[0];
  else if (rdZcxbj->Checked()) main_["jhsx"] = kPlanCodes[1];
  else if (rdFzcxbj->Checked()) main_["jhsx"] = kPlanCodes[2];
  main_["bz"] = mmoBz->Text();
  // Edits go to details_ alone; the record receives its rows here, just before it is handed over.
  main_["mxlb"] = details_;
  auto manager = common::GetIJssbIntf();
  // On failure modified_ stays set, so the user can try again and is still asked when cancelling.
  if (!manager->SaveJssb(main_)) {
    common::Warn(ErrorText());
    return false;
  }
  modified_ = false;
  common::GetIUIService()->ShowInfo("保存成功", 0);
  return true;
}

void TFrmJssbBbtx::btnSaveClick(vcl::TObject*) {
  RunGuarded("TFrmJssbBbtx.btnSaveClick", [&] {
    if (SaveJssb()) TellRecordsView();
  });
}

// Only a records view of this process that is still open hears of the save: a number from the parameter
// string may name any window.
void TFrmJssbBbtx::TellRecordsView() {
  if (recordsView_ == 0) return;
  // The cast gives null both when no control is found and when the control is of another class.
  if (dynamic_cast<TFrmJssbSbjl*>(vcl::FindControl(recordsView_)) == nullptr) return;
  win::SendMessage(recordsView_, kJssbSavedMessage, 0, 0);
}

void TFrmJssbBbtx::btnCancelClick(vcl::TObject*) {
  RunGuarded("TFrmJssbBbtx.btnCancelClick", [&] {
    if (!modified_) return CloseView();
    const int32_t answer = common::GetIUIService()->AskYesNoCancel("报表已经修改，是否保存？", 0);
    // The form stays open when the user cancels the question or when the save fails, so no edits
    // are lost.
    if (answer == host::kAnswerYes && SaveJssb()) CloseView();
    else if (answer == host::kAnswerNo) CloseView();
  });
}

void TFrmJssbBbtx::btnXzfqClick(vcl::TObject*) { CloseView(); }

void TFrmJssbBbtx::CloseView() { Close(); }

void TFrmJssbBbtx::mmoBzChange(vcl::TObject*) {
  // Text set by ShowJssbMainTable arrives here too; filling_ keeps it from counting as an edit.
  if (!filling_) modified_ = true;
}

void TFrmJssbBbtx::rdZcClick(vcl::TObject*) {
  if (!filling_) modified_ = true;
}

void TFrmJssbBbtx::FormDestroy(vcl::TObject*) {
  // Failing to store column widths is logged and must not stop the form from being destroyed.
  try {
    SaveScheduleWidths();
    if (mainTable_ != nullptr) SaveMainWidths();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmJssbBbtx.FormDestroy]") + e.what());
  }
}

void TFrmJssbBbtx::pnlJsnfxzPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlHint->Canvas();
  if (canvas == nullptr) return;
  vcl::SmoothPainter painter(*canvas);
  vcl::TRect band = pnlHint->ClientRect();
  // The outline is drawn on the right and bottom edges themselves, so they move in by one to stay
  // inside the panel: a 100 by 40 area gives 99 and 39.
  band.Right -= 1;
  band.Bottom -= 1;
  FillRoundRect(painter, kHintFillColor, band, kHintCorner, kHintCorner, 1);
  DrawRoundRectOutline(painter, kHintBorderColor, band, kHintCorner, kHintCorner);
}

void TFrmJssbBbtx::pnlZbhjPaint(vcl::TObject*) {
  // The frame is painted on the panel around the memo's bounds, not by the memo itself.
  OutlineAround(pnlZbhj->Canvas(), mmoBz->BoundsRect(), 4, kMemoFrameColor, kHintCorner);
}

// The two steps as two bars: the current one filled, the other light.
void TFrmJssbBbtx::ImgBbStatePaint(vcl::TObject*) {
  vcl::TCanvas* canvas = ImgBbState->Canvas();
  if (canvas == nullptr) return;
  const vcl::TRect all = ImgBbState->ClientRect();
  // Both bars share this edge, so no gap opens at odd widths: from 0 to 201 the split is at 100.
  // In step 2 the left bar takes the done colour, in step 1 the right bar the to-do colour.
  const int middle = (all.Left + all.Right) / 2;
  const bool second = ImgBbState->Tag() == 2;
  canvas->Brush().SetColor(second ? kDoneStepColor : kActiveStepColor);
  canvas->FillRect({all.Left, all.Top, middle, all.Bottom});
  canvas->Brush().SetColor(second ? kActiveStepColor : kTodoStepColor);
  canvas->FillRect({middle, all.Top, all.Right, all.Bottom});
}

}  // namespace velquor

/*
 * Runs a company's start-up update in a progress dialog of up to eight steps. Showing the form
 * fills the step table and enables a timer, whose tick calls Execute: steps 0 to 2 run one after
 * another, steps 3 to 7 are started without waiting and then polled. The methods share steps_,
 * where weight 0 takes a step out, percent feeds the bar and the disks, and state picks the
 * picture. Failure texts are collected on the way, and ShowSysInitForm returns them once the
 * dialog has closed.
 */
#include "pellidor/progress/sys_init_form.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "forms/FrmSysInit_bind.h"
#include "host/sys_param_intf.h"
#include "pellidor/shell/form_classes.h"
#include "pellidor/shell/pellidor_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/png_image.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "win/message_queue.h"
#include "win/path.h"
#include "win/window.h"

namespace pellidor {

namespace {

constexpr vcl::TColor kLabelColour = 6710886;      // RGB (102, 102, 102)
// A TColor keeps red in the lowest byte: 244 * 65536 + 133 * 256 + 66 = 16024898.
constexpr vcl::TColor kRunningColour = 16024898;   // RGB (66, 133, 244)
constexpr vcl::TColor kTrackColour = 15772649;     // RGB (233, 235, 240)
constexpr vcl::TColor kFilledColour = 16092482;    // RGB (66, 141, 245)
constexpr int kDiskSize = 20;
constexpr int kDiskLeft = 18;
constexpr int kLabelLeft = 48;
constexpr int kStepPitch = 38;
constexpr int kFirstStepTop = 25;

// The position is the step index, which FailureText, StepAllowed, StartAsyncStep and Poll also
// switch on; reordering the labels means changing those too.
constexpr std::array<const char*, TFrmSysInit::kStepCount> kStepLabels = {
    "获取通知公告信息", "获取规则文件",     "获取单位参保登记信息", "获取险种征缴模式",
    "获取单位各类标识", "下载单位汇总核定信息", "查询欠费信息",         "获取待批扣清册数据"};

// The kinds text is searched for a single character, so "3,4" and "34" give the same answer.
bool HasKind(const std::string& kinds, char kind) { return kinds.find(kind) != std::string::npos; }

// Reads the service's last error, so it has to be called before another call to that service can
// replace it.
std::string CompanyError() {
  std::string text;
  common::GetICompanyService()->GetErrorText(text);
  return text;
}

std::string DeclarationError() {
  std::string text;
  common::GetIHdsbMgr()->GetErrorText(text);
  return text;
}

std::string PaymentError() {
  std::string text;
  common::GetIPaymentMgr()->GetErrorText(text);
  return text;
}

std::string DictionaryError() {
  std::string text;
  common::GetIDictionaryService()->GetLastError(text);
  return text;
}

// The step's failure text; step 0 has none.
std::string FailureText(int index) {
  switch (index) {
    case 1: return "获取规则文件失败：" + DictionaryError();
    case 2: return CompanyError();
    case 3: return "获取征缴模式失败：" + CompanyError();
    case 4: return "获取单位各类标识失败：" + CompanyError();
    case 5: return "下载单位汇总核定信息失败：" + DeclarationError();
    case 6: return "查询欠费信息失败：" + PaymentError();
    case 7: return "获取待批扣清册数据失败：" + DeclarationError();
    default: return "";
  }
}

rtl::ComPtr<host::ISharedValues> RuntimeParams() {
  rtl::ComPtr<host::ISharedValues> params;
  common::GetISysParamIntf()->GetSharedValues(params);
  return params;
}

bool MenuEnabled(const char* code) { return common::GetISyspzxxIntf()->IsFunctionEnabled(code); }

// Whether the function's conditions hold for the tax offices of the registrations.
bool AllowedFor(const char* code, const nlohmann::json& registrations) {
  nlohmann::json offices;
  common::GetIDictionaryService()->ToRegistrationList(registrations, offices);
  return common::GetISyspzxxIntf()->IsFunctionInSwjg(code, offices);
}

bool AllowedForValidRegistrations(const char* code) {
  nlohmann::json registrations;
  common::GetICompanyService()->GetRegistrationList("Y", registrations);
  return AllowedFor(code, registrations);
}

// The arrears query is offered when any of the three registration lists allows it.
bool ArrearsAllowed() {
  // The lists are fetched one at a time and the first that allows the function ends the search, so
  // the later ones are often not requested.
  auto company = common::GetICompanyService();
  nlohmann::json registrations;
  company->GetRegistrationList("Y", registrations);
  if (AllowedFor("NONFUNCTION003", registrations)) return true;
  company->GetRegistrationListAll("Y", registrations);
  if (AllowedFor("NONFUNCTION003", registrations)) return true;
  company->GetOtherRegistrationList(registrations);
  return AllowedFor("NONFUNCTION003", registrations);
}

std::unique_ptr<vcl::TPngImage> LoadImageIfPresent(const std::string& folder, const char* name) {
  const std::string file = win::ResolvePath(folder + name);
  // A missing picture is no error: the null pointer makes pnlMainPaint draw the progress ring
  // instead.
  if (!win::FileExists(file)) return nullptr;
  auto image = std::make_unique<vcl::TPngImage>();
  image->LoadFromFile(file);
  return image;
}

// A filled sector of the disk from 270 degrees (top) clockwise over `degrees`.
void PaintSector(vcl::TCanvas& canvas, const vcl::TRect& disk, double degrees) {
  if (degrees <= 0) return;
  const double cx = (disk.Left + disk.Right) / 2.0;
  const double cy = (disk.Top + disk.Bottom) / 2.0;
  const double radius = (disk.Right - disk.Left) / 2.0;
  // The polygon starts at the centre and then follows the arc, which gives a closed slice.
  std::vector<vcl::TPoint> points{{static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))}};
  // About one point for 6 degrees: 90 degrees give 15 segments, a full circle 60. At least two
  // keep a very small slice a proper polygon.
  const int segments = std::max(2, static_cast<int>(degrees / 6));
  for (int i = 0; i <= segments; ++i) {
    // Canvas y grows downwards, so -90 degrees is the top and growing angles run clockwise.
    const double angle = (-90.0 + degrees * i / segments) * M_PI / 180.0;
    points.push_back({static_cast<int>(std::lround(cx + radius * std::cos(angle))),
                      static_cast<int>(std::lround(cy + radius * std::sin(angle)))});
  }
  canvas.Polygon(points);
}

}  // namespace

TFrmSysInit::TFrmSysInit(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSysInit(*this);
}

// Defined here, where png_image.h is included, so the pictures held by success_ and fail_ are
// destroyed with their type complete.
TFrmSysInit::~TFrmSysInit() = default;

const vcl::TComponentClass& TFrmSysInit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSysInit>("TFrmSysInit", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSysInit::LoadLayout() { LoadPellidorLayout(*this); }

void TFrmSysInit::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  auto platform = common::GetIPlatformManager();
  std::string appCode;
  platform->GetAppCode(appCode);
  std::string folder;
  platform->GetSubAppFolder(appCode, folder);
  success_ = LoadImageIfPresent(folder + "Images\\", "success.png");
  fail_ = LoadImageIfPresent(folder + "Images\\", "fail.png");
  overall_ = 0;
  resultText_.clear();
}

void TFrmSysInit::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  rtl::ComPtr<host::ISharedValues> params = RuntimeParams();
  // The home page's window handle is stored as a number; 0 stands for no home page.
  const int32_t homePage = params != nullptr ? params->GetInt("homepage_handle", 0) : 0;
  // SendMessage returns after the receiver has handled the message, so the home page knows before
  // Prepare begins.
  win::SendMessage(static_cast<win::HWND>(homePage), kHomePageBusyMessage, 0, 0);
  Prepare();
}

void TFrmSysInit::Hide(int index) {
  // Weight 0 is the mark the other methods go by: such a step gets no label, is neither run nor
  // polled, and has no disk. The form gives up the height of its row.
  steps_[index].weight = 0;
  SetHeight(Height() - kHiddenStepHeight);
}

void TFrmSysInit::Prepare() {
  djxh_ = common::GetIKjywrInfo()->GetDjxh();
  auto sysParams = common::GetISysParamIntf();
  sysParams->SetCompany(djxh_);
  std::string clientId;
  sysParams->GetValue("khdId", clientId);
  if (clientId.empty()) {
    common::GetIBaseFuncs()->NewUniqueId(clientId);
    // Stored back so that PrepareServices can read the same id and pass it on.
    sysParams->SetValue("khdId", clientId);
  }
  common::GetISyspzxxIntf()->FilterFunctionsByJfrlx();
  common::GetICompanyService()->PrepareCompany();

  // The table must be filled before the Hide calls below, which index into it.
  steps_.assign(kStepCount, TUpdateItem{});
  for (int i = 0; i < kStepCount; ++i) steps_[i].index = i;
  const std::string kinds = common::GetIKjywrInfo()->GetJfrlx();
  // Without kind '3' the weight of step 2 is rebuilt from the other kinds: "4" gives 1 and "4C"
  // gives 2. With '3' it keeps its default and the others add to it.
  if (!HasKind(kinds, '3')) {
    steps_[2].weight = 0;
    Hide(3);
    Hide(4);
  }
  if (HasKind(kinds, '4')) ++steps_[2].weight;
  if (HasKind(kinds, 'C')) ++steps_[2].weight;
  if (!MenuEnabled("NONFUNCTION002")) Hide(5);
  if (!MenuEnabled("NONFUNCTION003")) Hide(6);
  if (!MenuEnabled("M7300-01-12-06-00")) Hide(7);

  totalWeight_ = 0;
  int shown = 0;
  for (TUpdateItem& step : steps_) {
    totalWeight_ += step.weight;
    if (step.weight <= 0) continue;
    // Rows close up over hidden steps. The fourth visible step stands at 3 * 38 + 25 = 139
    // whatever its index, and since shown has then been raised to 4, its caption starts with "4.".
    step.top = shown++ * kStepPitch + kFirstStepTop;
    step.label = vcl::Create<vcl::TLabel>(pnlMain);
    step.label->SetParent(pnlMain);
    step.label->SetLeft(kLabelLeft);
    step.label->SetTop(step.top);
    step.label->SetTransparent(true);
    step.label->Font().SetName("微软雅黑");
    step.label->Font().SetSize(10);
    step.label->Font().SetColor(kLabelColour);
    step.label->SetCaption(std::to_string(shown) + "." + kStepLabels[step.index]);
  }
  // The work starts from the timer and not here, so the show handler can return and the window can
  // appear first.
  tmrExec->SetEnabled(true);
}

void TFrmSysInit::tmrExecTimer(vcl::TObject*) {
  // Switched off first because Execute processes messages while it runs; another tick would start
  // it a second time inside the first.
  tmrExec->SetEnabled(false);
  Execute();
}

void TFrmSysInit::QueryReceptionStatus() {
  rtl::ComPtr<host::ISharedValues> params = RuntimeParams();
  // Cleared before the checks, so a disabled menu or a failed query leaves no number from an
  // earlier run.
  params->SetString("DWZGCBJFXXJSQKCX_YBLSH", "");
  if (!MenuEnabled("M7300-01-06-17-00")) return;
  const rtl::TDateTime today = rtl::Now();
  nlohmann::ordered_json query;
  // From the first day of last month until today: on 2024-03-15 the range is 2024-02-01 to
  // 2024-03-15.
  query["cssjq"] = rtl::FormatDateTime("yyyy-mm-dd", rtl::StartOfTheMonth(rtl::IncMonth(today, -1)));
  query["cssjz"] = rtl::FormatDateTime("yyyy-mm-dd", today);
  query["clzt"] = "20";
  std::string answer;
  if (!common::GetIEmployeeService()->QueryReceptionStatus(query.dump(), answer)) return;
  // An unreadable answer, or one whose "yblsh" is not a string, leaves the value empty and does
  // not stop the update.
  const nlohmann::json parsed = rtl::ParseJsonOrDiscarded(answer);
  if (parsed.is_object() && parsed.contains("yblsh") && parsed["yblsh"].is_string()) {
    params->SetString("DWZGCBJFXXJSQKCX_YBLSH", parsed["yblsh"].get<std::string>());
  }
}

// Brings the services to the current company before any step asks them for data, which is why
// Execute calls it ahead of the steps.
void TFrmSysInit::PrepareServices() {
  auto employees = common::GetIEmployeeService();
  employees->ResetForCompany();
  employees->ResetForCompany2();
  common::GetIHdsbMgr()->ResetForCompany();
  if (MenuEnabled("M7300-01-12-01-00")) GetICfcbdjService()->Prepare(djxh_);
  Get_DwtfglServiceIntf()->ResetForCompany();
  common::GetICompanyService()->ResetForCompany();
  std::string clientId;
  common::GetISysParamIntf()->GetValue("khdId", clientId);
  common::GetIKjywrService()->SetClientId(clientId);
  common::GetIDictionaryService()->ResetForCompany();
}

void TFrmSysInit::SetLabelColour(int index, bool running) {
  // Steps of weight 0 have no label.
  if (steps_[index].label != nullptr) steps_[index].label->Font().SetColor(running ? kRunningColour : kLabelColour);
}

bool TFrmSysInit::FetchRegistrations() {
  auto company = common::GetICompanyService();
  // The service reports back during its call, and AddStepProgress then repaints and processes
  // messages, so the dialog stays alive.
  const host::RefreshCallback callback = [this](int32_t position) { AddStepProgress(position); };
  const std::string kinds = common::GetIKjywrInfo()->GetJfrlx();
  bool result = true;
  bool keep = true;
  std::string okKinds;
  // The kinds are worked through in this fixed order, whatever their order in the text. One that
  // fails does not stop the rest.
  for (char kind : {'3', '4', 'C'}) {
    if (!HasKind(kinds, kind)) continue;
    bool lastOk = false;
    if (kind == '3') {
      lastOk = company->UpdateUnitRegistrations(0, 0, 100, callback);
    } else if (kind == '4') {
      lastOk = company->UpdateInsuredRegistrations(0, 100, callback);
    } else {
      lastOk = company->UpdatePtqyInsured(0, 100, callback);
    }
    result = result && lastOk;
    if (lastOk) {
      okKinds += (okKinds.empty() ? "" : ",") + std::string(1, kind);
    } else if (CompanyError().find("20001") == std::string::npos) {
      keep = false;
    }
    if (kind == '3') {
      std::string record;
      company->FetchUnitRecord(djxh_, record, 0, callback, 100);
    }
  }
  // Applies when some kinds succeeded and the failed ones all reported "20001". With '3' fine and
  // '4' failing that way, okKinds is "3" and the message names that kind alone. RecordStepFailure
  // later picks the text up through CompanyError.
  if (!result && keep && !okKinds.empty()) {
    std::string names;
    common::GetIKjywrService()->getJfrlxmc(okKinds, names);
    company->SetLastError("当前仅存在" + names + "的有效登记");
  }
  return result;
}

void TFrmSysInit::RunStep(int index) {
  TUpdateItem& step = steps_[index];
  // AddStepProgress credits its amounts to current_, so this must be set before a callback can
  // arrive.
  current_ = index;
  SetLabelColour(index, true);
  bool ok = true;
  if (index == 0) {
    std::string error;
    // Neither a result nor the error text is used, so step 0 ends as done whatever the service
    // reports.
    GetITzggService()->updateData(djxh_, error);
    step.percent = 100;
  } else if (index == 1) {
    // A result of -1 means failure. The callback adds to percent along the way, and the line after
    // the call replaces that sum with a full step.
    ok = common::GetIDictionaryService()->UpdateRuleFiles(djxh_, nullptr, 100, 0, [this](int32_t position) {
      AddStepProgress(position);
    }) != -1;
    step.percent = 100;
  } else {
    ok = FetchRegistrations();
    std::string text;
    common::GetICompanyService()->GetUnitText(djxh_, text);
    if (!text.empty()) common::GetIKjywrInfo()->SetRegistrationText(text);
    // A step counts 100 for each unit of weight, so weight 2 ends at 200 and fills its share of
    // totalWeight_.
    step.percent = step.weight * 100.0;
  }
  if (ok) {
    step.state = kStepDone;
  } else {
    RecordStepFailure(index);
  }
  SetLabelColour(index, false);
  // Adds nothing, but recomputes the total and repaints with the new state.
  AddStepProgress(0);
}

// Asked when the step is about to start, after step 2 has updated the registrations these checks
// depend on. The menu switches were already applied in Prepare.
bool TFrmSysInit::StepAllowed(int index) {
  if (index == 5) return AllowedForValidRegistrations("NONFUNCTION002");
  if (index == 6) return ArrearsAllowed();
  if (index == 7) return AllowedForValidRegistrations("M7300-01-12-06-00");
  return true;
}

void TFrmSysInit::StartAsyncStep(int index) {
  TUpdateItem& step = steps_[index];
  SetLabelColour(index, true);
  step.state = kStepRunning;
  if (!StepAllowed(index)) {
    // With weight 0 PollRunning and pnlMainPaint pass over the step although its state says
    // running.
    step.weight = 0;
    return;
  }
  bool started = false;
  // Each service fills step.token, which Poll later hands back to ask for this particular request.
  switch (index) {
    case 3: started = common::GetICompanyService()->StartCollectionModes(step.token); break;
    case 4: started = common::GetICompanyService()->StartUnitFlags(nullptr, step.token); break;
    case 5: started = common::GetIHdsbMgr()->StartAssessedTotals(step.token, nullptr); break;
    case 6: started = common::GetIPaymentMgr()->StartArrearsQuery(step.token); break;
    default: {
      const rtl::TDateTime today = rtl::Now();
      // Step 7 covers last month and this month: in March 2024 "2024-02" and "2024-03".
      started = common::GetIHdsbMgr()->StartDeductionList(rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(today, -1)),
                                                          rtl::FormatDateTime("yyyy-mm", today), step.token);
    }
  }
  if (!started) {
    SetLabelColour(index, false);
    // A step that did not start counts as complete for the bar, and its failed state keeps
    // PollRunning from asking for it.
    step.percent = step.weight * 100.0;
    RecordStepFailure(index);
  }
}

int TFrmSysInit::Poll(int index) {
  const std::string& token = steps_[index].token;
  switch (index) {
    case 3: return common::GetICompanyService()->PollCollectionModes(token);
    case 4: return common::GetICompanyService()->PollUnitFlags(token, 0);
    case 5: return common::GetIHdsbMgr()->PollAssessedTotals(token, -1, 0);
    case 6: return common::GetIPaymentMgr()->PollArrearsQuery(token);
    default: return common::GetIHdsbMgr()->PollDeductionList(token);
  }
}

// In the last pass a step still without an answer has failed, whatever it answered.
void TFrmSysInit::PollRunning(bool lastPass, bool& anyRunning) {
  for (int index = 3; index < kStepCount; ++index) {
    TUpdateItem& step = steps_[index];
    if (step.weight <= 0 || step.state != kStepRunning) continue;
    // Set even if the step finishes in this pass, so Execute makes one more pass to find that
    // nothing is running.
    anyRunning = true;
    current_ = index;
    // The services give no percentage here, so each pass adds a fixed amount: 80 passes make 100.
    // The value is replaced when the step ends.
    step.percent += 1.25;
    const int answer = Poll(index);
    // 0 is success and -1 failure; other answers mean the step is still running, until the last
    // pass ends it as failed.
    if (answer == 0 || answer == -1 || lastPass) {
      SetLabelColour(index, false);
      step.percent = step.weight * 100.0;
      if (answer == 0) {
        step.state = kStepDone;
      } else {
        RecordStepFailure(index);
      }
    }
    AddStepProgress(0);
  }
}

void TFrmSysInit::Execute() {
  QueryReceptionStatus();
  PrepareServices();
  // Weights are tested at the moment of running, so steps hidden in Prepare are skipped.
  for (int index = 0; index < 3; ++index) {
    if (steps_[index].weight > 0) RunStep(index);
  }
  for (int index = 3; index < kStepCount; ++index) {
    if (steps_[index].weight > 0) StartAsyncStep(index);
  }
  // Bounds the wait: the pass numbered kMaxPolls settles each step still running, so none is left
  // open when the loop ends.
  for (int pass = 1; pass <= kMaxPolls; ++pass) {
    bool anyRunning = false;
    PollRunning(pass == kMaxPolls, anyRunning);
    if (!anyRunning) break;
    pollPasses_ = pass;
    // The pause follows only a pass that found a running step; with no asynchronous step the loop
    // ends at once.
    common::TCommonUtils::Delay(kPollIntervalMs);
  }
  rtl::ComPtr<host::IAnnualWageState> wages;
  common::GetInjfgzIntf()->GetAnnualWageState(wages);
  if (wages != nullptr) wages->Refresh();
  // Set directly, so the display ends at 100% even if the steps' sum falls short. Recompute leaves
  // a value of 100 alone.
  overall_ = 100;
  Recompute();
  common::TCommonUtils::Delay(kClosingWaitMs);
  CloseWhenDone();
}

void TFrmSysInit::CloseWhenDone() {
  // A modal form ends through its modal result, which lets ShowModal return; otherwise it is
  // closed directly.
  if (ShownModal()) {
    SetModalResult(vcl::mrOk);
  } else {
    Close();
  }
}

void TFrmSysInit::RecordStepFailure(int index) {
  steps_[index].state = kStepFailed;
  // Step 0 has no failure text, and going on would append an empty line to the result.
  if (index == 0) return;
  resultText_ += (resultText_.empty() ? "" : "\r\n") + FailureText(index);
}

void TFrmSysInit::AddStepProgress(double percent) {
  // Before the first step current_ may not name an entry, and then only the display is refreshed.
  if (current_ >= 0 && current_ < static_cast<int>(steps_.size())) {
    // The clamp limits each single amount, not the sum, so a step of weight 2 can grow past 100.
    steps_[current_].percent += std::clamp(percent, 0.0, 100.0);
  }
  Recompute();
  pnlMain->Repaint();
  // The steps run on the thread that draws the window; without this it would not react until they
  // were finished.
  vcl::Application->ProcessMessages();
}

void TFrmSysInit::Recompute() {
  if (overall_ < 100) {
    double sum = 0;
    for (const TUpdateItem& step : steps_) sum += step.percent;
    // With a total weight of 8 and percentages adding up to 400 the result is 50. A total of 0
    // gives 0 instead of a division by zero.
    overall_ = totalWeight_ > 0 ? sum / totalWeight_ : 0;
  }
  lblpercent->SetCaption(std::to_string(static_cast<int>(std::lround(std::min(overall_, 100.0)))) + "%");
  pnlProgress->Repaint();
}

void TFrmSysInit::pnlMainPaint(vcl::TObject*) {
  vcl::TCanvas& canvas = *pnlMain->Canvas();
  for (const TUpdateItem& step : steps_) {
    if (step.weight <= 0 || step.label == nullptr) continue;
    // Centres the 20-pixel disk on the label: a label 24 high puts it 2 pixels below the label's
    // top.
    const int top = step.top + (step.label->Height() - kDiskSize) / 2;
    const vcl::TRect disk{kDiskLeft, top, kDiskLeft + kDiskSize, top + kDiskSize};
    const vcl::TPngImage* image = step.state == kStepFailed ? fail_.get() : step.state == kStepDone ? success_.get() : nullptr;
    if (image != nullptr) {
      canvas.StretchDraw(disk, image->Image());
      continue;
    }
    canvas.Pen().SetColor(kTrackColour);
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(kTrackColour);
    canvas.Ellipse(disk);
    canvas.Pen().SetColor(kFilledColour);
    canvas.Brush().SetColor(kFilledColour);
    // 3.6 degrees for one percent, so 25 percent is a quarter turn. The clamp keeps steps of
    // greater weight within one turn.
    PaintSector(canvas, disk, std::clamp(step.percent, 0.0, 100.0) * 3.6);
    canvas.Pen().SetColor(vcl::clWhite);
    canvas.Brush().SetColor(vcl::clWhite);
    // A white disk one pixel smaller covers the middle, so track and sector remain visible only as
    // a thin ring. It has to be drawn last.
    canvas.Ellipse(disk.Left + 1, disk.Top + 1, disk.Right - 1, disk.Bottom - 1);
  }
}

void TFrmSysInit::pnlProgressPaint(vcl::TObject*) {
  vcl::TCanvas& canvas = *pnlProgress->Canvas();
  const vcl::TRect bar = pnlProgress->ClientRect();
  // Corner ellipses as large as the bar is high turn both ends into half circles.
  const int radius = bar.Bottom - bar.Top;
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Pen().SetColor(kTrackColour);
  canvas.Brush().SetColor(kTrackColour);
  canvas.RoundRect(bar.Left, bar.Top, bar.Right, bar.Bottom, radius, radius);
  const int filled = OverallBarFill(overall_, bar.Right - bar.Left);
  if (filled <= 0) return;
  canvas.Pen().SetColor(kFilledColour);
  canvas.Brush().SetColor(kFilledColour);
  canvas.RoundRect(bar.Left, bar.Top, bar.Left + filled, bar.Bottom, radius, radius);
}

int OverallBarFill(double value, int length) {
  if (value <= 0) return 0;
  // Maps 2 to 100 percent onto the whole length: with length 200, 51 percent gives 200 * 49 / 98 =
  // 100 pixels. Up to 2 percent the result is 0 and no filled part is drawn.
  const double filled = length * (std::min(value, 100.0) - 2) / 98.0;
  return filled > 0 ? static_cast<int>(filled) : 0;
}

void ShowSysInitForm(std::string& text) {
  std::unique_ptr<TFrmSysInit, vcl::Freer> form(vcl::Create<TFrmSysInit>(nullptr));
  form->ShowModal();
  // The text is copied while the form still exists; the smart pointer frees it on return. An empty
  // text means that no failure was recorded.
  text = form->ResultText();
}

}  // namespace pellidor

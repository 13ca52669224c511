/*
 * Drives the refund application page from creation to search. FormCreate derives the mode and area
 * flags, builds the grid and resets the filters. FormShow posts a message whose handling loads the
 * attachment configuration, then takes a handed-over status answer or asks for a fresh one and,
 * unless the hand-over failed, searches. Search turns the filters into query_, counts the matches
 * and opens page 1; the query button, a saved new application and the opening sequence all end
 * there. The later steps read mode_ and flags_, so creation must come first.
 */
#include "velquor/refund/refund_list/refund_list_view.h"

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmDwtfsqgl_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/select_sbjbjg_dwbh_dialog.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/refund_status_handover.h"
#include "velquor/refund/refund_status_refresh.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"
#include "win/path.h"

namespace velquor {

namespace {

// Runs during static initialisation and is kept only for that effect. All four menu codes map to
// the same class; FormCreate tells them apart through the function code in the parameters.
[[maybe_unused]] const bool refundListViewRegistered = [] {
  for (const char* code : kRefundMenuCodes) RegisterViewClass(&TfrmDwtfsqgl::StaticClass(), ViewId(code));
  return true;
}();

constexpr win::UINT kDeferredInitMessage = 0x8307;
constexpr uint32_t kDeferredInitWaitMs = 100;
constexpr char kAttachmentSwitch[] = "SBF00001072021011";

std::string Lower(const std::string& text) { return rtl::LowerCase(text); }

// A missing key, a value of another type and an empty array all give false. So does a config that
// is not an object, because find then returns end().
bool IsNonEmptyArray(const nlohmann::json& config, const char* key) {
  auto member = config.find(key);
  return member != config.end() && member->is_array() && !member->empty();
}

// The value related to the chosen entry of a filter box; "" for "请选择" or none.
std::string ChosenValue(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  // Index 0 is the "请选择" entry and -1 means no selection. The upper bound covers a related list
  // shorter than the visible one.
  if (index <= 0 || index >= box.RelateItems().Count()) return "";
  return box.RelateItems()[index];
}

}  // namespace

TfrmDwtfsqgl::TfrmDwtfsqgl(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmDwtfsqgl(*this);
}

const TViewClass& TfrmDwtfsqgl::StaticClass() {
  // Built on first call, because the registration above already asks for the class during static
  // initialisation, when a namespace-level object might not exist yet.
  static const auto cls = MakeViewClass<TfrmDwtfsqgl>("TfrmDwtfsqgl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmDwtfsqgl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  mode_ = RefundViewModeOf(RefundFunctionCode(Params()));
  common::GetIPlatformManager()->GetAreaCode(area_);
  flags_.area31 = area_ == "31";
  flags_.area22 = area_ == "22";
  btnNew->SetCaption(mode_.newCaption);
  if (mode_.newWidth > 0) btnNew->SetWidth(mode_.newWidth);
  lbl_tdffs->SetVisible(mode_.wayFilter);
  cbb_tdffs->SetVisible(mode_.wayFilter);
  pnlHead->SetHeight(mode_.headHeight);
  CreateGrid();
  // Without offsetting, the entry related to "2" is taken out of both lists at the same index.
  // ChosenValue pairs them by position, so deleting from one list alone would give every later
  // entry its neighbour's code. The related values are edited in a copy and set back.
  if (mode_.tflx == 3 && !GetIDwtfglDAOIntf()->IsOffsetEnabled()) {
    const int offset = cbb_tdffs->RelateItems().IndexOf("2");
    if (offset >= 0) {
      cbb_tdffs->Items().Delete(offset);
      rtl::StringList related;
      related.Assign(cbb_tdffs->RelateItems());
      related.Delete(offset);
      cbb_tdffs->SetRelateItems(related);
    }
  }
  // Comes after the way entries are settled, and gives the first search its default date range.
  btnResetClick(nullptr);
}

// Posted rather than called, so that FormShow returns at once and the loading starts when the
// message queue delivers the message to WndProc.
void TfrmDwtfsqgl::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kDeferredInitMessage, 0, 0); }

void TfrmDwtfsqgl::FormDestroy(vcl::TObject*) {
  try {
    // grid_ is still null when creation stopped before the grid was made. Failures are only
    // logged, so they cannot interrupt the closing of the view.
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kRefundWidthSection, RefundColumnTitles(area_));
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwtfsqgl.FormDestroy]") + e.what());
  }
}

void TfrmDwtfsqgl::WndProc(vcl::TMessage& message) {
  if (message.Msg == kDeferredInitMessage) {
    common::TCommonUtils::Delay(kDeferredInitWaitMs);
    DeferredInit();
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TfrmDwtfsqgl::DeferredInit() {
  common::TWaitHint hint("正在加载，请稍候");
  try {
    // The configuration comes first, so that the attachment flags are settled before the first
    // search loads rows.
    LoadAttachmentConfig();
    TakeHandOverOrRefresh();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwtfsqgl.DeferredInit]") + e.what());
  }
}

void TfrmDwtfsqgl::LoadAttachmentConfig() {
  std::string workflow;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_GZLTF", "", workflow);
  // Returning here or on a failed query leaves both attachment flags false, and
  // RefundRowOperations then offers no upload.
  if (workflow != "Y" || area_ == "32") {
    common::LogError("当前所有缴费人类型均为开启工作流退费，不查询附报资料上传配置信息");
    return;
  }
  nlohmann::json config;
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  if (!service->synFbzlpzxxCx(common::GetIKjywrInfo()->GetZgswjg(), config) || !config.is_object()) {
    common::LogError("查询附报资料配置信息失败，不允许上传附报资料");
    return;
  }
  // Kept even when the switch below is missing or off; only the two flags depend on the switch.
  caches_.attachmentConfig = config;
  auto list = config.find("xtcsList");
  if (list == config.end() || !list->is_array()) return;
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) continue;
    if (Lower(entry.value("csbm", std::string())) != Lower(kAttachmentSwitch) ||
        Lower(entry.value("mrz", std::string())) != "y") {
      continue;
    }
    // The first entry that matches the switch and has the value "y" in either case decides, and
    // the rest are not read. Each flag also needs a non-empty type list of its own.
    flags_.refundAttachments = IsNonEmptyArray(config, "glxxList_tf");
    flags_.offsetAttachments = IsNonEmptyArray(config, "glxxList_dj");
    return;
  }
}

void TfrmDwtfsqgl::TakeHandOverOrRefresh() {
  std::string folder;
  // GetSubAppDir of the host's platform manager.
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  std::string name;
  common::GetIBaseFuncs()->GetParamValue(Params(), "tfztcxFile", name);
  nlohmann::json answer;
  switch (TakeStatusHandOver(win::ResolvePath(win::IncludeTrailingPathDelimiter(folder) + "TEMP"), name, answer)) {
    case HandOverResult::kRead:
      // Stored before the search, which reads the applications from the same store.
      GetIDwtfglDAOIntf()->SaveStatusResult(answer);
      Search(false);
      return;
    case HandOverResult::kFailed:
      return;
    case HandOverResult::kAbsent:
      // The null sender makes the refresh silent: no splash, no question, no warning.
      btnUpdateTfztClick(nullptr);
      Search(false);
      return;
  }
}

void TfrmDwtfsqgl::btnNewClick(vcl::TObject*) {
  if (!FetchInitialisation() || !CheckInitList()) return;
  SelectedSbjbjgDwbhPair& chosen = SelectedSbjbjgDwbh();
  if (!SelectSbjbjgDwbh(mode_.jfrlxDm, chosen.sbjbjgDm, chosen.dwbh)) return;
  if (ShowNewDwtfsq(init_, mode_.jfrlxDm, mode_.tflx, caches_)) Search(false);
}

bool TfrmDwtfsqgl::FetchInitialisation() {
  // Null means not fetched yet. A failed call leaves init_ null, so the next click asks again; an
  // answer that is not an object is kept as {}, which counts as fetched and is then turned down by
  // CheckInitList.
  if (!init_.is_null()) return true;
  SetEnabled(false);
  common::TWaitHint hint("正在初始化，请稍候");
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  nlohmann::json init;
  const bool fetched = service->synTfbyxxCx(common::GetIKjywrInfo()->GetDjxh(), init, nullptr, 100);
  hint.Hide();
  SetEnabled(true);
  if (!fetched) {
    common::GetIUIService()->ShowWarning("初始化失败：" + service->GetErrorMsg(), 0);
    return false;
  }
  init_ = init.is_object() ? std::move(init) : nlohmann::json::object();
  return true;
}

bool TfrmDwtfsqgl::CheckInitList() {
  if (!IsNonEmptyArray(init_, "pzzlList")) {
    common::GetIUIService()->ShowWarning("系统未配置票证种类，无法办理退费", 0);
    return false;
  }
  if (!IsNonEmptyArray(init_, "tfyyList")) {
    common::GetIUIService()->ShowWarning("系统未配置退费原因，无法办理退费", 0);
    return false;
  }
  return true;
}

void TfrmDwtfsqgl::btnQueryClick(vcl::TObject* sender) { Search(sender != nullptr); }

void TfrmDwtfsqgl::btnUpdateTfztClick(vcl::TObject* sender) {
  RefreshRefundStatus({common::GetIKjywrInfo()->GetDjxh(), mode_.jfrlxDm, mode_.tflx}, sender != nullptr, this);
}

nlohmann::json TfrmDwtfsqgl::BuildQuery() {
  nlohmann::json query = {{"djxh", common::GetIKjywrInfo()->GetDjxh()}};
  if (!dtTfrqq->Text().empty()) query["sqrqq"] = dtTfrqq->Text();
  if (!dtTfrqz->Text().empty()) query["sqrqz"] = dtTfrqz->Text();
  if (std::string review = ChosenValue(*cbbHyzt); !review.empty()) query["hyzt"] = review;
  if (std::string refund = ChosenValue(*cbbTfzt); !refund.empty()) query["tfzt"] = refund;
  query["jfrlxDm"] = mode_.jfrlxDm;
  query["tflx"] = mode_.tflx;
  // The way box is hidden in modes without the filter, so its value is sent only when
  // mode_.wayFilter is set.
  if (std::string way = ChosenValue(*cbb_tdffs); mode_.wayFilter && !way.empty()) query["tdffDm"] = way;
  return query;
}

void TfrmDwtfsqgl::Search(bool byUser) {
  nlohmann::json query = BuildQuery();
  // The dates are compared as text, which matches calendar order only while both are year-first
  // with fixed widths. A rejected range leaves query_ and the shown rows untouched.
  if (query.value("sqrqq", std::string()) > query.value("sqrqz", std::string())) {
    common::GetIUIService()->ShowWarning("申请日期起不能大于申请日期止", 0);
    return;
  }
  query_ = std::move(query);
  // Passing btnQuery as a non-null sender turns on the splash and messages. The refresh runs
  // before the count so that the list shows the new states, and its outcome does not stop the
  // search.
  if (byUser) btnUpdateTfztClick(btnQuery);
  ClearGrid();
  rows_ = nlohmann::json::array();
  // A negative count is treated as no records.
  FRecordCount = std::max(0, GetIDwtfglDAOIntf()->CountApplications(query_));
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  // Page 0 stands for an empty list; GotoPage moves to page 1 only when there are records.
  FCurPage = 0;
  UpdatePageInfo();
  if (FRecordCount > 0) GotoPage(1);
}

void TfrmDwtfsqgl::btnResetClick(vcl::TObject*) {
  const double today = rtl::DateOf(rtl::Now());
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(today, year, month, day);
  // From the first day of last month to today: on 15 March 2024 the range is 1 February to 15
  // March 2024, and in January it starts on 1 December of the previous year. Going through day 1
  // avoids shortening a day such as the 31st.
  dtTfrqq->SetDate(rtl::IncMonth(rtl::EncodeDate(year, month, 1), -1));
  dtTfrqz->SetDate(today);
  for (controls::TNuvComboBox* box : {cbbHyzt, cbbTfzt, cbb_tdffs}) box->SetItemIndex(0);
}

void TfrmDwtfsqgl::lblExpandClick(vcl::TObject*) {
  // Tag 1 means expanded and any other value collapsed. pnlHeadPaint reads the same tag, so it
  // must change before the panel is repainted.
  const bool expand = lblExpand->Tag() != 1;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlHead->SetHeight(expand ? mode_.headHeight : kQueryHeaderCollapsedHeight);
  pnlHead->Invalidate();
}

void TfrmDwtfsqgl::pnlHeadPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlHead->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, lblExpand->Tag() == 1, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

}  // namespace velquor

/*
 * Runs one dialog in three modes over a list of attachment types: editing a choice, uploading it,
 * or viewing it. Run passes the data in through Open, shows the dialog and copies the choice back
 * after OK. On showing, the parameters are loaded first, then the hints and the file filter are
 * derived from them, and then the rows are built with that filter. The OK button collects the rows
 * into one JSON value, which edit mode keeps and upload mode sends before closing.
 */
#include "velquor/refund/fbzlsc_dialog.h"

#include <memory>

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmFbzlsc_bind.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/scroll_box.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "common/wait_hint.h"
#include "velquor/core/view_look.h"
#include "velquor/refund/attachment_rows.h"
#include "velquor/refund/frame_fbzl.h"
#include "velquor/refund/refund_accessors.h"

namespace velquor {

namespace {

// Heights of the top panel: with the area "31" hints, with the format hint alone, and with no
// format list at all.
constexpr int kLongTopBand = 84;
constexpr int kShortTopBand = 44;
constexpr int kBareTopBand = 20;

// A missing member gives 0, and so does a number stored as text, such as "12".
int32_t IntOf(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

bool Run(AttachmentMode mode, nlohmann::json& attachments, const nlohmann::json& config,
         const AttachmentUploadTarget& target) {
  // Freed also when the modal loop throws: a dialog left behind keeps its shadow's timer running.
  std::unique_ptr<TFrmFbzlsc, vcl::Freer> dialog(vcl::Create<TFrmFbzlsc>(nullptr));
  dialog->Open(mode, attachments, config, target);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  // The caller's attachments change only after OK in edit or upload mode; a cancel or a view
  // leaves them as they were.
  if (ok && mode != AttachmentMode::kView) attachments = dialog->Attachments();
  return ok;
}

}  // namespace

TFrmFbzlsc::TFrmFbzlsc(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmFbzlsc(*this);
}

const vcl::TComponentClass& TFrmFbzlsc::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmFbzlsc>("TFrmFbzlsc", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmFbzlsc::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmFbzlsc::Open(AttachmentMode mode, nlohmann::json attachments, nlohmann::json config,
                      AttachmentUploadTarget target) {
  // Only stores the values; FormShow reads them, so this has to run before ShowModal.
  mode_ = mode;
  attachments_ = std::move(attachments);
  config_ = std::move(config);
  target_ = std::move(target);
}

void TFrmFbzlsc::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  area31_ = area == "31";
  // The title label moves and maximises the dialog like the title bar it covers.
  lblSysTitle->OnMouseDown = [this](vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x,
                                    int y) { pnl_TitileMouseDown(sender, button, shift, x, y); };
  lblSysTitle->OnDblClick = [this](vcl::TObject* sender) { pnl_TitileDblClick(sender); };
  limit_ = AttachmentSizeLimit();
}

void TFrmFbzlsc::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  common::TWaitHint hint("正在加载，请稍候");
  // The object test comes first because value() throws on JSON that is not an object, null
  // included.
  params_ = LoadAttachmentParams(config_.is_object() ? config_.value("xtcsList", nlohmann::json()) : nlohmann::json());
  const bool viewing = mode_ == AttachmentMode::kView;
  btnClose->SetVisible(viewing);
  btnOk->SetVisible(!viewing);
  btnCancel->SetVisible(!viewing);
  if (viewing) {
    SetCaption("附报资料查看");
    lblSysTitle->SetCaption("附报资料查看");
  }
  // Must run before BuildRows, which hands the filter_ set here to the rows.
  ShowHints();
  BuildRows();
  // Called directly to centre the buttons for the first showing; the sender is not used.
  pnl_BottomResize(nullptr);
}

void TFrmFbzlsc::ShowHints() {
  pnlHint->SetVisible(area31_);
  lblHintTitle->SetVisible(area31_);
  lblHint2->SetVisible(area31_);
  // In area "31" the format hint stands to the right of pnlHint; elsewhere that panel is hidden
  // and the hint moves into its place.
  lblFormatHint->SetLeft(area31_ ? pnlHint->Width() + 6 : pnlHint->Left() + 16);
  lblFormatHint->SetTop(area31_ ? 4 : 13);
  int band = area31_ ? kLongTopBand : kShortTopBand;
  // Without format types this height replaces the one chosen by area.
  if (params_.types.empty()) {
    lblFormatHint->SetCaption("");
    band = kBareTopBand;
  } else {
    lblFormatHint->SetCaption(area31_ ? rtl::Format("1、文件支持格式：%s；", {params_.typesText})
                                      : rtl::Format("文件支持格式：%s", {params_.typesText}));
  }
  pnlTop->SetHeight(band);
  filter_ = AttachmentFilter(params_);
}

void TFrmFbzlsc::BuildRows() {
  // An existing choice takes precedence over the configuration, so files picked earlier show up
  // again when the dialog is reopened. If neither is an object, no rows are built.
  const nlohmann::json& source = attachments_.is_object() ? attachments_ : config_;
  const nlohmann::json types = source.is_object() ? source.value("glxxList", nlohmann::json::array()) : nlohmann::json();
  // Hidden while the rows are added, so that the box appears once, in its finished state.
  sbRows->SetVisible(false);
  int top = 0;
  int number = 0;
  // A glxxList that is not an array is treated as an empty one.
  for (const auto& type : types.is_array() ? types : nlohmann::json::array()) {
    auto* row = vcl::Create<TFrameFbzl>(this);
    // Rows share the dialog as owner, and component names must be unique within one owner.
    row->SetName("fbzl_" + AttachmentUniqueName());
    row->SetParent(sbRows);
    // Top-aligned controls stack by their Top, so the running height is set before the alignment
    // to keep the rows in list order.
    row->SetTop(top);
    row->SetAlign(vcl::alTop);
    top += row->Height();
    // Raised before use, so the rows are numbered 1, 2, 3 and so on.
    row->Init(type, ++number, mode_ == AttachmentMode::kView);
    row->fileFilter = filter_;
    // The callback refers to the dialog, which owns the row, and lets a row check a new file
    // against the files of all rows.
    row->CheckTotalSize = [this](int64_t size) { return CheckTotalSize(size); };
    rows_.push_back(row);
  }
  // The header is a row frame too but is kept out of rows_, so it takes no part in the size check
  // or in collecting the files.
  header_ = vcl::Create<TFrameFbzl>(this);
  header_->SetName("fbzl_header");
  header_->SetParent(sbRows);
  header_->SetTop(0);
  header_->SetAlign(vcl::alTop);
  header_->Init(nullptr, 0, true);
  // Passes a changed name column width on to the rows, so that the columns stay in line with the
  // header.
  header_->OnNameWidth = [this](int width) { SyncNameWidth(width); };
  sbRows->SetVisible(true);
}

std::string TFrmFbzlsc::CheckTotalSize(int64_t size) const {
  std::vector<AttachmentRow> rows;
  // Read afresh for every check, so files added or removed since the last one are counted
  // correctly.
  for (const TFrameFbzl* row : rows_) rows.push_back(row->Row());
  return CheckAttachmentTotal(rows, size, limit_);
}

void TFrmFbzlsc::SyncNameWidth(int width) {
  for (TFrameFbzl* row : rows_) row->SetNameWidth(width);
}

void TFrmFbzlsc::btnOkClick(vcl::TObject*) {
  std::vector<AttachmentRow> rows;
  for (const TFrameFbzl* row : rows_) rows.push_back(row->Row());
  const nlohmann::json xtcs = config_.is_object() ? config_.value("xtcsList", nlohmann::json()) : nlohmann::json();
  nlohmann::json chosen = CollectAttachments(rows, xtcs);
  // Nothing is sent in edit mode. An empty choice is accepted here: attachments_ becomes null, the
  // message is skipped and the dialog still closes with OK.
  if (mode_ == AttachmentMode::kEdit) {
    attachments_ = std::move(chosen);
    if (!attachments_.is_null()) common::GetIUIService()->ShowInfo("附报资料保存成功，退费申请成功后系统上传附报资料", 0);
    SetModalResult(vcl::mrOk);
    return;
  }
  // Upload mode, by contrast, needs at least something to send and stays open without it.
  if (chosen.is_null()) {
    common::Warn("请添加待上传的附报资料");
    return;
  }
  if (!common::GetIUIService()->AskYesNo("是否确定上传附报资料?", 0)) return;
  std::string error;
  bool uploaded = false;
  {
    // The inner scope ends the hint before a result message appears.
    common::TWaitHint hint("上传附报资料");
    uploaded = UploadAttachments(target_, chosen, error);
  }
  // The dialog stays open with its rows untouched, so the same files can be sent again;
  // attachments_ still holds the old value.
  if (!uploaded) {
    common::Warn(error.empty() ? "上传附报资料失败，请到【单位退费申请管理】重新上传"
                           : "上传附报资料失败：" + error + "，请到【单位退费申请管理】重新上传");
    return;
  }
  // Replaced after the upload has succeeded, so that Run hands back what was really sent.
  attachments_ = std::move(chosen);
  common::GetIUIService()->ShowInfo("上传附报资料成功", 0);
  SetModalResult(vcl::mrOk);
}

void TFrmFbzlsc::btnCancelClick(vcl::TObject*) {
  // The question appears only when there were no attachments to begin with. With an earlier
  // choice, cancelling closes at once and that choice is kept.
  if (!attachments_.is_null() ||
      common::GetIUIService()->AskYesNo("是否确定取消，取消后系统不上传附报资料？", 0)) {
    SetModalResult(vcl::mrCancel);
  }
}

// Closes with OK, but Run copies nothing back in view mode.
void TFrmFbzlsc::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TFrmFbzlsc::pnl_BottomResize(vcl::TObject*) {
  const int width = pnl_Bottom->Width();
  // The two buttons are centred as one block. With a panel of 400, buttons of 80 and a gap of 20
  // the block is 180 wide, so OK starts at 110 and Cancel at 210.
  const int pair = btnOk->Width() + kHouseButtonGap + btnCancel->Width();
  btnOk->SetLeft((width - pair) / 2);
  btnCancel->SetLeft(btnOk->Left() + btnOk->Width() + kHouseButtonGap);
  btnClose->SetLeft((width - btnClose->Width()) / 2);
}

bool EditFbzl(nlohmann::json& attachments, const nlohmann::json& config) {
  // The empty target is enough, since edit mode does not upload.
  return Run(AttachmentMode::kEdit, attachments, config, {});
}

bool UploadFbzl(nlohmann::json& attachments, const nlohmann::json& application) {
  const AttachmentUploadTarget target{.id = IntOf(application, "id"),
                                      .lcslid = rtl::JsonMemberText(application, "lcslid"),
                                      .tdsfuuid = rtl::JsonMemberText(application, "tdsfuuid"),
                                      .jfrlxDm = rtl::JsonMemberText(application, "jfrlxDm"),
                                      .yzpzzlDm = rtl::JsonMemberText(application, "yzpzzlDm"),
                                      .tflx = IntOf(application, "tflx")};
  // The attachments also serve as the configuration, so the types and the xtcsList parameters both
  // come from them.
  return Run(AttachmentMode::kUpload, attachments, attachments, target);
}

void ViewFbzl(const nlohmann::json& attachments, const nlohmann::json& config) {
  // Run takes a reference it may write to, so it gets a copy of the caller's constant value.
  nlohmann::json shown = attachments;
  Run(AttachmentMode::kView, shown, config, {});
}

}  // namespace velquor

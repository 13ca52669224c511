/*
 * Runs the new-application dialog from its arguments to its result. ShowNewDwtfsq moves the
 * caller's caches in, shows the dialog modally and moves them back out. FormShow picks the page
 * and grid by mode_ and posts a message, on which WndProc starts the first queries. The Next
 * button then turns the user's choice into applications_ and, if that worked, goes on to
 * ProceedToSubmission.
 */
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNewDwtfsq_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/page_control.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

constexpr win::UINT kWayStartMessage = 0x8307;

void ShowTitle(TfrmNewDwtfsq& dialog, const std::string& title) {
  dialog.SetCaption(title);
  dialog.lblSysTitle->SetCaption(title);
}

}  // namespace

// One pair serves the whole process and is returned by reference, so the code that sets it and the
// code that reads it share the same object. Both strings are empty until they are set, which has
// to happen before a query uses them.
SelectedSbjbjgDwbhPair& SelectedSbjbjgDwbh() {
  static SelectedSbjbjgDwbhPair pair;
  return pair;
}

TfrmNewDwtfsq::TfrmNewDwtfsq(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNewDwtfsq(*this);
}

const vcl::TComponentClass& TfrmNewDwtfsq::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNewDwtfsq>("TfrmNewDwtfsq", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNewDwtfsq::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNewDwtfsq::SetArguments(nlohmann::json init, std::string jfrlxDm, int32_t mode, RefundCaches caches) {
  // Anything but an object is replaced by an empty one, because later calls to init_.value() would
  // throw on null or an array.
  init_ = init.is_object() ? std::move(init) : nlohmann::json::object();
  jfrlxDm_ = std::move(jfrlxDm);
  mode_ = mode;
  caches_ = std::move(caches);
}

void TfrmNewDwtfsq::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  std::string workflow;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_GZLTF", "", workflow);
  // The comparison ignores case, so "y" also switches the workflow on; an empty answer leaves it
  // off.
  workflow_ = rtl::SameText(workflow, "Y");
  common::GetIPlatformManager()->GetAreaCode(area_);
  result_ = false;
  SetUpReceiptPage();
}

void TfrmNewDwtfsq::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // The receipt way keeps the captions of the layout; the other two branches set their own. A mode
  // that is neither receipt nor employee lands on the offset page.
  if (mode_ == static_cast<int32_t>(NewRefundMode::kByReceipt)) {
    CreateGrid(pnlSptfGrid);
    pgcTfsq->SetActivePage(tsSptf);
  } else if (mode_ == static_cast<int32_t>(NewRefundMode::kByEmployee)) {
    CreateGrid(pnlZgmxtfGrid);
    lblSection->SetCaption("职工退（抵）费信息");
    ShowTitle(*this, "新增退（抵）费申请");
    pgcTfsq->SetActivePage(tsZgmxtf);
  } else {
    CreateGrid(pnlDztGrid);
    ShowTitle(*this, "新增抵缴转退费申请");
    lblSection->SetCaption("抵缴信息");
    pgcTfsq->SetActivePage(tsDzt);
  }
  // Posted, not sent: a sent message would run the queries inside FormShow, before the dialog has
  // finished showing.
  win::PostMessage(Handle(), kWayStartMessage, 0, 0);
}

void TfrmNewDwtfsq::WndProc(vcl::TMessage& message) {
  // The employee and offset ways start their queries here, once the dialog is visible.
  if (message.Msg == kWayStartMessage) {
    if (mode_ == static_cast<int32_t>(NewRefundMode::kByEmployee)) InitEmployeePage();
    if (mode_ == static_cast<int32_t>(NewRefundMode::kOffsetToRefund)) btn_dzt_searchClick(nullptr);
    return;
  }
  dialogs::Tfrm_CustomedDlg::WndProc(message);
}

void TfrmNewDwtfsq::FormDestroy(vcl::TObject* sender) {
  try {
    // grid_ is null if the dialog was never shown. A failure to save the widths is logged and
    // swallowed so that the inherited FormDestroy still runs.
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, NewRefundGridSection(mode_), NewRefundGridTitles(mode_));
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmNewDwtfsq.FormDestroy]") + e.what());
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

std::string TfrmNewDwtfsq::GetWayCode() const {
  if (mode_ == static_cast<int32_t>(NewRefundMode::kByReceipt)) return "1";
  if (mode_ == static_cast<int32_t>(NewRefundMode::kByEmployee)) {
    const int index = cbbDtffs_zgmx->ItemIndex();
    // RelateItems holds the codes in the same order as the visible entries, so the selected index
    // finds the code. With nothing selected the result is empty, and callers comparing it with "1"
    // treat that as not a refund.
    return index >= 0 && index < cbbDtffs_zgmx->RelateItems().Count() ? cbbDtffs_zgmx->RelateItems()[index] : "";
  }
  return "9";
}

void TfrmNewDwtfsq::btnNextClick(vcl::TObject*) {
  // Disabling the dialog keeps a second click from starting another collection while this one
  // runs. Both the normal and the exception path enable it again.
  SetEnabled(false);
  try {
    common::TWaitHint hint("正在处理");
    const bool collected = CollectApplications(hint);
    // Hidden before the submission step so that the hint does not lie over what that step shows.
    hint.Hide();
    if (collected) ProceedToSubmission();
  } catch (...) {
    SetEnabled(true);
    throw;
  }
  SetEnabled(true);
}

bool TfrmNewDwtfsq::CollectApplications(common::TWaitHint& hint) {
  if (mode_ == static_cast<int32_t>(NewRefundMode::kByReceipt)) return CollectReceiptApplications(hint);
  if (mode_ == static_cast<int32_t>(NewRefundMode::kByEmployee)) return CollectEmployeeApplications(hint);
  if (mode_ == static_cast<int32_t>(NewRefundMode::kOffsetToRefund)) return CollectOffsetApplication(hint);
  // A mode outside the three has no collector, so applications set beforehand through
  // SetApplications are used if there are any.
  return applications_.is_array() && !applications_.empty();
}

void TfrmNewDwtfsq::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowNewDwtfsq(const nlohmann::json& init, const std::string& jfrlxDm, int32_t mode, RefundCaches& caches) {
  auto* dialog = vcl::Create<TfrmNewDwtfsq>(nullptr);
  dialog->SetArguments(init, jfrlxDm, mode, std::move(caches));
  try {
    dialog->ShowModal();
  } catch (...) {
    // The caches were moved into the dialog, so they must be taken back before Free on this path
    // too; otherwise the caller would lose what had already been fetched.
    caches = dialog->TakeCaches();
    dialog->Free();
    throw;
  }
  caches = dialog->TakeCaches();
  // Read before Free. The answer is result_, not the modal result.
  const bool result = dialog->Result();
  dialog->Free();
  return result;
}

}  // namespace velquor

/*
 * Drives the staged list both first-month views show. PrepareForm sets up the controls and a
 * one-shot timer, the timer calls the view's Start, and each query then goes through
 * LoadStagedPage, which rebuilds condition_, counts with it and opens page 1. The view supplies
 * service, rows and picked person through the virtual methods, so PrepareForm must have created
 * groupTree_ before any query or reset.
 */
#include "velquor/wage/first_month/first_month_view_base.h"

#include <algorithm>

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FirstMonthViewBase_bind.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/wage/first_month/first_month_staging.h"
#include "velquor/wage/staged_page_query.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

TFirstMonthViewBase::TFirstMonthViewBase(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindFirstMonthViewBase(*this);
}

const TViewClass& TFirstMonthViewBase::StaticClass() {
  // Abstract: made only as one of the two views.
  static const TViewClass cls("TFirstMonthViewBase", &Tfrm_PageViewBase::StaticClass(), nullptr);
  return cls;
}

void TFirstMonthViewBase::PrepareForm(int groupTop) {
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(pnlTop);
  groupTree_->SetBounds(edtXm->Left(), groupTop, 200, groupTree_->Height());
  // Each control is placed from the right edge of the one before, so these three steps must keep
  // their order.
  shp1->SetLeft(btnDelete->Left() + btnDelete->Width() + 10);
  lblExpand->SetLeft(shp1->Left() + 32);
  pnlSbly->SetLeft(lblExpand->Left() + lblExpand->Width() + 30);
  pnlTop->SetHeight(kWageHeaderHeights.expanded);
  SetRowActionsEnabled(false);
  // The start waits for the message loop instead of running inside the form's preparation.
  tmrInit->SetInterval(100);
  tmrInit->SetEnabled(true);
}

void TFirstMonthViewBase::SetRowActionsEnabled(bool enabled) {
  btnSubmit->SetEnabled(enabled);
  btnDelete->SetEnabled(enabled);
}

void TFirstMonthViewBase::tmrInitTimer(vcl::TObject*) {
  // Turned off before Start, so a start that shows a dialog and lets messages run cannot be
  // entered a second time.
  tmrInit->SetEnabled(false);
  Start();
}

void TFirstMonthViewBase::LoadStagedPage() {
  NewStagedPageQuery(Kind(), condition_, FCurPage, FPageSize, PickedPersonId(), groupTree_->SelectedGroup());
  // The count uses the condition built just above. A negative count is taken as 0, so the caption
  // and the page count never see it.
  FRecordCount = std::max(0, CountStaged(condition_.Get()));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  GotoPage(1);
}

void TFirstMonthViewBase::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  // Another page size changes the number of pages, so the query runs anew and returns to page 1.
  LoadStagedPage();
}

// "查询": a picked person who is not staged yet is added with the first-month wage the service knows.
void TFirstMonthViewBase::btnSearchAddClick(vcl::TObject*) {
  // This first query tells whether the picked person is already staged: a shown row means yes, and
  // nothing is added. Otherwise the service prepares the person before the view stages it, and the
  // second query brings the new row into the list. Without a pick it stays a plain query.
  LoadStagedPage();
  const std::string picked = PickedPersonId();
  if (picked.empty() || ShownRows() > 0) return;
  Kind().PreparePerson(picked);
  StagePickedPerson();
  LoadStagedPage();
}

// Forgetting the pick empties the search boxes too.
void TFirstMonthViewBase::btnResetClick(vcl::TObject*) {
  groupTree_->ClearSelection();
  ForgetPickedPerson();
}

void TFirstMonthViewBase::CanCloseQuery(vcl::TObject* sender, bool& canClose) {
  // The base class answers first; if it refuses, the staged rows are neither asked about nor
  // cleared.
  Tfrm_PageViewBase::CanCloseQuery(sender, canClose);
  CanCloseFirstMonthView(Kind(), ShownRows(), canClose);
}

// The frame lets go of the view once its queued messages have run.
void TFirstMonthViewBase::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

void TFirstMonthViewBase::lblExpandClick(vcl::TObject*) {
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, kWageHeaderHeights);
}

void TFirstMonthViewBase::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor

/*
 * Drives a three-page dialog for staging a registration: query, base information, insurance types.
 * The mode and the staged record must be set before the dialog is shown, because FormShow uses
 * them to choose the title, the visible fields and the first page. The pages share registration_,
 * which gathers the entries as the user moves forward. Next lets a page go once its checks pass,
 * and each page change runs through ShowPage, which also refits the window and its buttons.
 */
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"

#include <algorithm>

#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/date_edit.h"
#include "forms/FrmZgjfdjZy_bind.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/page_control.h"
#include "vcl/controls/scroll_box.h"
#include "vcl/kernel/screen.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/run_staged_dialog.h"
#include "velquor/employee/search_item_position.h"

namespace velquor {

namespace {

constexpr char kCancelQuestion[] = "取消则不保存本次录入的信息，是否确定取消？";

struct PageSize {
  int width, height;
};
constexpr PageSize kQueryPageSize{650, 405};
constexpr PageSize kBasePageSize{1075, 630};
constexpr int kTypesPageHeight = 630;
constexpr int kTypesPageWidth = 1300;
constexpr int kWidestTypesPage = 1500;

}  // namespace

TFrmZgjfdjZy::TFrmZgjfdjZy(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmZgjfdjZy(*this);
}

const vcl::TComponentClass& TFrmZgjfdjZy::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZgjfdjZy>("TFrmZgjfdjZy", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmZgjfdjZy::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmZgjfdjZy::SetMode(ZyMode mode, nlohmann::json staged) {
  mode_ = mode;
  // Anything but an object becomes an empty object, so later field reads have an object to work
  // on.
  staged_ = staged.is_object() ? std::move(staged) : nlohmann::json::object();
}

void TFrmZgjfdjZy::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  registration_ = nlohmann::json::object();
  saved_ = false;
  InitGrid();
  InitDivisionTrees();
  InitDelMz();
  edtGj_1->OnCompleteSelect = [this](vcl::TObject*, void* data) {
    const size_t index = SearchItemPosition(data);
    // The position comes from the search control's data and is checked against the list before
    // use.
    if (index < countries_.size()) ChooseCountry(countries_[index].first);
  };
  // Builds one handler for both search boxes; the flag, copied into the handler, tells
  // ChooseEmployee which box the pick came from.
  auto chooseEmployee = [this](bool fromName) {
    return [this, fromName](vcl::TObject*, void* data) { ChooseEmployee(SearchItemPosition(data), fromName); };
  };
  edtXm_bg->OnCompleteSelect = chooseEmployee(true);
  edtZjhm_bg->OnCompleteSelect = chooseEmployee(false);
}

void TFrmZgjfdjZy::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  {
    // The braces end the hint's life as soon as the lists are loaded, before a page is shown.
    common::TWaitHint hint("正在初始化，请稍候");
    LoadLists();
  }
  // The window's own title names the mode as the title strip does.
  const char* titles[] = {"增员", "编辑", "变更"};
  // The mode's numeric value is the index, so ZyMode must keep Add, Edit and Change as 0, 1 and 2.
  SetCaption(titles[static_cast<int>(mode_)]);
  lblSysTitle->SetCaption(titles[static_cast<int>(mode_)]);
  edtXm_bg->SetVisible(mode_ == ZyMode::Change);
  edtZjhm_bg->SetVisible(mode_ == ZyMode::Change);
  edtXm_1->SetVisible(mode_ != ZyMode::Change);
  edtZjhm_1->SetVisible(mode_ != ZyMode::Change);
  if (mode_ == ZyMode::Change) {
    cbbZjlx_1->SetEnabled(false);
    edtGj_1->SetEnabled(false);
  }
  if (mode_ == ZyMode::Edit) {
    // The copy must precede FillFromRecord, which writes division codes into registration_ and may
    // query the employee by the identity found there. Editing starts on page 2.
    registration_ = staged_;
    FillFromRecord(staged_);
    ShowPage(2);
    return;
  }
  ShowPage(1);
}

int TFrmZgjfdjZy::Page() const {
  if (pgcMain->ActivePage() == ts3) return 3;
  return pgcMain->ActivePage() == ts2 ? 2 : 1;
}

void TFrmZgjfdjZy::ShowPage(int page) {
  vcl::TTabSheet* sheets[] = {ts1, ts2, ts3};
  // The page number runs from 1 to 3 and is not checked here, so callers must stay within that
  // range.
  pgcMain->SetActivePage(sheets[page - 1]);
  if (page == 3) thirdPageReached_ = true;
  ArrangePage();
}

int TFrmZgjfdjZy::ThirdPageWidth() const {
  // A change, or the editing of a staged change, gets the wider page, limited by the screen: 1366
  // on a screen 1366 wide, 1500 on one 1920 wide. The other cases use 1300.
  const bool wide = mode_ == ZyMode::Change || (mode_ == ZyMode::Edit && RecordInt(staged_, "czlx") == 2);
  return wide ? std::min(vcl::Screen->Width(), kWidestTypesPage) : kTypesPageWidth;
}

void TFrmZgjfdjZy::ArrangePage() {
  const int page = Page();
  const PageSize size = page == 1 ? kQueryPageSize
                                  : page == 2 ? kBasePageSize : PageSize{ThirdPageWidth(), kTypesPageHeight};
  // The client size comes first, as the button row and the centring below use the widths that
  // result from it.
  SetClientWidth(size.width);
  SetClientHeight(size.height);
  std::vector<controls::TNuvSpeedButton*> shown;
  // Which buttons show depends on page and mode. Page 2 offers Prev, Next and Cancel for an
  // addition, but Next, Save and Cancel for an edit, which cannot go back to the query page.
  if (page == 3 || (page == 2 && mode_ != ZyMode::Edit)) shown.push_back(btnPrev);
  if (page < 3) shown.push_back(btnNext);
  if (page == 3 || (page == 2 && mode_ != ZyMode::Add)) shown.push_back(btnSave);
  shown.push_back(btnCancel);
  for (auto* button : {btnPrev, btnNext, btnSave, btnCancel}) {
    button->SetVisible(std::find(shown.begin(), shown.end(), button) != shown.end());
  }
  // Starting at minus one gap cancels the surplus gap the loop adds: three buttons 90 wide with a
  // gap of 10 give -10 + 300 = 290.
  int width = -kHouseButtonGap;
  for (auto* button : shown) width += button->Width() + kHouseButtonGap;
  int left = (pnl_Bottom->Width() - width) / 2;
  for (auto* button : shown) {
    button->SetLeft(left);
    left += button->Width() + kHouseButtonGap;
  }
  // Centred on the screen, its top left kept on the work area where the page is larger than the screen.
  const vcl::TRect area = vcl::Screen->WorkAreaRect();
  SetLeft(std::max(area.Left, (vcl::Screen->Width() - Width()) / 2));
  SetTop(std::max(area.Top, (vcl::Screen->Height() - Height()) / 2));
}

void TFrmZgjfdjZy::btnNextClick(vcl::TObject*) {
  if (Page() == 1) {
    if (CheckQueryPage()) ShowPage(2);
    return;
  }
  if (Page() != 2 || !CollectBasePage()) return;
  // An edit fetches the insurance rows already staged for this registration before the registrable
  // ones are loaded.
  if (mode_ == ZyMode::Edit) {
    common::GetIZgjfdjMgr()->GetRegistrationXzList(RecordText(registration_, "id"), stagedRows_);
  }
  std::string unused;
  // If loading fails, the user stays on page 2 with the entries kept.
  if (!LoadRegistrable(true, unused)) return;
  ApplyAgencyFilter();
  ShowPage(3);
}

void TFrmZgjfdjZy::btnPrevClick(vcl::TObject*) {
  if (Page() > 1) ShowPage(Page() - 1);
}

void TFrmZgjfdjZy::btnCancelClick(vcl::TObject*) {
  // The question is put for an addition beyond the first page; the other cases close at once,
  // because || stops at the first true condition.
  if (Page() == 1 || mode_ != ZyMode::Add || common::GetIUIService()->AskYesNo(kCancelQuestion, 0)) {
    SetModalResult(vcl::mrCancel);
  }
}

void TFrmZgjfdjZy::FormDestroy(vcl::TObject* sender) {
  // The grid's columns are saved before the base class handles the destruction.
  SaveGridColumns();
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

// The main view passes the result of these three functions to RequeryWhen, so true makes it search
// again.
bool ShowZgjfdjZyAdd() { return RunStagedDialog<TFrmZgjfdjZy>(ZyMode::Add, nlohmann::json::object()); }
bool ShowZgjfdjZyEdit(const nlohmann::json& staged) { return RunStagedDialog<TFrmZgjfdjZy>(ZyMode::Edit, staged); }
bool ShowZgjfdjZyChange() { return RunStagedDialog<TFrmZgjfdjZy>(ZyMode::Change, nlohmann::json::object()); }

}  // namespace velquor

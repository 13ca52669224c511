/*
 * Pages through the notice service's records. FormShow loads the current page; a page button has
 * its target worked out, and page_ is updated before the pager is restyled and the new page
 * loaded. LoadPage fetches into notices_, and each filled title label carries its row index as
 * Tag, which is how a click finds its notice. LoadLayout must have filled the label and button
 * arrays before any of this runs.
 */
#include "ostrane/modules/notices/msg_list_dialog.h"

#include <string>

#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/form_shadow.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/msg_info.h"
#include "dialogs/plugin_layout.h"
#include "forms/frmMsgList_bind.h"
#include "common/base_view_accessors.h"
#include "common/identity_page_util.h"
#include "ostrane/modules/notices/notice_title.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "win/path.h"

namespace ostrane {

namespace {

constexpr int32_t kTitleColour = 6710886;   // #666666
// The bytes run blue, green, red: 16024898 is 0xF48542, which gives red 42, green 85 and blue F4.
constexpr int32_t kHoverColour = 16024898;  // #4285F4
constexpr int kDateChars = 10;
constexpr char kEmptyListPicture[] = "Images\\notice_empty.png";

// Changes one style and keeps the rest, so an unread title stays bold while hovering adds and
// removes its underline.
void SetStyle(vcl::TLabel& label, vcl::TFontStyle style, bool on) {
  vcl::TFontStyles styles = label.Font().Style();
  if (on) {
    styles.Include(style);
  } else {
    styles.Exclude(style);
  }
  label.Font().SetStyle(styles);
}

// The publication date: the first ten characters of the time, as many as there are.
std::string NoticeDate(const std::string& time) { return rtl::Copy(time, 1, kDateChars); }

}  // namespace

namespace {

void ShowNoticeWindow(const common::TTzggEntity& notice) { dialogs::showMsgInfo(notice, dialogs::LoadPluginLayout); }

}  // namespace

TfrmMsgList::TfrmMsgList(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner), openNotice(ShowNoticeWindow) {
  forms::BindfrmMsgList(*this);
}

const vcl::TComponentClass& TfrmMsgList::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmMsgList>("TfrmMsgList", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

// The arrays copy the pointers as they are now, so they can only be gathered after the layout has
// been loaded.
void TfrmMsgList::LoadLayout() {
  dialogs::LoadPluginLayout(*this);
  lblNO = {lblNO1, lblNO2, lblNO3, lblNO4, lblNO5};
  lblTitle = {lblTitle1, lblTitle2, lblTitle3, lblTitle4, lblTitle5};
  lblDate = {lblDate1, lblDate2, lblDate3, lblDate4, lblDate5};
  btnPage = {btnPage1, btnPage2, btnPage3, btnPage4, btnPage5};
}

void TfrmMsgList::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormShow(sender);
  const std::string picture = common::SubAppFile(kEmptyListPicture);
  // The picture is optional: if the file is absent, the image control keeps what it has.
  if (win::FileExists(picture)) imgDefault->Picture().LoadFromFile(picture);
  LoadPage(page_);
  if (FShadow != nullptr) FShadow->SetShadowVisible(false);
}

// Colour and style are reset along with the text, or an empty row could keep the bold or underline
// of the previous page.
void TfrmMsgList::ClearRows() {
  for (int i = 0; i < kPageSize; ++i) {
    lblNO[i]->SetCaption("");
    lblTitle[i]->SetCaption("");
    lblDate[i]->SetCaption("");
    lblTitle[i]->Font().SetColor(kTitleColour);
    lblTitle[i]->Font().SetStyle({});
  }
}

void TfrmMsgList::LoadPage(int page) {
  ClearRows();
  notices_.clear();
  std::string error;
  // A failing service leaves the page empty; the list is what it returned, if anything.
  if (!common::GetITzggService()->getData(notices_, error, page, kPageSize)) common::LogError("[showMsgList]" + error);
  // There are only five label rows, so a longer answer is cut before ShowNotice indexes the
  // arrays.
  if (notices_.size() > static_cast<size_t>(kPageSize)) notices_.resize(kPageSize);
  for (size_t i = 0; i < notices_.size(); ++i) ShowNotice(static_cast<int>(i), notices_[i]);
  // Only an empty first page swaps the list and pager for the picture. An empty later page keeps
  // them, so the user can go back.
  if (page == 1 && notices_.empty()) {
    pnlList->Hide();
    pnl_bottom->Hide();
    imgDefault->Show();
  }
}

void TfrmMsgList::ShowNotice(int row, const common::TTzggEntity& notice) {
  // Numbering continues across pages: row 0 on page 2 gives 0 + 1 + (2 - 1) * 5 = 6.
  lblNO[row]->SetCaption(std::to_string(row + 1 + (page_ - 1) * kPageSize));
  vcl::TLabel& title = *lblTitle[row];
  title.SetCaption(NoticeRowTitle(notice.bt));
  title.Font().SetColor(kTitleColour);
  SetStyle(title, vcl::TFontStyle::fsBold, notice.sfyd == 0);
  title.SetTag(row);
  lblDate[row]->SetCaption(NoticeDate(notice.fbgxsj));
}

// An unknown sender yields the current page, which btnPageClick treats as no move. From page 3,
// btnPrev gives 2 and btnNext gives 4.
int TfrmMsgList::TargetPage(const vcl::TObject* button) const {
  if (button == btnPrev) return page_ - 1;
  if (button == btnNext) return page_ + 1;
  for (int i = 0; i < kPageCount; ++i) {
    if (button == btnPage[i]) return i + 1;
  }
  return page_;
}

void TfrmMsgList::btnPageClick(vcl::TObject* sender) {
  const int target = TargetPage(sender);
  // Also stops steps past either end: btnPrev on page 1 gives 0, and btnNext on page 5 gives 6.
  if (target == page_ || target < 1 || target > kPageCount) return;
  // Must change before LoadPage, because ShowNotice computes the row numbers from page_.
  page_ = target;
  RestylePageButtons();
  LoadPage(page_);
}

void TfrmMsgList::RestylePageButtons() {
  for (int i = 0; i < kPageCount; ++i) {
    btnPage[i]->SetButtonKind(i + 1 == page_ ? vcl::mbkNormal : vcl::mbkCancel);
  }
  btnPrev->SetEnabled(page_ != 1);
  btnNext->SetEnabled(page_ != kPageCount);
}

void TfrmMsgList::lblTitleMouseEnter(vcl::TObject* sender) {
  auto* title = dynamic_cast<vcl::TLabel*>(sender);
  if (title == nullptr) return;
  title->Font().SetColor(kHoverColour);
  SetStyle(*title, vcl::TFontStyle::fsUnderline, true);
}

void TfrmMsgList::lblTitleMouseLeave(vcl::TObject* sender) {
  auto* title = dynamic_cast<vcl::TLabel*>(sender);
  if (title == nullptr) return;
  title->Font().SetColor(kTitleColour);
  SetStyle(*title, vcl::TFontStyle::fsUnderline, false);
}

void TfrmMsgList::lblTitleClick(vcl::TObject* sender) {
  auto* title = dynamic_cast<vcl::TLabel*>(sender);
  // Rows beyond the page's notices are empty and open nothing.
  if (title == nullptr || title->Tag() < 0 || static_cast<size_t>(title->Tag()) >= notices_.size()) return;
  // A reference, not a copy: MarkRead changes the entry in notices_, so a second click does not
  // store it again.
  common::TTzggEntity& notice = notices_[static_cast<size_t>(title->Tag())];
  openNotice(notice);
  if (notice.sfyd == 0) MarkRead(*title, notice);
}

// The entry and its label change before the save. If saving fails, the error is only logged and
// the title stays unbolded until the page is loaded again.
void TfrmMsgList::MarkRead(vcl::TLabel& title, common::TTzggEntity& notice) {
  notice.sfyd = 1;
  SetStyle(title, vcl::TFontStyle::fsBold, false);
  std::string error;
  if (!common::GetITzggService()->addOrUpdateData({notice}, error)) common::LogError("[showMsgList]" + error);
}

}  // namespace ostrane

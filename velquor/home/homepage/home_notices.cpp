// The home page's notice board: a page of five notices with the pager of six page numbers, the "new"
// picture of unread notices, opening a notice and the newest valid notice popped up once.

#include "common/base_view_accessors.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "rtl/clock.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/cursor.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/bussiness_utils.h"
#include "velquor/home/homepage/homepage_view.h"
#include "velquor/widgets/msg_info.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kNewPicture[] = "Images\\homepage\\new.png";
constexpr char kEmptyBoardPicture[] = "Images\\homepage\\暂无内容.png";
constexpr vcl::TColor kNoticeGrey = 6710886;
constexpr vcl::TColor kNoticeBlue = 16024898;
// Row i stands at 62 + 26 * i, which puts the fifth row of a page at 166.
constexpr int kFirstRowTop = 62;
constexpr int kNoticeRowHeight = 26;
// The clock counts in days, so an hour is a 24th.
constexpr double kOneHour = 1.0 / 24;

// ClearTzggData recognises the row controls by these prefixes. A new kind of control in the rows
// needs its prefix here, or it survives the clearing and its name is still taken when the next
// page is drawn.
const char* const kRowPrefixes[] = {"lblNO", "lblTitle", "lblDate", "imgTzgg"};

vcl::TLabel* NoticeLabel(controls::TBrelPanel* panel, const std::string& name, int row, int top) {
  auto* label = vcl::Create<vcl::TLabel>(panel);
  label->SetName(name + std::to_string(row));
  label->SetParent(panel);
  label->SetCursor(vcl::crHandPoint);
  label->SetParentFont(false);
  label->Font().SetName("微软雅黑");
  label->Font().SetSize(10);
  label->Font().SetColor(kNoticeGrey);
  label->SetTransparent(true);
  label->SetTop(top);
  return label;
}

// Accepts a prefix followed by at least one digit and nothing else: lblTitle3 belongs to a row,
// while lblTitle and lblTitleA do not and are left standing.
bool IsRowControl(const std::string& name) {
  for (const char* prefix : kRowPrefixes) {
    const size_t length = std::char_traits<char>::length(prefix);
    if (name.size() > length && name.compare(0, length, prefix) == 0 &&
        name.find_first_not_of("0123456789", length) == std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Loads the page noticePage_. The timer switches itself off at once, so enabling it is a request
// for one load, and several requests before it fires end in a single load. The pager is locked
// meanwhile and released after the catch, so that a failed load does not leave the page numbers
// dead.
void TfrmHomepage::tmrTzggTimer(vcl::TObject*) {
  tmrTzgg->SetEnabled(false);
  lbMoreL->SetEnabled(false);
  lbMoreR->SetEnabled(false);
  for (vcl::TLabel* label : lbMore) label->SetEnabled(false);
  try {
    // The total has to be known before UpdatePagerLabels, which takes numbers and visibility from
    // the pager.
    pager_.SetTotal(common::GetITzggService()->getCount(), noticePageSize_);
    UpdatePagerLabels();
    common::TTzggEntities page;
    std::string error;
    // If the service answers false, the rows and notices_ stay as they were.
    if (common::GetITzggService()->getData(page, error, noticePage_, noticePageSize_)) {
      notices_ = std::move(page);
      ShowTzggMessage();
      // The pager disappears only when page 1 itself is empty; on an empty later page it stays, so
      // that the user can go back.
      pnlMore->SetVisible(noticePage_ != 1 || !notices_.empty());
    }
  } catch (const std::exception& e) {
    common::LogError("[TfrmHomepage.tmrTzggTimer]" + std::string(e.what()));
  }
  for (vcl::TLabel* label : lbMore) label->SetEnabled(true);
  lbMoreL->SetEnabled(lbMore[0]->Tag() != 1);
}

// Carries the pager's state over to the labels. The tag holds the page number that lbMore1Click
// loads, and the right arrow follows 5 pixels after the last visible number. The left arrow is not
// touched here: the callers set it afterwards.
void TfrmHomepage::UpdatePagerLabels() {
  lbMoreR->SetEnabled(pager_.RightEnabled());
  vcl::TLabel* lastVisible = lbMore[0];
  for (int i = 0; i < kNoticePageLabels; ++i) {
    lbMore[i]->SetTag(pager_.Tag(i));
    lbMore[i]->SetCaption(std::to_string(pager_.Tag(i)));
    lbMore[i]->SetVisible(pager_.LabelVisible(i));
    if (pager_.LabelVisible(i)) lastVisible = lbMore[i];
  }
  lbMoreR->SetLeft(lastVisible->Left() + lastVisible->Width() + 5);
}

// Replaces the rows by those of notices_. The old controls must go first, because the new ones
// take the same names.
void TfrmHomepage::ShowTzggMessage() {
  try {
    ClearTzggData();
    if (notices_.empty()) {
      pnlBodyTZ->Invalidate();
      return;
    }
    if (vcl::TComponent* empty = pnlBodyTZ->FindComponent("img_TZGG")) empty->Free();
    const std::string newPicture = win::ResolvePath(Picture(kNewPicture));
    for (int i = 0; i < static_cast<int>(notices_.size()); ++i) {
      const common::TTzggEntity& notice = notices_[static_cast<size_t>(i)];
      const int top = kFirstRowTop + kNoticeRowHeight * i;
      vcl::TLabel* number = NoticeLabel(pnlBodyTZ, "lblNO", i, top);
      number->SetCaption(std::to_string(NoticeRunningNumber(i, noticePage_, noticePageSize_)) + ".");
      number->SetLeft(8);
      vcl::TLabel* title = NoticeLabel(pnlBodyTZ, "lblTitle", i, top);
      vcl::TLabel* date = NoticeLabel(pnlBodyTZ, "lblDate", i, top);
      for (vcl::TLabel* label : {title, date}) {
        // The tag is the index into notices_: lblTzggClick finds the notice by it and NoticeHover
        // the other label of the row.
        label->SetTag(i);
        label->OnClick = [this](vcl::TObject* sender) { lblTzggClick(sender); };
        label->OnMouseEnter = [this](vcl::TObject* sender) { NoticeHover(sender, true); };
        label->OnMouseLeave = [this](vcl::TObject* sender) { NoticeHover(sender, false); };
      }
      // Depends on the width of the number's caption, which is why that caption is set earlier;
      // likewise the date needs its text before it can be aligned to the right edge.
      title->SetLeft(number->Left() + number->Width());
      date->SetCaption(NoticeDateText(notice.fbgxsj));
      date->SetLeft(pnlBodyTZ->Width() - 10 - date->Width());
      vcl::TImage* picture = nullptr;
      if (notice.sfyd == 0 && win::FileExists(newPicture)) {
        picture = vcl::Create<vcl::TImage>(pnlBodyTZ);
        picture->SetName("imgTzgg" + std::to_string(i));
        picture->SetParent(pnlBodyTZ);
        picture->SetAutoSize(true);
        picture->Picture().LoadFromFile(newPicture);
      }
      // The room starts where the title does, so that the "new" picture ends before the date.
      const int room =
          pnlBodyTZ->Width() - title->Left() - date->Width() - (picture != nullptr ? picture->Width() + 20 : 40);
      // In a panel 600 wide, with the title at 30, a date of 80 and a picture of 28, room is 442:
      // the picture runs from 482 to 510, exactly where the date begins. The callback tries texts
      // on the title itself and reads the width that results, so AutoSize may be switched off only
      // after this call.
      title->SetCaption(FitNoticeTitle(notice.bt, room, [title](const std::string& text) {
        title->SetCaption(text);
        return title->Width();
      }));
      title->SetAutoSize(false);
      title->SetWidth(room);
      if (picture != nullptr) {
        picture->SetLeft(title->Left() + title->Width() + 10);
        picture->SetTop(title->Top() + (title->Height() - picture->Height()) / 2 - 2);
      }
    }
  } catch (const std::exception& e) {
    common::LogError("[ShowTzggMessage]:" + std::string(e.what()));
  }
  pnlBodyTZ->Invalidate();
}

void TfrmHomepage::ClearTzggData() {
  try {
    // Runs backwards, since freeing a component takes it out of the panel's list and moves the
    // later ones down.
    for (int i = pnlBodyTZ->ComponentCount() - 1; i >= 0; --i) {
      vcl::TComponent* component = pnlBodyTZ->Components(i);
      if (IsRowControl(component->Name())) component->Free();
    }
  } catch (const std::exception& e) {
    common::LogError("[ClearTzggData]:" + std::string(e.what()));
  }
}

// Makes no image while there are notices, but centres one that already exists. Before the first
// load notices_ is empty too, so the image can stand until ShowTzggMessage frees it for the first
// rows.
void TfrmHomepage::PlaceNoticeEmptyImage() {
  try {
    auto* image = dynamic_cast<vcl::TImage*>(pnlBodyTZ->FindComponent("img_TZGG"));
    if (image == nullptr && !notices_.empty()) return;
    if (image == nullptr) {
      image = vcl::Create<vcl::TImage>(pnlBodyTZ);
      image->SetName("img_TZGG");
      image->SetParent(pnlBodyTZ);
      image->SetCenter(true);
      image->SetAutoSize(true);
      image->Picture().LoadFromFile(win::ResolvePath(Picture(kEmptyBoardPicture)));
    }
    image->SetLeft((pnlBodyTZ->Width() - image->Width()) / 2);
    image->SetTop((pnlBodyTZ->Height() - image->Height()) / 2);
  } catch (const std::exception& e) {
    common::LogError("[AddNoTZGGNotice]:" + std::string(e.what()));
  }
}

// Loads nothing itself: it notes the page and leaves the work to tmrTzggTimer.
void TfrmHomepage::lbMore1Click(vcl::TObject* sender) {
  auto* clicked = dynamic_cast<vcl::TLabel*>(sender);
  if (clicked == nullptr) return;
  noticePage_ = static_cast<int>(clicked->Tag());
  tmrTzgg->SetEnabled(true);
  for (vcl::TLabel* label : lbMore) label->Font().SetColor(label == clicked ? kNoticeBlue : kNoticeGrey);
}

// Shifts the page numbers on offer; the notices shown stay until a number is clicked.
void TfrmHomepage::lbMoreLClick(vcl::TObject*) {
  pager_.ShiftLeft();
  UpdatePagerLabels();
  lbMoreL->SetEnabled(pager_.LeftEnabled());
}

void TfrmHomepage::lbMoreRClick(vcl::TObject*) {
  pager_.ShiftRight();
  UpdatePagerLabels();
  lbMoreL->SetEnabled(pager_.LeftEnabled());
}

// Colours title and date together, whichever of the two the mouse is on.
void TfrmHomepage::NoticeHover(vcl::TObject* sender, bool entered) {
  auto* label = dynamic_cast<vcl::TLabel*>(sender);
  if (label == nullptr) return;
  const std::string row = std::to_string(label->Tag());
  for (const char* prefix : {"lblTitle", "lblDate"}) {
    if (auto* partner = dynamic_cast<vcl::TLabel*>(pnlBodyTZ->FindComponent(prefix + row))) {
      partner->Font().SetColor(entered ? kNoticeBlue : kNoticeGrey);
    }
  }
}

void TfrmHomepage::lblTzggClick(vcl::TObject* sender) {
  auto* label = dynamic_cast<vcl::TLabel*>(sender);
  if (label == nullptr) return;
  const auto row = static_cast<size_t>(label->Tag());
  // A negative tag turns into a huge unsigned number, so this one test covers both ends.
  if (row >= notices_.size()) return;
  common::TTzggEntity& notice = notices_[row];
  showMsgInfo(notice);
  if (notice.sfyd != 0) return;
  notice.sfyd = 1;
  std::string error;
  // The picture goes only after the service has accepted the change; if it refuses, the picture
  // stays on the row.
  if (common::GetITzggService()->addOrUpdateData({Clone(notice)}, error)) {
    if (vcl::TComponent* picture = pnlBodyTZ->FindComponent("imgTzgg" + std::to_string(row))) picture->Free();
  }
}

// Works on its own copy from the service, independent of the page in notices_. Storing sfyd as 1
// is what keeps the same notice from popping up at the next load.
void TfrmHomepage::ShowLatestNotice() {
  common::TTzggEntity notice;
  std::string error;
  if (!common::GetITzggService()->getLatestValidData(notice, error, "") || notice.sfyd != 0) return;
  showMsgInfo(notice);
  notice.sfyd = 1;
  common::GetITzggService()->addOrUpdateData({Clone(notice)}, error);
}

// Goes by the clock, so the timer may tick more often than hourly. After an activation at 9:00 a
// tick at 9:30 does nothing; one at 10:05 reloads, and the next hour counts from there.
void TfrmHomepage::tmrOneHourTimer(vcl::TObject*) {
  const double now = rtl::Now();
  if (now - lastNoticeRefresh_ < kOneHour) return;
  lastNoticeRefresh_ = now;
  tmrTzgg->SetEnabled(true);
}

}  // namespace velquor

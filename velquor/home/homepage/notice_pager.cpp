/*
 * Computes page numbers and cuts notice texts for display. SetTotal stores the page count that
 * later shifts compare with the last tag to set ">"; it leaves the tags where earlier shifts put
 * them.
 */
#include "velquor/home/homepage/notice_pager.h"

#include <algorithm>

#include "rtl/utf8.h"

namespace velquor {

void NoticePager::SetTotal(int total, int pageSize) {
  // Rounds up: 11 notices at 5 a page give (11 + 4) / 5 = 3.
  pageCount_ = pageSize > 0 && total > 0 ? (total + pageSize - 1) / pageSize : 0;
  rightEnabled_ = pageCount_ > kNoticePageLabels && tags_[kNoticePageLabels - 1] < pageCount_;
  leftEnabled_ = tags_[0] != 1;
}

void NoticePager::ShiftLeft() {
  if (tags_[0] == 1) {
    leftEnabled_ = false;
    return;
  }
  for (int& tag : tags_) --tag;
  UpdateArrows();
}

void NoticePager::ShiftRight() {
  for (int& tag : tags_) ++tag;
  UpdateArrows();
  leftEnabled_ = true;
}

void NoticePager::UpdateArrows() {
  rightEnabled_ = pageCount_ >= kNoticePageLabels + 1 && tags_[kNoticePageLabels - 1] < pageCount_;
  leftEnabled_ = tags_[0] != 1;
}

// Row 0 of page 3 at 5 a page is number 11.
int NoticeRunningNumber(int row, int page, int pageSize) { return row + (page - 1) * pageSize + 1; }

std::string FitNoticeTitle(const std::string& title, int room, const std::function<int(const std::string&)>& width) {
  if (width(title + "...") <= room) return title;
  std::string fitted;
  for (size_t i = 0; i < title.size();) {
    // At least one byte, so a zero length cannot stall the loop.
    const size_t length = std::max<size_t>(rtl::Utf8CharLength(title, i), 1);
    std::string longer = fitted + title.substr(i, length);
    if (width(longer) > room) break;
    fitted = std::move(longer);
    i += length;
  }
  return fitted + "...";
}

std::string NoticeDateText(const std::string& fbgxsj) {
  size_t end = 0;
  for (int characters = 0; characters < 10 && end < fbgxsj.size(); ++characters) {
    end += std::max<size_t>(rtl::Utf8CharLength(fbgxsj, end), 1);
  }
  // substr stops at the text's end even if end has run past it.
  return "【" + fbgxsj.substr(0, end) + "】";
}

}  // namespace velquor

#pragma once
// The notice board's pager: six page labels whose tags are the page numbers they show, "<" and ">" that
// shift the six numbers by one without changing the current page.

#include <array>
#include <functional>
#include <string>

namespace velquor {

inline constexpr int kNoticePageLabels = 6;

class NoticePager {
public:
  // Page count := ceil(total / pageSize); ">" and "<" as after a page load.
  void SetTotal(int total, int pageSize);
  // "<": nothing but disabling "<" while the first label shows 1.
  void ShiftLeft();
  // ">".
  void ShiftRight();

  int PageCount() const { return pageCount_; }
  int Tag(int label) const { return tags_[label]; }  // label 0 ... 5
  // The first label always; label i while the page count is above i.
  bool LabelVisible(int label) const { return label == 0 || pageCount_ > label; }
  bool LeftEnabled() const { return leftEnabled_; }
  bool RightEnabled() const { return rightEnabled_; }

private:
  void UpdateArrows();

  std::array<int, kNoticePageLabels> tags_{1, 2, 3, 4, 5, 6};
  int pageCount_ = 0;
  bool leftEnabled_ = false;
  bool rightEnabled_ = false;
};

// The running number of row (from 0) on the page: row + (page - 1) * pageSize + 1.
int NoticeRunningNumber(int row, int page, int pageSize);

// The title as shown in room pixels: whole when the title followed by "..." fits, else the longest
// beginning (whole characters) whose width fits followed by "...".
std::string FitNoticeTitle(const std::string& title, int room, const std::function<int(const std::string&)>& width);

// "【" + the first 10 characters of fbgxsj + "】" (a shorter text whole).
std::string NoticeDateText(const std::string& fbgxsj);

}  // namespace velquor

/*
 * Moves through a query result by page number, with the record count, page size, page count and
 * current page held in shared fields. The next and previous moves and a changed page size end in
 * the virtual GotoPage, so a form's override gets to show the rows. CalcPageCount has to run after
 * the record count changes, because the moves and the label rely on FPageCount.
 */
#include "velquor/core/paging.h"

#include <utility>

#include "common/host_window.h"
#include "controls/form_glyphs.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "rtl/format.h"
#include "vcl/graphics/png_image.h"
#include "rtl/number_text.h"
#include "common/user_settings.h"

namespace velquor {

namespace {
constexpr char kPageSizeSection[] = "system";
constexpr char kKey[] = "pagesize";
constexpr int32_t kDefaultPageSize = 50;
}  // namespace

int32_t PageSizeFromText(const std::string& text) {
  int size = 0;
  if (!rtl::TryStrToInt(text, size)) size = kDefaultPageSize;
  return size < 1 ? 1 : size;
}

bool TPaging::GotoPage(int32_t page) {
  FCurPage = page;
  UpdatePageInfo();
  return true;
}

void TPaging::NextPage() {
  if (FCurPage < FPageCount) GotoPage(FCurPage + 1);
}

void TPaging::PrevPage() {
  if (FCurPage > 1) GotoPage(FCurPage - 1);
}

void TPaging::CalcPageCount() {
  if (FPageSize == 0) return;
  // Rounds up: 101 records at 50 a page give 2 + 1 = 3 pages, 100 give 2, and 0 give 0.
  FPageCount = FRecordCount / FPageSize + (FRecordCount % FPageSize != 0 ? 1 : 0);
}

void TPaging::UpdatePageInfo() {
  if (FPageCount != 0) lblPageInfo->SetCaption(rtl::Format("%d/%d", {FCurPage, FPageCount}));
  else lblPageInfo->SetCaption(rtl::Format("%d/%d", {0, 0}));
}

int64_t TPaging::FirstRowIndex(int32_t page) const {
  // Pages count from 1: page 3 at 50 a page starts at (3 - 1) * 50 = 100.
  return (static_cast<int64_t>(page) - 1) * static_cast<int64_t>(FPageSize);
}

void TPaging::LoadPageSize() {
  FPageSize = PageSizeFromText(common::ReadUserSetting(common::GetSubAppCodeOfModule(), kPageSizeSection, kKey));
  const std::string text = rtl::IntToStr(FPageSize);
  edtPageSize->SetText(text);
  int index = cbbPageSize->Items().IndexOf(text);
  cbbPageSize->SetItemIndex(index);
  // A stored size that is not in the list is still shown, as text without a selected item.
  if (index < 0) cbbPageSize->SetText(text);
}

void TPaging::ApplyPageSize() {
  const int32_t size = rtl::StrToInt(cbbPageSize->Text());
  if (size == FPageSize) return;
  FPageSize = size;
  CalcPageCount();
  // A larger size can leave the current page past the end: with 120 records, page 3 at 50 a page
  // becomes page 2 at 100.
  if (FPageCount < FCurPage) FCurPage = FPageCount;
  common::WriteUserSetting(common::GetSubAppCodeOfModule(), kPageSizeSection, kKey, rtl::IntToStr(FPageSize));
  GotoPage(FCurPage);
}

void TPaging::imgPageNextClick(vcl::TObject*) { NextPage(); }
void TPaging::imgPagePrevClick(vcl::TObject*) { PrevPage(); }
void TPaging::cbbPageSizeChange(vcl::TObject*) { ApplyPageSize(); }
void TPaging::btnSetPageSizeClick(vcl::TObject*) { ApplyPageSize(); }

void TPaging::DrawPagingArrows() {
  for (auto [image, left] : {std::pair{imgPagePrev, true}, std::pair{imgPageNext, false}}) {
    vcl::TPngImage arrow;
    controls::DrawArrowGlyph(arrow, image->Width(), image->Height(), 0x999999, left);
    image->Picture().SetGraphic(&arrow);
  }
}

}  // namespace velquor

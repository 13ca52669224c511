#pragma once
// The paging bar shared by the paged views and the paged dialogs: the paging state, the page moves and
// the page size that the user picks, kept under "system"/"pagesize" in the settings file of the
// plug-in's own sub-application for every paged view at once. A form that has the bar derives from
// TPaging as well and binds the bar with forms::BindPagingBar (the glue of what its layouts share).

#include <cstdint>
#include <string>

#include "forms/PagingBar_members.h"
// The views that page use the bar's arrows and labels.
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"

namespace velquor {

class TPaging : public forms::PagingBarMembers {
public:
  virtual ~TPaging() = default;

  // The view's override calls this first and then shows the rows of the page.
  virtual bool GotoPage(int32_t page);
  // The stored page size: 50 when it is not a number, at least 1.
  virtual void LoadPageSize();
  // Takes the size chosen in cbbPageSize, stores it and shows the current page again; nothing when it is
  // the size in force.
  virtual void ApplyPageSize();

  void NextPage();
  void PrevPage();
  void CalcPageCount();
  void UpdatePageInfo();

  // The zero-based index of the first row of the page; 64-bit, as a stored size may be near 2^31.
  int64_t FirstRowIndex(int32_t page) const;

  int32_t FPageSize = 0;
  int32_t FPageCount = 0;
  int32_t FCurPage = 0;
  int32_t FRecordCount = 0;

  void imgPageNextClick(vcl::TObject* sender);
  void imgPagePrevClick(vcl::TObject* sender);
  void cbbPageSizeChange(vcl::TObject* sender);
  void btnSetPageSizeClick(vcl::TObject* sender);

protected:
  // The arrows' pictures, once the bar is created.
  void DrawPagingArrows();
};

// The page size a stored text stands for.
int32_t PageSizeFromText(const std::string& text);

}  // namespace velquor

// The kept list's grid: a check box per group of rows, the header fixed only over data, and the period
// header that flips the sort and queries again.

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "grid/image_list_glyphs.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/image_list.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "velquor/declaration/fpsb/fpsb_grid_parts.h"
#include "velquor/declaration/fpsb/fpsb_view.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/drawn_pictures.h"
#include "velquor/widgets/item_view_parts.h"

namespace velquor {

namespace {

// These indexes follow the order in which CreateGrid adds the pictures: the two check box pictures
// first, then the sort sign. Changing that order means changing the numbers.
constexpr int kFpsbCheckedPicture = 0;
constexpr int kFpsbUncheckedPicture = 1;
constexpr int kFpsbSortPicture = 2;

}  // namespace

TfrmFpsb::~TfrmFpsb() {
  if (grid_ == nullptr) return;
  // The grid holds plain pointers to gridGlyphs_, a member that is destroyed before the base class
  // frees the components it owns. Detaching here keeps the grid from reaching for glyphs that are
  // gone.
  grid_->SetGridImages(nullptr);
  grid_->SetCheckGlyphs(nullptr, kFpsbCheckedPicture, kFpsbUncheckedPicture);
}

void TfrmFpsb::CreateGrid() {
  grid_ = CreateItemGrid(this, pnlGrid, "grdFpsb", kFpsbColumnCount);
  common::ApplyGridTitles(*grid_, kFpsbLayout, FpsbColumnTitles());
  ilGrid_ = vcl::Create<vcl::TImageList>(this);
  ilGrid_->SetName("ilGrid");
  AddCheckBoxPictures(*ilGrid_);
  AddSortSignPicture(*ilGrid_);
  // Made after the pictures are in the list and before the grid gets its pointers; gridGlyphs_
  // keeps ownership.
  gridGlyphs_ = std::make_unique<grid::ImageListGlyphs>(*ilGrid_);
  grid_->SetGridImages(gridGlyphs_.get());
  grid_->SetCheckGlyphs(gridGlyphs_.get(), kFpsbCheckedPicture, kFpsbUncheckedPicture);
  grid_->AddImageIdx(kFpsbColSsqq, 0, kFpsbSortPicture);
  SetUpCellEvents();
}

void TfrmFpsb::ShowFpsbGrid() {
  rtl::UpdateScope update(*grid_);
  try {
    // An error while filling is logged and goes no further, so the caller carries on with whatever
    // rows were written.
    FillFpsbGrid(*grid_, lines_);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmFpsb.ShowFpsbGrid]") + e.what());
  }
}

void TfrmFpsb::SetUpCellEvents() {
  // The count is read from lines_ at each call, so the handlers need not be set up again after a
  // new query.
  SetUpFpsbCellLook(*grid_, [this] { return static_cast<int>(lines_.size()); });
  grid_->OnGetCellCursor = [](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row == 0 && col == kFpsbColSsqq) cursor = vcl::crHandPoint;
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckBoxChanged(row, state); };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row != 0 || col != kFpsbColSsqq) return;
    RunGuarded("TfrmFpsb.GridClickCell", [this] {
      ascending_ = !ascending_;
      QueryFpsbRows();
    });
  };
}

void TfrmFpsb::CheckBoxChanged(int row, bool checked) {
  common::SyncGridCheckBoxes(*grid_, 0, row, checked);
  // Ticking a data row settles it at once. Unticking one, or a click in row 0, needs the scan:
  // with rows 1 and 3 ticked, unticking 1 leaves the button enabled because of row 3. The boxes
  // are synchronised first so that the scan sees their new state.
  btnSubmit->SetEnabled((row > 0 && checked) || AnyFpsbRowTicked(*grid_, static_cast<int>(lines_.size())));
}

}  // namespace velquor

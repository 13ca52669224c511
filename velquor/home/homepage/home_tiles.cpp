// The home page's function area: the tiles of the layout file that the hidden-function list leaves,
// their icons, captions and bells, painting, hovering and opening.

#include <algorithm>

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "host/platform_manager_intf.h"
#include "rtl/exception.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/cursor.h"
#include "velquor/home/homepage/home_items.h"
#include "velquor/home/homepage/home_layout_file.h"
#include "velquor/home/homepage/homepage_view.h"
#include "velquor/home/homepage/tile_geometry.h"
#include "win/input_info.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kBellPicture[] = "Images\\homepage\\铃铛.png";
constexpr int kCaptionFontSize = 11;
constexpr int kBellSize = 32;
constexpr vcl::TColor kCaptionColor = 3355443;
constexpr vcl::TColor kHoverOutline = 16024898;
constexpr vcl::TColor kShadows[] = {15987441, 16250357, 16447993};

std::string TileName(const char* prefix, int index) { return prefix + std::to_string(index); }

}  // namespace

// Does nothing until RefreshFunctionRights has set loaded_, so an early paint cannot build tiles
// before the rights have been applied.
void TfrmHomepage::BuildFunctionArea() {
  if (!loaded_) return;
  auto config = common::GetISyspzxxIntf();
  std::string path, hidden;
  config->GetHomepageXmlFile(false, path);
  config->GetDisabledFunctions(hidden);  // GetHiddenFuncs
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // The bells follow the tiles that stand, also after a failure.
  ParseFuncAreas(path, area, hidden);
  ShowFuncHint();
}

// Replaces the tiles by those of the layout file. The file is read before anything is cleared, so
// if reading throws, the old tiles stay. If it fails later, while adding, the tiles added so far
// remain, and the result is false in both cases.
bool TfrmHomepage::ParseFuncAreas(const std::string& path, const std::string& area, const std::string& hidden) {
  try {
    const HomeLayout layout = ReadHomeLayout(path, area);
    int minimumTop = 0;
    if (btnSetShortcut != nullptr) {
      btnSetShortcut->SetVisible(layout.canSetShortcut);
      // Leaves the same space below the button as above it: a button at 8 with a height of 24
      // keeps the tiles from 40 downwards.
      if (layout.canSetShortcut) minimumTop = 2 * btnSetShortcut->Top() + btnSetShortcut->Height();
    }
    int shown = 0;
    // Counted ahead, because the size of a tile depends on how many share the panel.
    for (const LayoutTile& tile : layout.tiles) shown += IsFuncShown(tile.funcCode, hidden) ? 1 : 0;
    ClearTileControls();
    tiles_.clear();
    // No shown tile is a valid result, not a failure: the area stays empty.
    if (shown == 0) return true;
    const int top = std::max(layout.top, minimumTop);
    const TileSize size = ComputeTileSize(pnlFunc->Width(), pnlFunc->Height(), layout.left, top, shown,
                                          layout.maxWidth, layout.maxHeight);
    int smallestFont = kCaptionFontSize;
    int x = layout.left;
    int index = 0;
    for (const LayoutTile& tile : layout.tiles) {
      if (!IsFuncShown(tile.funcCode, hidden)) continue;
      // The index counts shown tiles alone, so it equals the position in tiles_ and the number in
      // the control names. OpenTile and ShowFuncHint rely on that.
      AddTile(tile, index++, x, top, size.width, size.height, smallestFont);
      x += size.width + kTileGap;
    }
    // Second pass for one common font: if the captions needed 11, 11 and 9, all get 9. The change
    // makes labels narrower, so they are centred again.
    for (size_t i = 0; i < tiles_.size(); ++i) {
      auto* label = dynamic_cast<vcl::TLabel*>(pnlFunc->FindComponent(TileName("lblFunc_", static_cast<int>(i))));
      if (label == nullptr) continue;
      label->Font().SetSize(smallestFont);
      label->SetLeft(tiles_[i].left + (tiles_[i].width - label->Width()) / 2);
    }
    return true;
  } catch (const std::exception& e) {
    common::LogError("[ParseFuncAreas]:" + std::string(e.what()));
    common::LogError("解析首页配置失败：" + std::string(e.what()));
    return false;
  }
}

// Emptying the list after freeing is what lets this run again, at the next build or in
// FormDestroy, without freeing a control twice.
void TfrmHomepage::ClearTileControls() {
  for (vcl::TComponent* control : tileControls_) control->Free();
  tileControls_.clear();
}

// Adds the record first and then the controls on top of it. smallestFont goes in and out: it is
// lowered when this caption needs a smaller font than those before.
void TfrmHomepage::AddTile(const LayoutTile& tile, int index, int x, int top, int width, int height,
                           int& smallestFont) {
  HomeTile record{x, top, width, height, false, tile.hasFuncCode, tile.funcCode, tile.funcParams};
  tiles_.push_back(record);
  // Captures the index and not the record, since tiles_ may move its elements while further tiles
  // are added.
  auto open = [this, index](vcl::TObject*) { OpenTile(index); };
  // Stays at -1 without an icon, and the caption is then centred in the tile; otherwise it starts
  // right under the icon.
  int captionTop = -1;
  // A refused path costs the icon only: the tile gets its caption and can still be opened.
  if (tile.hasImage && !IsSafeImagePath(tile.image)) {
    common::LogError("[ParseFuncAreas]:icon path refused (absolute or holding \"..\")");
  } else if (tile.hasImage) {
    auto* icon = vcl::Create<vcl::TImage>(pnlFunc);
    tileControls_.push_back(icon);
    icon->SetName(TileName("imgFunc_", index));
    icon->SetParent(pnlFunc);
    icon->SetTag(index);
    icon->SetCenter(true);
    icon->Picture().LoadFromFile(win::ResolvePath(Picture(tile.image)));
    icon->SetBounds(x + (width - kTileIcon) / 2, top + (height - kTileIcon) / 2, kTileIcon, kTileIcon);
    icon->OnClick = open;
    captionTop = icon->Top() + icon->Height();
  }
  // Ends the whole build through the handler in ParseFuncAreas, so the tiles after this one are
  // not added.
  if (!tile.hasCaption) throw rtl::Exception("layout tile without labels/main/caption");
  auto* label = vcl::Create<vcl::TLabel>(pnlFunc);
  tileControls_.push_back(label);
  label->SetName(TileName("lblFunc_", index));
  label->SetParent(pnlFunc);
  label->SetTag(index);
  label->SetTransparent(true);
  label->SetParentFont(false);
  label->Font().SetName("微软雅黑");
  label->Font().SetSize(kCaptionFontSize);
  label->Font().SetColor(kCaptionColor);
  label->Font().SetStyle({});
  label->SetCaption(tile.caption);
  while (label->Width() > width && label->Font().Size() > 1) label->Font().SetSize(label->Font().Size() - 1);
  // The loop above takes off one point at a time until the caption fits or the size is 1; the
  // smallest result is kept for the second pass of ParseFuncAreas.
  smallestFont = std::min(smallestFont, label->Font().Size());
  label->SetLeft(x + (width - label->Width()) / 2);
  label->SetTop(captionTop >= 0 ? captionTop : top + (height - label->Height()) / 2);
  label->OnClick = open;
  if (tile.notice) {
    auto* bell = vcl::Create<vcl::TImage>(pnlFunc);
    tileControls_.push_back(bell);
    bell->SetName(TileName("imgFuncHint_", index));
    bell->SetParent(pnlFunc);
    bell->SetTag(index);
    bell->SetCenter(true);
    bell->Picture().LoadFromFile(win::ResolvePath(Picture(kBellPicture)));
    bell->SetBounds(x + width - kBellSize, top + 1, kBellSize, kBellSize);
    // Hidden until ShowFuncHint, which BuildFunctionArea calls after the tiles, finds a pending
    // item for the function.
    bell->SetVisible(false);
  }
}

// Only tiles marked with notice have a bell, so a missing one is normal and skipped. ApplyItem
// calls this too, so the bells follow the lists without a rebuild.
void TfrmHomepage::ShowFuncHint() {
  try {
    for (size_t i = 0; i < tiles_.size(); ++i) {
      auto* bell = dynamic_cast<vcl::TControl*>(pnlFunc->FindComponent(TileName("imgFuncHint_", static_cast<int>(i))));
      if (bell == nullptr) continue;
      bell->SetVisible(tiles_[i].hasFuncCode && HasPendingItem(todoItems_, reminderItems_, tiles_[i].funcCode));
    }
  } catch (const std::exception& e) {
    common::LogError("[ShowFuncHint]:" + std::string(e.what()));
  }
}

void TfrmHomepage::OpenTile(int index) {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return;
  const HomeTile& tile = tiles_[static_cast<size_t>(index)];
  if (tile.funcCode.empty()) return;
  common::GetIPlatformManager()->OpenFunction(nullptr, tile.funcCode, tile.funcParams);
}

void TfrmHomepage::pnlFuncPaint(vcl::TObject* sender) {
  // A new width means new tile sizes. The width is noted before the build, so that a paint set off
  // by the build does not start another one.
  if (pnlFunc->Width() != lastFuncWidth_) {
    lastFuncWidth_ = pnlFunc->Width();
    BuildFunctionArea();
  }
  if (sender == pnlFunc) PaintTiles();
}

// Draws the outline, then three rings growing outwards by a pixel each, and last a white inside.
// For a tile from 10 to 110 the outermost ring runs from 7 to 113.
void TfrmHomepage::PaintTiles() {
  vcl::TCanvas* canvas = pnlFunc->Canvas();
  if (canvas == nullptr) return;
  for (const HomeTile& tile : tiles_) {
    const vcl::TRect rect{tile.left, tile.top, tile.left + tile.width, tile.top + tile.height};
    canvas->Brush().SetColor(tile.hovered ? kHoverOutline : vcl::clWhite);
    canvas->FrameRect(rect);
    for (int grow = 1; grow <= 3; ++grow) {
      canvas->Brush().SetColor(kShadows[grow - 1]);
      canvas->FrameRect(rect.Inflate(grow, grow));
    }
    canvas->Brush().SetColor(vcl::clWhite);
    canvas->FillRect(rect.Inflate(-1, -1));
  }
}

// Also takes moves reported by another control, whose coordinates are its own and are first
// converted to the panel's.
void TfrmHomepage::pnlFuncMouseMove(vcl::TObject* sender, vcl::TShiftState, int x, int y) {
  vcl::TPoint point{x, y};
  if (auto* control = dynamic_cast<vcl::TControl*>(sender); control != nullptr && control != pnlFunc) {
    point = pnlFunc->ScreenToClient(control->ClientToScreen(point));
  }
  bool changed = false;
  bool overFunction = false;
  // Runs through all tiles without stopping at a hit, because the one the mouse has just left must
  // lose its mark. The repaint is asked for only on a change, not on each move.
  for (HomeTile& tile : tiles_) {
    const bool hovered = tile.left < point.X && point.X < tile.left + tile.width && tile.top < point.Y &&
                         point.Y < tile.top + tile.height;
    changed = changed || hovered != tile.hovered;
    tile.hovered = hovered;
    // A tile without a function code gets the outline but no hand, as OpenTile does nothing for
    // it.
    overFunction = overFunction || (hovered && !tile.funcCode.empty());
  }
  if (changed) pnlFunc->Invalidate();
  pnlFunc->SetCursor(overFunction ? vcl::crHandPoint : vcl::crDefault);
}

// The event brings no position, so the cursor is asked. The bounds are tested as in
// pnlFuncMouseMove, borders excluded, so that a click goes to the tile that hovering would
// outline.
void TfrmHomepage::pnlFuncClick(vcl::TObject*) {
  win::POINT cursor{};
  win::GetCursorPos(&cursor);
  const vcl::TPoint point = pnlFunc->ScreenToClient(vcl::TPoint{cursor.x, cursor.y});
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const HomeTile& tile = tiles_[i];
    if (tile.left < point.X && point.X < tile.left + tile.width && tile.top < point.Y &&
        point.Y < tile.top + tile.height) {
      OpenTile(static_cast<int>(i));
    }
  }
}

}  // namespace velquor

#pragma once
// The virtual tree's header: its columns (caption, width, visibility, alignment), height and options.

#include <memory>
#include <string>
#include <vector>

#include "grid/grid_types.h"
#include "vcl/graphics/color.h"
#include "vcl/kernel/enum_set.h"

namespace grid {

enum TVTColumnOption : uint8_t { coVisible, coResizable };
using TVTColumnOptions = vcl::EnumSet<TVTColumnOption>;

enum TVTHeaderOption : uint8_t { hoVisible, hoOwnerDraw };
using TVTHeaderOptions = vcl::EnumSet<TVTHeaderOption>;

// The column index that means "no column" (a tree without columns draws one column over its width).
constexpr int NoColumn = -1;

class TVirtualTreeColumn {
public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  int Width() const { return width_; }
  void SetWidth(int width) { width_ = width < 0 ? 0 : width; }
  // The smallest width the column is meant to have (owner-drawn headers keep it free of text).
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int width) { minWidth_ = width < 0 ? 0 : width; }
  TVTColumnOptions Options() const { return options_; }
  void SetOptions(TVTColumnOptions options) { options_ = options; }
  bool Visible() const { return options_.Contains(coVisible); }
  void SetVisible(bool visible) { visible ? options_.Include(coVisible) : options_.Exclude(coVisible); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
  // What a form designer keeps with a column for its own use.
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }

private:
  std::string text_;
  std::string hint_;
  int tag_ = 0;
  int width_ = 50;
  int minWidth_ = 10;
  TVTColumnOptions options_{coVisible, coResizable};
  TAlignment alignment_ = taLeftJustify;
};

class TVTHeader {
public:
  int Height() const { return height_; }
  void SetHeight(int height) { height_ = height < 0 ? 0 : height; }
  TVTHeaderOptions Options() const { return options_; }
  void SetOptions(TVTHeaderOptions options) { options_ = options; }
  // Shown: the option is set and there are columns.
  bool Shown() const { return options_.Contains(hoVisible) && !columns_.empty(); }
  vcl::TColor Background() const { return background_; }
  void SetBackground(vcl::TColor color) { background_ = color; }

  TVirtualTreeColumn& AddColumn();
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // rtl::EOutOfRange outside 0..ColumnCount-1.
  TVirtualTreeColumn& Column(int index);
  const TVirtualTreeColumn& Column(int index) const;
  void ClearColumns() { columns_.clear(); }

private:
  std::vector<std::unique_ptr<TVirtualTreeColumn>> columns_;
  int height_ = 19;
  TVTHeaderOptions options_;
  vcl::TColor background_ = vcl::clBtnFace;
};

}  // namespace grid

#pragma once
// TIntelligentSearchBox: what the two search edits share. A rounded box showing the chosen text (or a
// grey prompt), with an optional picture at each end; a click on it or the focus entering it opens its
// pop-up form, which lies over the box with an edit and the list of matches. Choosing a match puts its
// text into the box and fires OnCompleteSelect with the match's data pointer. An error text turns the
// frame red-orange and shows a balloon under the open pop-up.

#include <cstdint>
#include <functional>
#include <string>

#include "controls/arrow_direction.h"
#include "controls/nuv_edit.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/picture.h"

namespace controls {

class TIntelligentSearchPopBase;

using TCompleteSelectEvent = std::function<void(vcl::TObject* sender, void* aPointer)>;

enum TMarginPictureCursor : uint8_t { mpcLeft, mpcRight };
using TMarginPictureCursors = uint8_t;  // bit i: TMarginPictureCursor i

inline constexpr vcl::TColor kSearchBorderColor = 0xE8E4E3;

class TIntelligentSearchBox : public vcl::TCustomControl {
public:
  ~TIntelligentSearchBox() override;
  static const rtl::PropertyTable<TIntelligentSearchBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  // Text(): the chosen text; setting it repaints.
  const std::string& DefaultText() const { return defaultText_; }
  void SetDefaultText(const std::string& text);
  vcl::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(vcl::TColor color);
  vcl::TBitmap& BitMap() { return bitMap_; }
  const vcl::TBitmap& BitMap() const { return bitMap_; }
  vcl::TPicture& PrePicture() { return prePicture_; }
  const vcl::TPicture& PrePicture() const { return prePicture_; }
  int MarginLeft() const { return marginLeft_; }
  void SetMarginLeft(int margin);    // below 4 becomes 4
  int MarginRight() const { return marginRight_; }
  void SetMarginRight(int margin);
  TMarginPictureCursors MarginCursor() const { return marginCursor_; }
  void SetMarginCursor(TMarginPictureCursors cursors) { marginCursor_ = cursors; }
  int ShowMaxCount() const { return showMaxCount_; }
  void SetShowMaxCount(int count) { showMaxCount_ = count; }
  THintType CustomedHintType() const;
  void SetCustomedHintType(THintType type);
  const std::string& CustomedHintText() const;
  // A text that differs, ignoring case, is stored in the pop-up and its balloon made anew.
  void SetCustomedHintText(const std::string& text);
  TArrowDirection FixHint() const;
  void SetFixHint(TArrowDirection direction);
  const std::string& ExtraTag() const { return extraTag_; }
  void SetExtraTag(const std::string& tag) { extraTag_ = tag; }

  // Enabled, an error type and an error text.
  bool InErrorState() const;
  vcl::TColor FrameColor() const;
  TIntelligentSearchPopBase& Popup() const { return *popup_; }
  // Opens the pop-up over the box, as a click does.
  void OpenPopup();

  // Where the pictures and the text lie.
  int PrePictureLeft() const { return marginLeft_; }
  int BitMapLeft() const { return Width() - bitMap_.Width() - marginRight_; }
  // Draws the box's frame, pictures and text (the pop-up draws the first two the same way).
  void PaintPictures(vcl::TCanvas& canvas) const;
  void PaintFrame(vcl::TCanvas& canvas, int width, int height, vcl::TColor color) const;

  TCompleteSelectEvent OnCompleteSelect;

protected:
  // The pop-up is made by the descendant and owned by the box.
  TIntelligentSearchBox(vcl::TComponent* owner, TIntelligentSearchPopBase* popup);
  // The descendant's unit remembers the control whose pop-up is open.
  virtual void MakeCurrent() = 0;
  virtual void BeforeOpening() {}

  void Paint() override;
  void Click() override;
  void DoEnter() override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void CreateHandle() override;
  void BoundsChanged(bool sizeChanged) override;

private:
  void ApplyRegion();
  bool OverPicture(int x, int y) const;

  TIntelligentSearchPopBase* popup_;
  std::string defaultText_;
  vcl::TColor borderColor_ = kSearchBorderColor;
  vcl::TBitmap bitMap_;
  vcl::TPicture prePicture_;
  int marginLeft_ = 4;
  int marginRight_ = 4;
  TMarginPictureCursors marginCursor_ = 0;
  int showMaxCount_ = 1000;
  std::string extraTag_;
};

}  // namespace controls

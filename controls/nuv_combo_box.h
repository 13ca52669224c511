#pragma once
// TNuvComboBox: the kit's drop-down selection box. Forms fill Items with display texts and RelateItems with
// the codes at the same index. It draws a flat border and chevron in the kit's state colours, can widen
// its open list to the longest entry, shows the whole text of a clipped entry while the list is open, shows
// an error balloon (on focus for the list style, on pointing otherwise), moves the focus on Enter and hands
// the mouse wheel to its form instead of changing the choice.

#include <memory>
#include <string>

#include "controls/arrow_direction.h"
#include "controls/nuv_edit.h"
#include "rtl/string_list.h"
#include "vcl/controls/combo_box.h"

namespace controls {

class TClippedEntryHint;
class TControlMsgHint;

// The text of an 8-bit (GBK) string made of utf8: characters GBK cannot hold become "?".
std::string AsGbkText(const std::string& utf8);
// The index of the first entry with the greatest GBK byte length; -1 for none.
int LongestEntryIndex(const rtl::StringList& items);

class TNuvComboBox : public vcl::TCustomComboBox {
public:
  explicit TNuvComboBox(vcl::TComponent* owner);
  ~TNuvComboBox() override;

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TNuvComboBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  vcl::TEventSlot FindEvent(std::string_view name) override;
  bool ReadLayoutProperty(std::string_view path, const vcl::LayoutValue& value) override;

  // The codes parallel to Items; writing copies the lines.
  const rtl::StringList& RelateItems() const { return relateItems_; }
  void SetRelateItems(const rtl::StringList& items) { relateItems_.Assign(items); }
  bool ShowRelateItems() const { return showRelateItems_; }
  void SetShowRelateItems(bool value) { showRelateItems_ = value; }
  const std::string& ItemsHeaderWord() const { return itemsHeaderWord_; }
  void SetItemsHeaderWord(const std::string& word) { itemsHeaderWord_ = word; }
  const std::string& RelateItemsHeaderWord() const { return relateItemsHeaderWord_; }
  void SetRelateItemsHeaderWord(const std::string& word) { relateItemsHeaderWord_ = word; }
  bool ActiveHintWhenHidden() const { return activeHintWhenHidden_; }
  void SetActiveHintWhenHidden(bool value) { activeHintWhenHidden_ = value; }
  vcl::TColor HintBackGroundColor() const { return hintBackGroundColor_; }
  void SetHintBackGroundColor(vcl::TColor color) { hintBackGroundColor_ = color; }
  bool AutoCalDropArrayWidth() const { return autoCalDropArrayWidth_; }
  void SetAutoCalDropArrayWidth(bool value);
  bool TabOnEnter() const { return tabOnEnter_; }
  void SetTabOnEnter(bool value) { tabOnEnter_ = value; }
  THintType CustomedHintType() const { return hintType_; }
  void SetCustomedHintType(THintType type);
  const std::string& CustomedHintText() const { return hintText_; }
  void SetCustomedHintText(const std::string& text);
  TArrowDirection FixHint() const { return fixHint_; }
  void SetFixHint(TArrowDirection direction) { fixHint_ = direction; }
  const std::string& ExtraTag() const { return extraTag_; }
  void SetExtraTag(const std::string& tag) { extraTag_ = tag; }
  // Kept for stored forms; the painting uses the kit's state colours.
  vcl::TColor SelectButtonColor() const { return selectButtonColor_; }
  void SetSelectButtonColor(vcl::TColor c) { StoreColor(selectButtonColor_, c); }
  vcl::TColor SelectBorderColor() const { return selectBorderColor_; }
  void SetSelectBorderColor(vcl::TColor c) { StoreColor(selectBorderColor_, c); }
  vcl::TColor UnSelectButtonColor() const { return unSelectButtonColor_; }
  void SetUnSelectButtonColor(vcl::TColor c) { StoreColor(unSelectButtonColor_, c); }
  vcl::TColor UnSelectBorderColor() const { return unSelectBorderColor_; }
  void SetUnSelectBorderColor(vcl::TColor c) { StoreColor(unSelectBorderColor_, c); }
  vcl::TColor DisableColor() const { return disableColor_; }
  void SetDisableColor(vcl::TColor c) { StoreColor(disableColor_, c); }
  vcl::TColor OutBackGroudColor() const { return outBackGroudColor_; }
  void SetOutBackGroudColor(vcl::TColor c) { StoreColor(outBackGroudColor_, c); }

  bool Hot() const { return hot_; }
  bool InErrorState() const { return Enabled() && hintType_ == htErr && !hintText_.empty(); }
  TControlMsgHint* Balloon() const { return balloon_; }
  // The clipped-entry hint while shown, else null.
  const TClippedEntryHint* ClippedEntryHint() const;
  // The width an entry may take before it counts as clipped.
  int TextWidth() const;
  // The code of the chosen entry; "" when none is chosen or it has no code.
  std::string RelateText() const;

  void SetEnabled(bool enabled) override;
  void WndProc(vcl::TMessage& message) override;
  void PaintControl(vcl::TCanvas& canvas) override;
  void Loaded() override;
  void Click() override;

  vcl::TNotifyEvent OnMouseMoveIn;
  vcl::TNotifyEvent OnMouseMoveOut;

protected:
  void Change() override;
  void DropDown() override;
  void CloseUp() override;
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(char32_t& key) override;
  bool WantsKey(uint16_t key) const override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void DrawItem(int index, const vcl::TRect& rect, vcl::TOwnerDrawState state) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
  bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }
  void StoreColor(vcl::TColor& field, vcl::TColor value);
  void SetHot(bool value);
  void ApplyListWidth(bool widen);
  void ReapplyListWidth() { ApplyListWidth(autoCalDropArrayWidth_ && !activeHintWhenHidden_); }
  void HandWheelToForm(vcl::TMessage& message);
  // Balloon
  void ShowErrorBalloon(TArrowDirection direction);
  void ReleaseErrorBalloon();
  // Clipped-entry hint
  std::string ClippedEntryText(int index) const;
  void ShowClippedEntryHint(int index);
  void HideClippedEntryHint();
  void PaintFrameAndArrow(vcl::TCanvas& canvas);

  rtl::StringList relateItems_;
  bool showRelateItems_ = false;
  std::string itemsHeaderWord_;
  std::string relateItemsHeaderWord_;
  bool activeHintWhenHidden_ = false;
  vcl::TColor hintBackGroundColor_ = vcl::clInfoBk;
  bool autoCalDropArrayWidth_ = false;
  bool tabOnEnter_ = true;
  THintType hintType_ = htErr;
  std::string hintText_;
  TArrowDirection fixHint_ = adDefault;
  std::string extraTag_;
  vcl::TColor selectButtonColor_ = 13077901;
  vcl::TColor selectBorderColor_ = 8388608;
  vcl::TColor unSelectButtonColor_ = 14597308;
  vcl::TColor unSelectBorderColor_ = 8388608;
  vcl::TColor disableColor_ = 8421504;
  vcl::TColor outBackGroudColor_ = vcl::cl3DLight;

  bool hot_ = false;
  bool hintChanged_ = false;
  TControlMsgHint* balloon_ = nullptr;
  std::unique_ptr<TClippedEntryHint> clippedHint_;
};

}  // namespace controls

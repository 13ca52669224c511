/*
 * Keeps the combo box's state in step with focus, pointer, keys and layout loading. Focus and
 * pointer events set the hot flag and show or release the error balloon, while clicks, closing the
 * list and losing the focus put away the clipped-entry hint. The width of the open list is worked
 * out again from the current entries on loading, on a change and on entry. The hint setters mark
 * the hint as changed, which makes the next ShowErrorBalloon replace a balloon that still shows
 * the old text.
 */
#include "controls/nuv_combo_box.h"

#include "controls/clipped_entry_hint.h"
#include "controls/control_msg_hint.h"
#include "controls/enter_char.h"
#include "controls/kit_colors.h"
#include "controls/nuv_public.h"
#include "rtl/encoding.h"
#include "rtl/gbk_text.h"
#include "rtl/strings.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/system_info.h"

namespace controls {

namespace {


// Bytes of the UTF-8 sequence that starts with lead.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

}  // namespace

std::string AsGbkText(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    // Capped at the bytes left, so a sequence cut off at the end stays inside the string: a lone
    // final 0xE4 gives min(3, 1) = 1.
    size_t n = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    std::string_view ch(utf8.data() + i, n);
    try {
      // Run only for its exception; the converted bytes are dropped. The result stays UTF-8, with
      // one "?" for a whole character GBK lacks, not one for each of its bytes.
      rtl::Utf8ToGbk(ch);
      out.append(ch);
    } catch (const rtl::Exception&) {
      out.push_back('?');
    }
    i += n;
  }
  return out;
}

int LongestEntryIndex(const rtl::StringList& items) {
  // Starting below zero lets an entry of length 0 win, so -1 comes back only for an empty list.
  // Lengths 4, 6, 6 give index 1, as a tie keeps the earlier entry.
  int best = -1, bestLength = -1;
  for (int i = 0; i < items.Count(); ++i) {
    int length = rtl::GbkByteLength(AsGbkText(items[i]));
    if (length > bestLength) {
      best = i;
      bestLength = length;
    }
  }
  return best;
}

TNuvComboBox::TNuvComboBox(vcl::TComponent* owner)
    : vcl::TCustomComboBox(owner), clippedHint_(std::make_unique<TClippedEntryHint>(*this)) {
  SetStyle(vcl::csOwnerDrawFixed);
  SetItemHeight(26);
  Font().SetName("微软雅黑");
  Font().SetSize(11);
  ApplyNuvFont(Font());
  SetParentFont(false);
}

// Hides the popup while the box it refers to is still whole; clippedHint_ itself is destroyed with
// the members afterwards.
TNuvComboBox::~TNuvComboBox() { HideClippedEntryHint(); }

const vcl::TComponentClass& TNuvComboBox::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TNuvComboBox>("TNuvComboBox", &vcl::TCustomComboBox::StaticClass());
  return cls;
}

vcl::TEventSlot TNuvComboBox::FindEvent(std::string_view name) {
  vcl::TEventSlot slot =
      vcl::FindEventSlot(name, {{"OnMouseMoveIn", &OnMouseMoveIn}, {"OnMouseMoveOut", &OnMouseMoveOut}});
  return std::holds_alternative<std::monostate>(slot) ? vcl::TCustomComboBox::FindEvent(name) : slot;
}

std::string TNuvComboBox::RelateText() const {
  int index = ItemIndex();
  // Nothing keeps the two lists equally long, so the index is checked against the codes too: entry
  // 3 with three codes gives "".
  return index >= 0 && index < relateItems_.Count() ? relateItems_[index] : std::string();
}

int TNuvComboBox::TextWidth() const { return Width() - win::GetSystemMetrics(win::SM_CXVSCROLL); }

void TNuvComboBox::StoreColor(vcl::TColor& field, vcl::TColor value) {
  field = value;
  if (!Designing()) Invalidate();
}

void TNuvComboBox::SetAutoCalDropArrayWidth(bool value) {
  autoCalDropArrayWidth_ = value;
  // Widening is left out while ActiveHintWhenHidden is on, since DrawItem then shows clipped
  // entries in a hint. Passing false leaves the present list width alone.
  ApplyListWidth(value && !activeHintWhenHidden_);
}

// The open list as wide as the longest entry (the first of the greatest 8-bit length) and a scroll bar.
void TNuvComboBox::ApplyListWidth(bool widen) {
  if (!widen) return;
  // Entries are compared by byte length, and only the winner is measured in pixels.
  int longest = LongestEntryIndex(Items());
  if (longest < 0) return;
  vcl::TCanvas measure;
  // The measuring canvas is a fresh one, so without the box's font the width would be that of
  // another typeface or size.
  measure.Font().Assign(Font());
  int width = measure.TextWidth(AsGbkText(Items()[longest]));
  // A 150-pixel text and a metric of 17 give 177. The extra 10 takes in the 8 pixels by which
  // DrawItem indents the text.
  SetDroppedWidth(width + win::GetSystemMetrics(win::SM_CYHSCROLL) + 10);
}

void TNuvComboBox::SetCustomedHintType(THintType type) {
  if (type == hintType_) return;
  // Taken before the field changes, so that the box repaints only if the error state flips; with
  // an empty hint text a new type alters nothing on screen.
  bool wasError = InErrorState();
  hintType_ = type;
  hintChanged_ = true;
  if (wasError != InErrorState()) Invalidate();
}

void TNuvComboBox::SetCustomedHintText(const std::string& text) {
  if (rtl::SameText(text, hintText_)) return;
  bool wasError = InErrorState();
  hintText_ = text;
  hintChanged_ = true;
  if (wasError != InErrorState()) Invalidate();
}

void TNuvComboBox::SetEnabled(bool enabled) {
  vcl::TCustomComboBox::SetEnabled(enabled);
  SetColor(enabled ? vcl::clWindow : kDisabledBackground);
}

void TNuvComboBox::SetHot(bool value) {
  if (value == hot_) return;
  hot_ = value;
  if (!Designing()) Invalidate();
}

void TNuvComboBox::Loaded() {
  vcl::TCustomComboBox::Loaded();
  // A layout may set AutoCalDropArrayWidth before the entries are there, so the width is worked
  // out again once everything is read.
  ReapplyListWidth();
}

void TNuvComboBox::Change() {
  ReapplyListWidth();
  vcl::TCustomComboBox::Change();
}

void TNuvComboBox::Click() {
  HideClippedEntryHint();
  vcl::TCustomComboBox::Click();
}

void TNuvComboBox::DropDown() {
  ReleaseErrorBalloon();
  vcl::TCustomComboBox::DropDown();
}

void TNuvComboBox::CloseUp() {
  HideClippedEntryHint();
  vcl::TCustomComboBox::CloseUp();
}

void TNuvComboBox::DoEnter() {
  ReapplyListWidth();
  SetHot(true);
  vcl::TCustomComboBox::DoEnter();
  if (!Designing() && Style() == vcl::csDropDownList) ShowErrorBalloon(fixHint_);
}

void TNuvComboBox::DoExit() {
  HideClippedEntryHint();
  SetHot(false);
  ReleaseErrorBalloon();
  vcl::TCustomComboBox::DoExit();
}

void TNuvComboBox::KeyPress(char32_t& key) {
  // The inherited handling comes first, so if it clears or changes Enter the focus stays here.
  vcl::TCustomComboBox::KeyPress(key);
  if (key == kEnterChar && tabOnEnter_) {
    // Posted rather than sent, so Tab is handled after this key press is finished; zeroing the key
    // then uses up the Enter.
    win::PostMessage(Handle(), win::WM_KEYDOWN, win::VK_TAB, 0);
    key = 0;
  }
}

bool TNuvComboBox::WantsKey(uint16_t key) const {
  return (key == win::VK_RETURN && tabOnEnter_) || vcl::TCustomComboBox::WantsKey(key);
}

void TNuvComboBox::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft) SetHot(true);
  vcl::TCustomComboBox::MouseDown(button, shift, x, y);
}

void TNuvComboBox::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft) SetHot(true);
  vcl::TCustomComboBox::MouseUp(button, shift, x, y);
}

// The wheel scrolls the form, never the choice.
void TNuvComboBox::HandWheelToForm(vcl::TMessage& message) {
  vcl::TCustomForm* form = ParentForm();
  // Set before the form is looked up, so the wheel counts as handled even for a box without a
  // form.
  message.Result = 1;
  if (!form) return;
  if (form->CanFocus()) form->SetFocus();
  form->Perform(win::WM_MOUSEWHEEL, message.WParam, message.LParam);
}

void TNuvComboBox::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    // Returns without the inherited WndProc, which could otherwise move the choice.
    case win::WM_MOUSEWHEEL: HandWheelToForm(message); return;
    case vcl::CM_MOUSEENTER:
      if (!Designing()) {
        SetHot(true);
        // The constructor's csOwnerDrawFixed falls under this test, so a box left in that style
        // gets its balloon on pointing, not in DoEnter.
        if (Style() != vcl::csDropDownList) ShowErrorBalloon(adBottom);
        if (OnMouseMoveIn) OnMouseMoveIn(this);
      }
      break;
    case vcl::CM_MOUSELEAVE:
      if (!Designing()) {
        // A focused box stays hot when the pointer leaves; DoExit clears the flag later.
        if (!Focused()) SetHot(false);
        ReleaseErrorBalloon();
        if (OnMouseMoveOut) OnMouseMoveOut(this);
      }
      break;
    default: break;
  }
  vcl::TCustomComboBox::WndProc(message);
}

}  // namespace controls

#include "controls/intelligent_search_ex.h"

#include <algorithm>

#include "controls/clipboard_w.h"
#include "controls/graphics_w.h"
#include "controls/quilon_edit_w.h"
#include "controls/search_box_pick.h"
#include "rtl/strings.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/list_box.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace controls {

namespace {

TIntelligentSearchEx* currentSearchEx = nullptr;

constexpr char32_t kCtrlV = 0x16;  // the character Ctrl+V types

}  // namespace

// --- Tfrm_IntelligentSearchPopEx ---

Tfrm_IntelligentSearchPopEx::Tfrm_IntelligentSearchPopEx(vcl::TComponent* owner)
    : TIntelligentSearchPopBase(owner) {
  // A paste replaces the whole keyword; the clipboard's text keeps every character (it is UTF-8).
  vcl::TControl::TWndMethod editProc = Edit().WindowProc();
  Edit().SetWindowProc([this, editProc](vcl::TMessage& message) {
    if (message.Msg == win::WM_PASTE || (message.Msg == win::WM_CHAR && message.WParam == kCtrlV)) {
      Paste();
      return;
    }
    editProc(message);
  });
}

const vcl::TComponentClass& Tfrm_IntelligentSearchPopEx::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<Tfrm_IntelligentSearchPopEx>(
      "Tfrm_IntelligentSearchPopEx", &vcl::TForm::StaticClass());
  return cls;
}

TIntelligentSearchBox* Tfrm_IntelligentSearchPopEx::CurrentControl() const { return currentSearchEx; }

void Tfrm_IntelligentSearchPopEx::Refresh() {
  if (rowHeight_ == 0) {
    vcl::TCanvas measure;
    measure.Font().Assign(List().Font());
    rowHeight_ = WideTextHeight(&measure, "测试文字高度");
    List().SetItemHeight(rowHeight_ + 4);
  }
  matches_.reset();
  if (OnSearch) matches_ = OnSearch(rtl::Trim(Edit().WideText()));
  FillList();
}

void Tfrm_IntelligentSearchPopEx::ListFilled(int rows) {
  TIntelligentSearchBox* control = CurrentControl();
  const int listHeight = std::min(kMaxVisibleRows, std::max(rows, 1)) * (rowHeight_ + 4);
  List().SetHeight(listHeight);
  if (control != nullptr) SetClientHeight(listHeight + control->Height() + 2);
}

void Tfrm_IntelligentSearchPopEx::MouseOverList() { List().SetFocus(); }

void Tfrm_IntelligentSearchPopEx::Paste() {
  if (ClipboardW().HasText()) Edit().SetWideText(rtl::Trim(ClipboardW().AsWideText()));
}

// --- TIntelligentSearchEx ---

TIntelligentSearchEx::TIntelligentSearchEx(vcl::TComponent* owner)
    : TIntelligentSearchBox(owner, vcl::Create<Tfrm_IntelligentSearchPopEx>(nullptr)) {}

TIntelligentSearchEx::~TIntelligentSearchEx() {
  if (currentSearchEx == this) currentSearchEx = nullptr;
}

const vcl::TComponentClass& TIntelligentSearchEx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TIntelligentSearchEx>("TIntelligentSearchEx", &vcl::TCustomControl::StaticClass());
  return cls;
}

Tfrm_IntelligentSearchPopEx& TIntelligentSearchEx::SearchPopup() const {
  return static_cast<Tfrm_IntelligentSearchPopEx&>(Popup());
}

const TIntelligentSearchEvent& TIntelligentSearchEx::OnSearch() const { return SearchPopup().OnSearch; }

void TIntelligentSearchEx::SetOnSearch(TIntelligentSearchEvent handler) { SearchPopup().OnSearch = std::move(handler); }

TIntelligentSearchEx* TIntelligentSearchEx::Current() { return currentSearchEx; }

void TIntelligentSearchEx::MakeCurrent() { currentSearchEx = this; }

namespace {

// The test driver's "pick": the pop-up opened, the item typed as the keyword (the view is asked for its
// matches) and the match of that text chosen, as a person picks it. "KEYWORD=ITEM" types the keyword
// (such as a name's pinyin initials) and chooses the item among its matches.
void PickInSearchBoxEx(vcl::driver::TestDriver&, TIntelligentSearchEx& box, const std::string& choice) {
  const size_t split = choice.find('=');
  const std::string keyword = choice.substr(0, split);
  const std::string item = split == std::string::npos ? choice : choice.substr(split + 1);
  box.OpenPopup();
  box.SearchPopup().Edit().SetWideText(keyword);
  ChooseSearchRow(box, item);
}

// Taken back when the library goes: a plug-in may be what loaded it.
struct SearchExPickRegistration {
  SearchExPickRegistration() { vcl::driver::RegisterPickAction<TIntelligentSearchEx>(&PickInSearchBoxEx); }
  ~SearchExPickRegistration() { vcl::driver::PickActions().Unregister(cls); }
  const rtl::ClassRef& cls = TIntelligentSearchEx::StaticClass();
} searchExPickRegistration;

}  // namespace

}  // namespace controls

/*
 * Filters a list of choices held in memory against what the user types, by caption or by pinyin
 * index. AddItem stores a choice in the pop-up form; opening the box makes it current and asks for
 * one full listing, after which Refresh filters into matches_ and fills the list box. The pop-up
 * reaches its box through the shared currentControl pointer, so that pointer has to be set before
 * the pop-up is shown. A window message or the test driver can also mark a row, and both end in
 * choosing from the rows now listed.
 */
#include "controls/intelligent_search.h"

#include "controls/intelligent_search_pop.h"
#include "controls/pinyin_index.h"
#include "controls/quilon_edit_w.h"
#include "controls/search_box_pick.h"
#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/list_box.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/testing/test_driver.h"
#include "win/copy_data.h"
#include "win/messages.h"

namespace controls {

namespace {

// Set on opening and not cleared on closing; the destructor resets it if it still points to the
// dying control.
TIntelligentSearch* currentControl = nullptr;

}  // namespace

// --- Tfrm_IntelligentSearchPop ---

const vcl::TComponentClass& Tfrm_IntelligentSearchPop::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_IntelligentSearchPop>("Tfrm_IntelligentSearchPop", &vcl::TForm::StaticClass());
  return cls;
}

// Index i must mean the same choice in choices_ and in the search vectors. The count is tested
// after the add: the 999th choice still gets a pinyin index, the 1000th does not.
void Tfrm_IntelligentSearchPop::AddChoice(const std::string& caption, void* data) {
  choices_.AddObject(caption, data);
  upperChoices_.push_back(rtl::UpperCase(caption));
  if (choices_.Count() <= kPinyinChoices) {
    pinyin_.push_back(GetPinyinIndex(rtl::Utf8ToGbkLossy(caption)));
    upperPinyin_.push_back(rtl::UpperCase(pinyin_.back()));
  }
}

void Tfrm_IntelligentSearchPop::ClearChoices() {
  choices_.Clear();
  pinyin_.clear();
  upperChoices_.clear();
  upperPinyin_.clear();
}

void Tfrm_IntelligentSearchPop::Filter(const std::string& keyword, TStringListW& matches) const {
  rtl::UpdateScope update(matches);
  matches.Clear();
  const std::string upperKeyword = rtl::UpperCase(keyword);
  for (int i = 0; i < choices_.Count(); ++i) {
    // The size test guards choices beyond the pinyin limit: at i = 999 upperPinyin_ holds 999
    // entries at most, so the caption alone decides.
    const bool found = upperKeyword.empty() || upperChoices_[i].find(upperKeyword) != std::string::npos ||
                       (i < static_cast<int>(upperPinyin_.size()) &&
                        upperPinyin_[i].find(upperKeyword) != std::string::npos);
    if (found) matches.AddObject(choices_.Strings(i), choices_.Objects(i));
  }
}

TIntelligentSearchBox* Tfrm_IntelligentSearchPop::CurrentControl() const { return currentControl; }

void Tfrm_IntelligentSearchPop::Refresh() {
  const std::string keyword = listAll_ ? std::string() : rtl::Trim(Edit().WideText());
  // Used up by one refresh, so the next keystroke filters again.
  listAll_ = false;
  Filter(keyword, matches_);
  FillList();
}

// --- TIntelligentSearch ---

TIntelligentSearch::TIntelligentSearch(vcl::TComponent* owner)
    : TIntelligentSearchBox(owner, vcl::Create<Tfrm_IntelligentSearchPop>(nullptr)) {}

// Runs before the base destructor frees the pop-up, so the form no longer finds this box through
// CurrentControl.
TIntelligentSearch::~TIntelligentSearch() {
  if (currentControl == this) currentControl = nullptr;
}

const vcl::TComponentClass& TIntelligentSearch::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TIntelligentSearch>("TIntelligentSearch", &vcl::TCustomControl::StaticClass());
  return cls;
}

// The cast holds because the constructor passes a Tfrm_IntelligentSearchPop to the base.
Tfrm_IntelligentSearchPop& TIntelligentSearch::SearchPopup() const {
  return static_cast<Tfrm_IntelligentSearchPop&>(Popup());
}

TIntelligentSearch* TIntelligentSearch::Current() { return currentControl; }

// Trimming is only for the test; the caption is stored with its indent.
void TIntelligentSearch::AddItem(const std::string& caption, void* data) {
  if (!rtl::Trim(caption).empty()) SearchPopup().AddChoice(caption, data);
}

void TIntelligentSearch::ClearItems() { SearchPopup().ClearChoices(); }

void TIntelligentSearch::MakeCurrent() { currentControl = this; }

// The edit starts with the box's chosen text; without this the first listing would show only
// choices containing it.
void TIntelligentSearch::BeforeOpening() { SearchPopup().ListAllOnce(); }

void TIntelligentSearch::WndProc(vcl::TMessage& message) {
  if (message.Msg == win::WM_COPYDATA) {
    SelectFromOutside(message);
    return;
  }
  TIntelligentSearchBox::WndProc(message);
}

// Only the bytes the message carries are read; a row outside the list does nothing; failures are
// swallowed.
void TIntelligentSearch::SelectFromOutside(const vcl::TMessage& message) {
  try {
    const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(message.LParam);
    if (data == nullptr) return;
    vcl::TListBox& list = Popup().List();
    int row = -1;
    if (data->dwData == 0) {
      std::string text(static_cast<const char*>(data->lpData), data->lpData == nullptr ? 0 : data->cbData);
      // Cuts at the first NUL, so "AB" sent with its terminator (3 bytes) compares as "AB";
      // without a NUL the whole text stays.
      text = text.substr(0, text.find('\0'));
      // Stops at the first match, so the earliest of equal rows wins.
      for (int i = 0; i < list.Items().Count() && row < 0; ++i) {
        if (rtl::SameText(list.Items()[i], text)) row = i;
      }
    } else if (data->dwData <= static_cast<uintptr_t>(list.Items().Count())) {
      // Numbers count from 1: 3 gives row 2. The range is checked before the cast, so a huge
      // number cannot wrap into a valid row.
      row = static_cast<int>(data->dwData) - 1;
    }
    if (row < 0 || row >= list.Items().Count()) return;
    // Choose takes the row from ItemIndex, so it is marked first.
    list.SetItemIndex(row);
    Popup().Choose();
  } catch (...) {
  }
}

namespace {

// The test driver's "pick": the pop-up opened as a click opens it and the row whose text (indent trimmed)
// is the item chosen, as a person picks it. Here rather than in a file of its own, so that a plug-in
// linking this library statically keeps it.
void PickInSearchBox(vcl::driver::TestDriver&, TIntelligentSearch& box, const std::string& item) {
  box.OpenPopup();
  ChooseSearchRow(box, item);
}

// Taken back when the library goes: a plug-in may be what loaded it.
struct SearchPickRegistration {
  SearchPickRegistration() { vcl::driver::RegisterPickAction<TIntelligentSearch>(&PickInSearchBox); }
  ~SearchPickRegistration() { vcl::driver::PickActions().Unregister(cls); }
  // Calling StaticClass here completes its static before this object is complete, so at exit this
  // object is destroyed first and still has a class to unregister.
  const rtl::ClassRef& cls = TIntelligentSearch::StaticClass();
} registration;

}  // namespace

}  // namespace controls

#pragma once
// TIntelligentSearch: the search edit that holds its whole list of choices. Typed text finds a choice by
// its text or, among the first 999 choices, by the pinyin initials of its characters. A WM_COPYDATA
// message chooses a row from outside: number 0 with a text names the row by its text, any other number
// is the row's number.

#include <string>
#include <vector>

#include "controls/intelligent_search_box.h"
#include "controls/intelligent_search_pop.h"

namespace controls {

class Tfrm_IntelligentSearchPop : public TIntelligentSearchPopBase {
public:
  // Choices from the 1000th on get no pinyin index.
  static constexpr int kPinyinChoices = 999;

  explicit Tfrm_IntelligentSearchPop(vcl::TComponent* owner) : TIntelligentSearchPopBase(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void AddChoice(const std::string& caption, void* data);
  void ClearChoices();
  const TStringListW& Choices() const { return choices_; }
  // One comma-separated pinyin index per choice, for the first 999.
  const std::vector<std::string>& PinyinIndex() const { return pinyin_; }
  // The next filtering lists every choice, whatever the edit holds.
  void ListAllOnce() { listAll_ = true; }
  // The choices whose text, or else pinyin index, contains the keyword, ignoring case; all for "".
  void Filter(const std::string& keyword, TStringListW& matches) const;

protected:
  TIntelligentSearchBox* CurrentControl() const override;
  void Refresh() override;
  const TStringListW* Matches() const override { return &matches_; }

private:
  TStringListW choices_;
  std::vector<std::string> pinyin_;
  // Upper-cased once as added, so that each keystroke only searches.
  std::vector<std::string> upperChoices_;
  std::vector<std::string> upperPinyin_;
  TStringListW matches_;
  bool listAll_ = false;
};

class TIntelligentSearch : public TIntelligentSearchBox {
public:
  explicit TIntelligentSearch(vcl::TComponent* owner);
  ~TIntelligentSearch() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Captions empty after trimming are ignored.
  void AddItem(const std::string& caption, void* data);
  void ClearItems();
  Tfrm_IntelligentSearchPop& SearchPopup() const;
  // The control whose pop-up was opened last, while it exists.
  static TIntelligentSearch* Current();

  void WndProc(vcl::TMessage& message) override;

protected:
  void MakeCurrent() override;
  void BeforeOpening() override;

private:
  void SelectFromOutside(const vcl::TMessage& message);
};

}  // namespace controls

#pragma once
// TIntelligentSearchEx: the search edit that asks the view for the matches of each typed keyword through
// OnSearch. Its list is as high as its rows, at most nine; a paste replaces the whole keyword with the
// clipboard's text, trimmed.

#include <functional>
#include <memory>
#include <string>

#include "controls/intelligent_search_box.h"
#include "controls/intelligent_search_pop.h"

namespace controls {

// The matches of the keyword: each string a match, its object the match's data pointer.
using TIntelligentSearchEvent = std::function<std::unique_ptr<TStringListW>(const std::string& keyword)>;

class Tfrm_IntelligentSearchPopEx : public TIntelligentSearchPopBase {
public:
  static constexpr int kMaxVisibleRows = 9;

  explicit Tfrm_IntelligentSearchPopEx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The height of "测试文字高度" in the list's font, measured at the first search.
  int RowHeight() const { return rowHeight_; }

  TIntelligentSearchEvent OnSearch;

protected:
  TIntelligentSearchBox* CurrentControl() const override;
  void Refresh() override;
  const TStringListW* Matches() const override { return matches_.get(); }
  void ListFilled(int rows) override;
  void MouseOverList() override;

private:
  void Paste();

  std::unique_ptr<TStringListW> matches_;
  int rowHeight_ = 0;
};

class TIntelligentSearchEx : public TIntelligentSearchBox {
public:
  explicit TIntelligentSearchEx(vcl::TComponent* owner);
  ~TIntelligentSearchEx() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Kept in the pop-up.
  const TIntelligentSearchEvent& OnSearch() const;
  void SetOnSearch(TIntelligentSearchEvent handler);
  Tfrm_IntelligentSearchPopEx& SearchPopup() const;
  static TIntelligentSearchEx* Current();

protected:
  void MakeCurrent() override;
};

}  // namespace controls

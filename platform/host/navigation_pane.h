#pragma once
// The main frame's navigation down its left side, through which a person opens views: the menu's entries
// as rows of a fixed height, a top-level function (the home page) and the groups first; a group's row
// opens its functions below it and closes the group open before (one group at a time, so that the rows
// fit the frame); a function's row asks the frame to open it. Functions the host's menus hide now are
// left out, and a group with no function left goes too. The row of the front view's function is marked,
// its group open. Rows taller than the pane scroll with the wheel; the hand shows over rows.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "vcl/controls/custom_control.h"

namespace host {

// An entry of the menu: a function ("M7300-01-04-01-00") or a group with its entries.
struct NavigationEntry {
  std::string code;
  std::string caption;
  std::vector<NavigationEntry> entries;
};

inline constexpr int kNavigationWidth = 208;
inline constexpr int kNavigationRowHeight = 30;

class TNavigationPane : public vcl::TCustomControl {
public:
  explicit TNavigationPane(vcl::TComponent* owner);

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetMenu(std::vector<NavigationEntry> menu);
  // The function whose row is marked; its group opens.
  void SetCurrent(const std::string& funcCode);
  const std::string& Current() const { return current_; }

  // A row as shown: a function or a group, open or not.
  struct Row {
    const NavigationEntry* entry = nullptr;
    int level = 0;  // 0 top level, 1 a group's function
    bool group = false;
    bool open = false;
  };
  // The rows shown, from the first (the pane may be scrolled past some).
  std::vector<Row> Rows() const;
  // The row at y of the pane; -1 for none.
  int RowAt(int y) const;
  int TopRow() const { return topRow_; }

  // The codes of the functions the host's menus hide now; none hidden without it.
  std::function<std::set<std::string>()> HiddenFunctions;
  // A function's row was clicked.
  std::function<void(const std::string& funcCode)> OnOpen;

  void WndProc(vcl::TMessage& message) override;

protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) override;

private:
  void PaintRow(vcl::TCanvas& canvas, const Row& row, int top, bool hot);
  void ScrollTo(int topRow);
  void SetHotRow(int row);

  std::vector<NavigationEntry> menu_;
  std::string openGroup_;
  std::string current_;
  int topRow_ = 0;
  int hotRow_ = -1;
};

}  // namespace host

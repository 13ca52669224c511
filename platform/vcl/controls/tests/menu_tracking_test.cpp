// An open popup menu takes the keys and the mouse over it: the highlight moves over selectable entries,
// sub-menus open and close, and a chosen entry clicks once after the menu closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/controls/tests/menu_fixture.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"

namespace vcl::menu_test {
namespace {

constexpr TPoint kMenuAt{40, 30};  // form point where the menu opens

class MenuTrackingFixture : public MenuFixture {
protected:
  void Open() {
    menu->CloseMenu();
    log.clear();
    menu->Popup(kFormOrigin.X + kMenuAt.X, kFormOrigin.Y + kMenuAt.Y);
  }
  // Form points of the top menu's and the "More" sub-menu's entries.
  TPoint TopEntry(int index) const { return Middle(kMenuAt, LayOut(kTopEntries).rows.at(index)); }
  TPoint SubEntry(int index) const {
    Layout top = LayOut(kTopEntries);
    TPoint subAt{kMenuAt.X + top.size.cx, kMenuAt.Y + top.rows[3].Top - 2};
    return Middle(subAt, LayOut(kSubEntries).rows.at(index));
  }
};

constexpr uint16_t D = VK_DOWN, U = VK_UP, R = VK_RIGHT, L = VK_LEFT, Esc = win::VK_ESCAPE, Ret = win::VK_RETURN;

TEST_F(MenuTrackingFixture, KeysMoveTheHighlightOpenSubMenusAndChoose) {
  struct Case {
    std::vector<uint16_t> keys;
    std::string state;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {{D}, "0", {}},
      {{D, D}, "3", {}},  // over the separator and the disabled entry
      {{D, D, D, D}, "6", {}},  // over the hidden one
      {{D, D, D, D, D}, "0", {}},  // wraps
      {{U}, "6", {}},
      {{U, U, U}, "3", {}},
      {{R}, "-", {}},
      {{L}, "-", {}},
      {{D, R}, "0", {}},  // no sub-menu
      {{D, D, R}, "3>0", {}},
      {{D, D, R, D}, "3>2", {}},
      {{D, D, R, D, D}, "3>0", {}},
      {{D, D, R, U}, "3>2", {}},
      {{D, D, R, L}, "3", {}},
      {{D, D, R, Esc}, "3", {}},
      {{D, D, R, L, D}, "4", {}},
      {{D, D, R, D, U, R}, "3>0", {}},  // Right again starts at the first entry
      {{D, D, R, Esc, Esc}, "closed", {}},
      {{Esc}, "closed", {}},
      {{Ret}, "closed", {}},  // nothing highlighted: closes without choosing
      {{D, Ret}, "closed", {"mniOpen"}},
      {{D, D, Ret}, "3>0", {}},
      {{D, D, R, D, Ret}, "closed", {"mniGamma"}},
      {{'O'}, "closed", {"mniOpen"}},
      {{'S'}, "-", {}},  // disabled
      {{'X'}, "-", {}},  // hidden
      {{'Z'}, "-", {}},
      {{'M'}, "3>0", {}},
      {{'M', 'G'}, "closed", {"mniGamma"}},
      {{'M', 'B'}, "3>0", {}},  // hidden
      {{'C'}, "4", {}},  // two entries share it: the highlight moves between them
      {{'C', 'C'}, "6", {}},
      {{'C', 'C', 'C'}, "4", {}},
      {{'C', Ret}, "closed", {"mniClose"}},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (uint16_t k : c.keys) keys += std::to_string(k) + " ";
    SCOPED_TRACE(keys);
    Open();
    for (uint16_t key : c.keys) InputDispatcher().Key(*form, key);
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(log, c.clicked);  // the focused edit gets none of the keys
  }
}

TEST_F(MenuTrackingFixture, KeysGoBackToTheFocusedControlOnceTheMenuCloses) {
  Open();
  InputDispatcher().Key(*form, win::VK_ESCAPE);
  InputDispatcher().Key(*form, 'A');
  EXPECT_EQ(log, (std::vector<std::string>{"edit key", "edit char"}));
}

TEST_F(MenuTrackingFixture, PointingHighlightsSelectableEntriesAndOpensSubMenus) {
  struct Step {
    const char* what;
    TPoint at;
    std::string state;
  };
  const Step steps[] = {
      {"first entry", TopEntry(0), "0"},
      {"separator", TopEntry(1), "-"},
      {"disabled", TopEntry(2), "-"},
      {"entry with a sub-menu", TopEntry(3), "3>-"},
      {"into the sub-menu", SubEntry(2), "3>2"},
      {"back to its parent entry", TopEntry(3), "3>-"},
      {"sub-menu's first entry", SubEntry(0), "3>0"},
      {"another entry of the top menu", TopEntry(4), "4"},
      {"the frame", {kMenuAt.X + 1, kMenuAt.Y + 1}, "-"},
      {"outside every menu: nothing changes", {kMenuAt.X - 5, kMenuAt.Y}, "-"},
  };
  Open();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    InputDispatcher().MouseMove(*form, step.at.X, step.at.Y);
    EXPECT_EQ(State(), step.state);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuTrackingFixture, AClickChoosesOnceAndOnlyEnabledEntriesWithoutSubMenus) {
  struct Case {
    const char* what;
    std::vector<TPoint> clicks;
    std::string state;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"enabled entry", {TopEntry(0)}, "closed", {"mniOpen"}},
      {"disabled entry", {TopEntry(2)}, "-", {}},
      {"separator", {TopEntry(1)}, "-", {}},
      {"entry with a sub-menu opens it", {TopEntry(3)}, "3>-", {}},
      {"entry of the sub-menu", {TopEntry(3), SubEntry(2)}, "closed", {"mniGamma"}},
      {"a press elsewhere closes", {{kMenuAt.X + 300, kMenuAt.Y}}, "closed", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    for (TPoint p : c.clicks) InputDispatcher().Click(*form, p.X, p.Y);
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(log, c.log);  // the edit under the menu gets no press
  }
}

TEST_F(MenuTrackingFixture, TheRightButtonChoosesAsWell) {
  Open();
  InputDispatcher().RightClick(*form, TopEntry(4).X, TopEntry(4).Y);
  EXPECT_EQ(log, (std::vector<std::string>{"mniClose"}));
  EXPECT_EQ(State(), "closed");
}

}  // namespace
}  // namespace vcl::menu_test

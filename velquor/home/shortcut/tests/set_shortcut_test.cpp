// The shortcut settings dialog over a configuration service whose menu tree, ticks and limit the test
// sets: which entries show, clicks on and beside the check image, the limit, saving and the default ticks.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/nuv_speed_button.h"
#include "grid/virtual_string_tree.h"
#include "rtl/interfaced_object.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/home/shortcut/set_shortcut_dialog.h"

namespace velquor {
namespace {

using nlohmann::json;

// The menu tree with the user's ticks or the default ones applied by RefreshAllMenuItems, the limit, and
// every save.
class MenuSyspzxx : public common::testing::FakeSyspzxx {
public:
  void RefreshAllMenuItems(bool useDefault) override {
    refreshes.push_back(useDefault);
    Tick(tree, useDefault ? defaultTicks : userTicks);
  }
  void GetMenuTree(json*& menu) override { menu = &tree; }
  int32_t GetHomepageShortcutCount() override { return limit; }
  bool SaveHomepageSetting(const json& items) override {
    saves.push_back(items);
    return saveWorks;
  }
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = nullptr; }

  json tree;
  std::set<std::string> userTicks, defaultTicks;
  int limit = 3;
  bool saveWorks = true;
  std::vector<bool> refreshes;
  std::vector<json> saves;

private:
  static void Tick(json& entries, const std::set<std::string>& codes) {
    for (auto& entry : entries) {
      entry["check"] = codes.count(entry["CODE"].get<std::string>()) > 0;
      if (entry.contains("subList")) Tick(entry["subList"], codes);
    }
  }
};

json ShortcutEntry(const std::string& code, bool visible = true, bool disable = false, json children = nullptr) {
  json entry = {{"CODE", code}, {"DISPLAYNAME", "功能" + code}, {"visible", visible}, {"disable", disable}};
  if (!children.is_null()) entry["subList"] = std::move(children);
  return entry;
}

// Tree order: 01 (01-01, 01-02 disabled), 03 (03-01); 02 and its child are hidden.
json ShortcutMenuTree() {
  return json::array(
      {ShortcutEntry("01", true, false, json::array({ShortcutEntry("01-01"), ShortcutEntry("01-02", true, true)})),
       ShortcutEntry("02", false, false, json::array({ShortcutEntry("02-01")})),
       ShortcutEntry("03", true, false, json::array({ShortcutEntry("03-01")}))});
}

constexpr int kHeader = 0;  // the header band is not shown
constexpr int kRow = 24;

class SetShortcutTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  SetShortcutTest() {
    menu->tree = ShortcutMenuTree();
    menu->userTicks = {"01-01"};
    menu->defaultTicks = {"03", "03-01"};
    services.library->Register(common::ISyspzxxIntf::IID, menu.Get());
  }

  // Runs ShowSetShortcut with the steps inside the dialog; what it returned.
  bool Show(const std::function<void(Tfrm_SetShortcut&)>& steps) {
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<Tfrm_SetShortcut&>(form);
      steps(dialog);
      if (dialog.ModalResult() == vcl::mrNone) driver.Click(*dialog.btnCancel);
    });
    return ShowSetShortcut();
  }
  // A click at x pixels from the tree's left on the shown row (from 0).
  void ClickRow(Tfrm_SetShortcut& dialog, int row, int x) {
    driver.ClickAt(*dialog.vtMenuList, {x, kHeader + row * kRow + kRow / 2});
  }
  static std::vector<std::string> Shown(Tfrm_SetShortcut& dialog) {
    std::vector<std::string> texts;
    grid::TVirtualStringTree& tree = *dialog.vtMenuList;
    for (grid::PVirtualNode node = tree.GetFirstVisible(); node != nullptr; node = tree.GetNextVisible(node)) {
      texts.push_back(tree.GetText(node, 0));
    }
    return texts;
  }
  static std::vector<std::string> Codes(const json& items) {
    std::vector<std::string> codes;
    for (const auto& item : items) codes.push_back(item["CODE"]);
    return codes;
  }

  rtl::ComPtr<MenuSyspzxx> menu = rtl::MakeCom<MenuSyspzxx>();
};

TEST_F(SetShortcutTest, VisibleEntriesShowOpenWithTheUsersTicksAndTheCounters) {
  const bool saved = Show([&](Tfrm_SetShortcut& dialog) {
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"功能01", "功能01-01", "功能01-02", "功能03", "功能03-01"}));
    EXPECT_EQ(dialog.lblTotal->Caption(), "3");
    EXPECT_EQ(dialog.lblGx->Caption(), "1");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/set_shortcut.png");
  });
  EXPECT_FALSE(saved);
  EXPECT_EQ(menu->refreshes, (std::vector<bool>{false}));
  EXPECT_TRUE(menu->saves.empty());
}

// Rows: 0 "01" (level 0), 1 "01-01", 2 "01-02" disabled, 3 "03", 4 "03-01"; the check image of level L
// lies strictly between 18 L + 4 and 18 L + 22.
TEST_F(SetShortcutTest, OnlyAClickOnAnEnabledCheckImageTicksAndTheLimitHolds) {
  menu->limit = 2;
  const bool saved = Show([&](Tfrm_SetShortcut& dialog) {
    ClickRow(dialog, 1, 60);  // the text: nothing
    ClickRow(dialog, 1, 22);  // the image's right edge: nothing
    ClickRow(dialog, 2, 30);  // disabled
    EXPECT_EQ(dialog.lblGx->Caption(), "1");
    ClickRow(dialog, 0, 10);  // 01 ticked: 2 of 2
    EXPECT_EQ(dialog.lblGx->Caption(), "2");
    ClickRow(dialog, 3, 10);  // one past the limit
    EXPECT_EQ(LastBox(), "最多可设置2个快捷按钮功能。");
    EXPECT_EQ(dialog.lblGx->Caption(), "2");
    ClickRow(dialog, 1, 30);  // 01-01 unticked, 03-01 ticked instead
    ClickRow(dialog, 4, 30);
    driver.Click(*dialog.btnDownload);
  });
  EXPECT_TRUE(saved);
  ASSERT_EQ(menu->saves.size(), 1u);
  EXPECT_EQ(Codes(menu->saves[0]), (std::vector<std::string>{"01", "03-01"}));
  EXPECT_EQ(menu->saves[0][0]["DISPLAYNAME"], "功能01");
}

TEST_F(SetShortcutTest, TheDefaultTicksAreShownButNothingIsSavedUntilSave) {
  Show([&](Tfrm_SetShortcut& dialog) {
    driver.Click(*dialog.btnDefault);
    EXPECT_EQ(dialog.lblGx->Caption(), "2");
  });
  EXPECT_EQ(menu->refreshes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(menu->saves.empty());

  EXPECT_TRUE(Show([&](Tfrm_SetShortcut& dialog) {
    driver.Click(*dialog.btnDefault);
    driver.Click(*dialog.btnDownload);
  }));
  ASSERT_EQ(menu->saves.size(), 1u);
  EXPECT_EQ(Codes(menu->saves[0]), (std::vector<std::string>{"03", "03-01"}));
}

TEST_F(SetShortcutTest, ARefusedSaveKeepsTheDialogOpen) {
  menu->saveWorks = false;
  const bool saved = Show([&](Tfrm_SetShortcut& dialog) {
    driver.Click(*dialog.btnDownload);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
  });
  EXPECT_FALSE(saved);
  EXPECT_EQ(menu->saves.size(), 1u);
}

}  // namespace
}  // namespace velquor

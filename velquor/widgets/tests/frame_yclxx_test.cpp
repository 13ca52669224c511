// The pending-item card: the values it shows, toggling by click, the fee items it marks and deselection.

#include <gtest/gtest.h>

#include "controls/brel_panel.h"
#include "host/scripted/scripted_rcsb_mx.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/widgets/frame_yclxx.h"

namespace velquor {
namespace {

// Builds a pending-item card with two scripted fee items and drives it through its click, hover
// and deselect handlers. Fill gives the card its data and pointers to the same item objects that
// the test keeps, so whatever selection the card sets on them can be read back with ItemsSelected.
// Each OnSelect notice becomes a string in events, which lets a test compare both the order and
// the number of notices. Fill comes before any click, because the office and id in a notice are
// taken from the card's data.
struct CardWorld {
  CardWorld() {
    card = vcl::Create<TFrameYclxx>(nullptr);
    for (int i = 0; i < 2; ++i) {
      items.push_back(rtl::MakeCom<host::ScriptedRcsbMx>(nlohmann::json{{"dwbh", "DW00" + std::to_string(i)}},
                                                         std::make_shared<host::ScriptedOperations>("IRcsbMx", std::make_shared<host::CallJournal>())));
    }
    card->OnSelect = [this](bool selected, const std::string& office, const std::string& id) {
      events.push_back((selected ? "on " : "off ") + office + " " + id);
    };
  }
  // The card was created without an owner, so it is freed by hand. This body runs before the
  // members are destroyed, so the services, items and events that the card may use still exist.
  ~CardWorld() { card->Free(); }

  void Fill(const nlohmann::json& item) { card->SetData(item, {items.begin(), items.end()}); }
  // True only when both items agree with expected, so ItemsSelected(false) means that neither is
  // selected, not just that one is not.
  bool ItemsSelected(bool expected) const {
    for (const auto& item : items) {
      if (item->GetSelected() != expected) return false;
    }
    return true;
  }

  testing::ViewServices services;
  TFrameYclxx* card = nullptr;
  std::vector<rtl::ComPtr<host::IRcsbMx>> items;
  std::vector<std::string> events;
};

nlohmann::json YclxxCard(const std::string& ssqq, const std::string& ssqz, const std::string& sjly) {
  return {{"id", "A1"},     {"ssqq", ssqq},   {"ssqz", ssqz},           {"dwbh", "DW001,DW002"},
          {"swjgDm", "14403050000"}, {"zje", 12345.6}, {"sjly", sjly}};
}

TEST(FrameYclxxTest, ShowsPeriodUnitsOfficeAmountAndKind) {
  struct ShownCard {
    std::string ssqq, ssqz, sjly, period, kind;
  };
  // Equal start and end months show as one month, different ones are joined with 至. The codes "01"
  // and "03" give 日常缴费; "02" and an empty code give 特殊缴费.
  const ShownCard cases[] = {
      {"2026-12", "2026-12", "01", "2026-12", "日常缴费"},
      {"2026-10", "2026-12", "03", "2026-10至2026-12", "日常缴费"},
      {"2026-12", "2026-12", "02", "2026-12", "特殊缴费"},
      {"2026-12", "2026-12", "", "2026-12", "特殊缴费"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ssqq + c.ssqz + c.sjly);
    CardWorld world;
    world.Fill(YclxxCard(c.ssqq, c.ssqz, c.sjly));
    EXPECT_EQ(world.card->lblFkssq->Caption(), c.period);
    EXPECT_EQ(world.card->lblJflx->Caption(), c.kind);
    // The label shows the data's plain comma as a full-width one. The amount 12345.6 likewise
    // gains a thousands separator and a second decimal.
    EXPECT_EQ(world.card->lblDwbh->Caption(), "DW001，DW002");
    EXPECT_EQ(world.card->lblSwjg->Caption(), "国家税务总局深圳市南山区税务局");
    EXPECT_EQ(world.card->lblYjfe->Caption(), "12,345.60");
  }
}

TEST(FrameYclxxTest, ClickTogglesTheMarkTheItemsAndTellsTheOwner) {
  CardWorld world;
  world.Fill(YclxxCard("2026-12", "2026-12", "01"));
  // The first click goes to a label and the second to the panel; both toggle the same state, so
  // the card ends up deselected.
  world.card->lblDwbh->OnClick(world.card->lblDwbh);
  EXPECT_TRUE(world.card->Selected());
  EXPECT_TRUE(world.card->imgChecked->Visible());
  EXPECT_EQ(world.card->pnlMain->BorderColor(), 16024898);
  EXPECT_TRUE(world.ItemsSelected(true));
  world.card->pnlMain->OnClick(world.card->pnlMain);
  EXPECT_FALSE(world.card->Selected());
  EXPECT_FALSE(world.card->imgChecked->Visible());
  EXPECT_EQ(world.card->pnlMain->BorderColor(), 15855084);
  EXPECT_TRUE(world.ItemsSelected(false));
  EXPECT_EQ(world.events, (std::vector<std::string>{"on 14403050000 A1", "off 14403050000 A1"}));
}

TEST(FrameYclxxTest, DeselectUnlessLeavesTheOwnIdAndDeselectsOthersSilently) {
  CardWorld world;
  world.Fill(YclxxCard("2026-12", "2026-12", "01"));
  world.card->pnlMainClick(nullptr);
  // The card's id is "A1", so the lower-case "a1" shows that ids are compared without regard to
  // case.
  world.card->DeselectUnless("a1");
  EXPECT_TRUE(world.card->Selected());
  EXPECT_TRUE(world.ItemsSelected(true));
  world.card->DeselectUnless("B2");
  EXPECT_FALSE(world.card->Selected());
  EXPECT_FALSE(world.card->imgChecked->Visible());
  EXPECT_TRUE(world.ItemsSelected(false));
  // The one event is the "on" from the click. DeselectUnless clears the card and its items without
  // calling OnSelect.
  EXPECT_EQ(world.events.size(), 1u);
}

TEST(FrameYclxxTest, HoverLightsTheBorderAndLeavingKeepsItOnlyWhenSelected) {
  CardWorld world;
  world.Fill(YclxxCard("2026-12", "2026-12", "01"));
  world.card->pnlMain->OnMouseEnter(world.card->pnlMain);
  EXPECT_EQ(world.card->pnlMain->BorderColor(), 16024898);
  world.card->pnlMain->OnMouseLeave(world.card->pnlMain);
  EXPECT_EQ(world.card->pnlMain->BorderColor(), 15855084);
  world.card->pnlMainClick(nullptr);
  // Leaving now keeps the highlight, because the selected border and the hover border have the
  // same colour.
  world.card->pnlMain->OnMouseLeave(world.card->pnlMain);
  EXPECT_EQ(world.card->pnlMain->BorderColor(), 16024898);
}

}  // namespace
}  // namespace velquor

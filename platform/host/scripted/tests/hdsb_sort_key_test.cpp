// The scripted manager's sort by the items' own sort keys over an index range: stable, either way, a
// range cut to the list and one that names no index taken as the list's end.

#include <gtest/gtest.h>

#include "host/scripted/item_text.h"
#include "host/rcsb_mx_items.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/json_parse.h"

namespace {

class HdsbSortKeyTest : public ::testing::Test {
protected:
  // Items named by "dwbh" with the given sort keys, in this order.
  rtl::ComPtr<host::IRcsbMxItems> Keyed(const std::vector<std::pair<const char*, const char*>>& rows) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [name, key] : rows) items.push_back({{"dwbh", name}, {"sortKey", key}});
    manager_->Load({{"items", items}}, "hdsbMgr");
    rtl::ComPtr<host::IRcsbMxItems> loaded;
    manager_->LoadUndeclaredItems(loaded, "", "", "", "", "", "", "", "");
    return loaded;
  }
  static std::string Names(host::IRcsbMxItems& items) {
    std::string names;
    for (int32_t i = 0; i < items.GetCount(); ++i) names += host::MxText(*items.GetItem(i), &host::IRcsbMx::GetDwbh);
    return names;
  }

  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager_ = rtl::MakeCom<host::ScriptedHdsbMgr>(journal_);
};

TEST_F(HdsbSortKeyTest, TheRangeIsSortedByKeyStablyEitherWay) {
  struct SortRange {
    const char* first;
    bool ascending;
    const char* last;
    const char* order;
  } const ranges[] = {
      {"0", true, "4", "BDACE"}, {"0", false, "4", "EACBD"}, {"1", true, "3", "ABDCE"},
      {"-2", true, "99", "BDACE"}, {"x", true, "y", "BDACE"}, {"3", true, "3", "ABCDE"},
  };
  for (const SortRange& range : ranges) {
    auto items = Keyed({{"A", "2"}, {"B", "1"}, {"C", "2"}, {"D", "1"}, {"E", "3"}});
    manager_->SortWsbxx(items.Get(), range.first, range.ascending, range.last);
    EXPECT_EQ(Names(*items), range.order) << range.first << "-" << range.last << " " << range.ascending;
  }
  EXPECT_EQ(journal_->CallsOf("IHdsbMgr.SortWsbxx")[0].arguments, rtl::ParseJson(R"([5,"0",true,"4"])"));
}

}  // namespace

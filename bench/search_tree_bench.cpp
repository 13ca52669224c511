// The searchable drop-down tree over a three-level code tree of 30,000 nodes (30 authorities, 999 offices
// each): TPopSearchTree.LoadTree asking the dictionary table's filtered levels against building the same
// virtual tree straight from the parsed rows (target <= 3x), and filter keystrokes (texts held by one
// office in ten) against filtering the parsed rows and building the matching trees (target <= 3x).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/pop_search_tree/pop_search_tree.h"
#include "grid/virtual_string_tree.h"
#include "host/dict_table.h"
#include "ratio_reporter.h"
#include "rtl/com_ptr.h"
#include "rtl/json_member_text.h"
#include "vcl/kernel/object.h"

namespace {

// 30 authorities and 30 * 999 = 29,970 offices make the 30,000 nodes.
constexpr int kAuthorities = 30;
constexpr int kOfficesEach = 999;
// Found in office names whose number ends in 7: 7, 17 up to 997, which is 100 of each authority's
// 999. The other text, "8号", also finds 100, so both filters leave trees of the same size.
constexpr char kKeystroke[] = "7号";

// Parents are linked by code: authority 0 is "14401000" with an empty parent, and its first office
// is "144010001000" with parent "14401000". Starting the serials at 1000 gives them all four
// digits, so no two codes coincide.
const nlohmann::json& CodeTreeRows() {
  static const nlohmann::json rows = [] {
    nlohmann::json out = nlohmann::json::array();
    for (int a = 0; a < kAuthorities; ++a) {
      const std::string authority = "1440" + std::to_string(1000 + a);
      out.push_back({{"dm", authority}, {"mc", "税务局" + std::to_string(a)}, {"sjdm", ""}});
      for (int o = 0; o < kOfficesEach; ++o) {
        out.push_back({{"dm", authority + std::to_string(1000 + o)},
                       {"mc", "第" + std::to_string(o) + "号税务所"},
                       {"sjdm", authority}});
      }
    }
    return out;
  }();
  return rows;
}

struct TreeBench {
  TreeBench() : table(rtl::MakeCom<host::DictTable>(CodeTreeRows())) {
    picker.reset(vcl::Create<controls::TPopSearchTree>(nullptr));
    picker->CaptionKey = "mc";
    picker->ValueKey = "dm";
    // The loader captures this pointer by value and so holds its own reference to the table,
    // whatever the order in which the members are destroyed.
    rtl::ComPtr<host::ICodeTreeTable> tree = table.As<host::ICodeTreeTable>();
    picker->TreeLoader = [tree](const nlohmann::json* parent, const std::string& filter, nlohmann::json& children) {
      // No parent means the top level, asked for with an empty code, which is what the authorities
      // carry in "sjdm".
      const std::string code = parent ? rtl::JsonMemberText(*parent, "dm") : std::string();
      tree->GetLevel(code, filter, children);
    };
    picker->LoadTree();  // hands the loader to the pop-up
  }
  rtl::ComPtr<host::DictTable> table;
  std::unique_ptr<controls::TPopSearchTree, vcl::Freer> picker;
};

// The plain way: the rows indexed by parent once, then the tree added level by level.
void BuildStraight(grid::TVirtualStringTree& tree, const std::string& filter) {
  const nlohmann::json& rows = CodeTreeRows();
  // Points into the static rows, which don't change after they are built, so the pointers stay
  // valid.
  std::unordered_map<std::string, std::vector<const nlohmann::json*>> children;
  std::unordered_map<std::string, bool> keep;
  for (const auto& row : rows) {
    const std::string code = row["dm"].get<std::string>();
    const std::string parent = row["sjdm"].get<std::string>();
    children[parent].push_back(&row);
    // A match also marks its parent, since an office can only be added below an authority that is
    // in the tree. One step up is enough for these two levels. For "7号" that keeps 3,000 offices
    // and, through them, all 30 authorities, whose own names don't match. All marks must be set
    // before the tree is built.
    if (filter.empty() || row["mc"].get<std::string>().find(filter) != std::string::npos) {
      keep[code] = true;
      keep[parent] = true;
    }
  }
  // Holds back the tree's updates until EndUpdate, so thousands of added nodes don't each trigger
  // one. Clear is needed because the callers reuse one tree for every build.
  tree.BeginUpdate();
  tree.Clear();
  // The null node with the empty code stands for the root. The first round adds the authorities,
  // the second their offices, and the third finds no children and ends the loop.
  std::vector<std::pair<grid::PVirtualNode, std::string>> level{{nullptr, ""}};
  while (!level.empty()) {
    std::vector<std::pair<grid::PVirtualNode, std::string>> next;
    for (const auto& [node, code] : level) {
      for (const nlohmann::json* row : children[code]) {
        const std::string child = (*row)["dm"].get<std::string>();
        if (!keep.count(child)) continue;
        nlohmann::json item = {{"dm", child}, {"mc", (*row)["mc"]}};
        next.emplace_back(tree.AddChild(node, std::move(item)), child);
      }
    }
    level = std::move(next);
  }
  tree.FullExpand();
  tree.EndUpdate();
}

void StraightFromRows(benchmark::State& state) {
  std::unique_ptr<grid::TVirtualStringTree, vcl::Freer> tree(vcl::Create<grid::TVirtualStringTree>(nullptr));
  for (auto _ : state) {
    BuildStraight(*tree, "");
    benchmark::DoNotOptimize(tree->TotalCount());
  }
}

// The constructor has already loaded the tree once outside the timing, so each timed load replaces
// a full tree, as each straight build does.
void PopSearchTreeLoad(benchmark::State& state) {
  TreeBench bench;
  for (auto _ : state) {
    bench.picker->LoadTree();
    benchmark::DoNotOptimize(bench.picker->PopForm().vtList().TotalCount());
  }
}

void PopSearchTreeKeystroke(benchmark::State& state) {
  TreeBench bench;
  for (auto _ : state) {
    // Each keystroke is a new filter text for the dictionary: alternate two so none is cached.
    bench.picker->PopForm().Reload(kKeystroke);
    // Two reloads make one iteration, so StraightTwoFilters must also build twice for the ratio to
    // compare equal work.
    bench.picker->PopForm().Reload("8号");
    benchmark::DoNotOptimize(bench.picker->PopForm().vtList().TotalCount());
  }
}

// Uses the same two texts in the same order as PopSearchTreeKeystroke; a change to one must be
// made in the other.
void StraightTwoFilters(benchmark::State& state) {
  std::unique_ptr<grid::TVirtualStringTree, vcl::Freer> tree(vcl::Create<grid::TVirtualStringTree>(nullptr));
  for (auto _ : state) {
    BuildStraight(*tree, kKeystroke);
    BuildStraight(*tree, "8号");
    benchmark::DoNotOptimize(tree->TotalCount());
  }
}

BENCHMARK(StraightFromRows)->Unit(benchmark::kMillisecond);
BENCHMARK(PopSearchTreeLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(StraightTwoFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(PopSearchTreeKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  // Each ratio pairs a picker benchmark with the straight build doing the same number of loads,
  // and the names must match the registered functions.
  reporter.PrintRatio("drop-down tree load / straight build", "PopSearchTreeLoad", "StraightFromRows", 3);
  reporter.PrintRatio("drop-down tree keystroke / straight filtered build", "PopSearchTreeKeystroke",
                      "StraightTwoFilters", 3);
  return RatioExitCode();
}

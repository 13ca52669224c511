// The system configuration's most asked answers against the plainest alternatives, in the same run:
// IsFunctionEnabled and GetXtcs over 2,000 menu codes and 300 switches against one case-folded hash map
// of each, and the filtered children of a second-level tax office among 5,000 against a scan of every
// office row.

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "carravel/system/code_list.h"
#include "carravel/system/swjg_tree.h"
#include "carravel/system/syspzxx.h"
#include "carravel/system/tests/config_fixture.h"

namespace {

// Both benchmark pairs run on fixed data built once and kept for the whole run. Configuration
// loads the service from a written menu and one scripted reply, and fills two hash maps with the
// answers expected for the same codes and switches. The tree and the row scan likewise share one
// set of office rows. Each pair asks the same questions in the same order, so main can set their
// times against each other as ratios.
constexpr int kCodes = 2000;
constexpr int kSwitches = 300;
constexpr int kProvinces = 30;
constexpr int kOffices = 5000;

// Code(1234) gives M7300-22-44-00-00. From i % 100 = 90 on, the third group has three digits, and
// the codes still stay distinct.
std::string Code(int i) { return "M7300-" + std::to_string(10 + i / 100) + "-" + std::to_string(10 + i % 100) + "-00-00"; }
std::string Switch(int i) { return "ENABLE_SWITCH_" + std::to_string(i); }

struct Configuration {
  Configuration() {
    std::string menu = "<MENUS>";
    nlohmann::json menuList = nlohmann::json::array();
    for (int i = 0; i < kCodes; ++i) {
      menu += "<MENU><CODE>" + Code(i) + "</CODE><PARENT>00-00-00-00</PARENT></MENU>";
      // Every tenth code is in the menu file but not in the reply's list. With the later
      // DisableFunctions calls on multiples of 7, code 15 is expected enabled, while 14 (disabled)
      // and 20 (not listed) are not. The condition for the enabled map must follow both rules.
      if (i % 10 != 0) menuList.push_back({{"menuDm", Code(i)}, {"jfrlxDm", "01"}, {"swjgDmLb", ""}});
      // Odd codes are asked already folded and even ones as written, so both sides meet both
      // spellings.
      codes.push_back(i % 2 == 0 ? Code(i) : carravel::CodeList::Fold(Code(i)));
      enabled[carravel::CodeList::Fold(Code(i))] = i % 10 != 0 && i % 7 != 0;
    }
    nlohmann::json parameters = nlohmann::json::object();
    for (int i = 0; i < kSwitches; ++i) {
      // Every third switch carries the text "null" in the reply. The map holds an empty string
      // there, which BM_FoldedMaps turns into the default "N".
      parameters[Switch(i)] = i % 3 == 0 ? "null" : "Y";
      switches[carravel::CodeList::Fold(Switch(i))] = i % 3 == 0 ? "" : "Y";
      names.push_back(Switch(i));
    }
    folder.WriteMenu(menu + "</MENUS>");
    service = carravel::testing::CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass);
    carravel::testing::ServiceHost::Instance().comm->replies.push_back(
        carravel::testing::ScriptedReply{.data = nlohmann::json{{"menuLb", menuList}, {"JS_XTCS", parameters}}.dump()});
    if (!service->synSyspzxxCx(nullptr, false)) std::fprintf(stderr, "configuration not loaded\n");
    for (int i = 0; i < kCodes; i += 7) service->DisableFunctions(Code(i));
  }

  carravel::testing::ConfigFolder folder;
  rtl::ComPtr<common::ISyspzxxIntf> service;
  std::vector<std::string> codes;
  std::vector<std::string> names;
  std::unordered_map<std::string, bool> enabled;
  std::unordered_map<std::string, std::string> switches;
};

Configuration& Config() {
  // Built on the first call and never deleted, so no destructor of the service or its folder runs
  // at exit.
  static Configuration* configuration = new Configuration();
  return *configuration;
}

void BM_ServiceAnswers(benchmark::State& state) {
  Configuration& config = Config();
  size_t i = 0;
  std::string value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(config.service->IsFunctionEnabled(config.codes[i % kCodes]));
    config.service->GetXtcs(config.names[i % kSwitches], "N", value);
    benchmark::DoNotOptimize(value);
    ++i;
  }
}
BENCHMARK(BM_ServiceAnswers);

void BM_FoldedMaps(benchmark::State& state) {
  Configuration& config = Config();
  size_t i = 0;
  std::string value;
  for (auto _ : state) {
    // The key is folded inside the timed loop, because the codes arrive in either spelling and the
    // fold is part of a lookup's cost.
    auto found = config.enabled.find(carravel::CodeList::Fold(config.codes[i % kCodes]));
    benchmark::DoNotOptimize(found != config.enabled.end() && found->second);
    auto parameter = config.switches.find(carravel::CodeList::Fold(config.names[i % kSwitches]));
    value = parameter == config.switches.end() || parameter->second.empty() ? "N" : parameter->second;
    benchmark::DoNotOptimize(value);
    ++i;
  }
}
BENCHMARK(BM_FoldedMaps);

// 30 provinces under one top office, each with its share of 5,000 offices below.
nlohmann::json OfficeRows() {
  nlohmann::json rows = nlohmann::json::array();
  rows.push_back({{"dm", "10000000000"}, {"mc", "国家税务总局"}, {"sjdm", ""}});
  for (int p = 0; p < kProvinces; ++p) {
    rows.push_back({{"dm", "1" + std::to_string(10 + p) + "00000000"}, {"mc", "省局" + std::to_string(p)}, {"sjdm", "10000000000"}});
  }
  // Counting starts at the 31 rows already added, so the total is 5,000 rows, 4,969 of them at the
  // lowest level.
  for (int i = static_cast<int>(rows.size()); i < kOffices; ++i) {
    const int p = i % kProvinces;
    rows.push_back({{"dm", "2" + std::to_string(100000000 + i)},
                    {"mc", (i % 50 == 0 ? "南山区税务局" : "区局") + std::to_string(i)},
                    {"sjdm", "1" + std::to_string(10 + p) + "00000000"}});
  }
  return rows;
}

const nlohmann::json& Rows() {
  static const nlohmann::json rows = OfficeRows();
  return rows;
}

void BM_TreeChildren(benchmark::State& state) {
  // The tree is built before the loop, so only the lookups are timed.
  auto tree = rtl::MakeCom<carravel::TSwjgTreeImpl>(Rows());
  int p = 0;
  nlohmann::json offices;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree->GetSwjgChildren("1" + std::to_string(10 + p++ % kProvinces) + "00000000", "南山", offices));
  }
}
BENCHMARK(BM_TreeChildren);

void BM_ScanAllRows(benchmark::State& state) {
  const nlohmann::json& rows = Rows();
  int p = 0;
  for (auto _ : state) {
    const std::string parent = "1" + std::to_string(10 + p++ % kProvinces) + "00000000";
    nlohmann::json offices = nlohmann::json::array();
    for (const nlohmann::json& row : rows) {
      // The parent is compared first, so names are searched only for that province's children.
      // get_ref reads the strings without copying them.
      if (row["sjdm"].get_ref<const std::string&>() == parent &&
          row["mc"].get_ref<const std::string&>().find("南山") != std::string::npos) {
        offices.push_back(row);
      }
    }
    benchmark::DoNotOptimize(offices);
  }
}
BENCHMARK(BM_ScanAllRows);

}  // namespace

int main(int argc, char** argv) {
  // The service host and configuration, which the tree's accessors need too: the benchmarks run in a random
  // order.
  Config();
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  // The names must match the registered benchmark functions. The last argument is the target
  // ratio: 3 allows the service three times the maps' time, and 0.5 below asks the tree to take at
  // most half the scan's.
  reporter.PrintRatio("Switches and functions", "BM_ServiceAnswers", "BM_FoldedMaps", 3);
  reporter.PrintRatio("Filtered office children", "BM_TreeChildren", "BM_ScanAllRows", 0.5);
  return RatioExitCode();
}

// The bank dictionaries against plain library work, in the same run: GetYhxxpz over 100,000 branches in
// 3,000 regions of 300 banks against parsing the same reply with nlohmann and filling std::unordered_map
// by the same codes (target <= 3x), and a million name lookups (branch, bank, region with its fallbacks)
// against the same find calls on those maps (target <= 2x).

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "carravel/services/yhxx/yhxx_service.h"
#include "carravel/system/tests/config_fixture.h"
#include "rtl/json_parse.h"

namespace {

constexpr int kBanks = 300;
constexpr int kRegions = 3000;
constexpr int kBranches = 100000;
constexpr int kLookups = 1000000;

std::string BankCode(int i) { return std::to_string(100 + i); }
// Regions of ten provinces (44 among them, the demo area's), 300 in each: 30 cities of 10 codes, the
// city's own ("..00") and nine counties.
std::string RegionCode(int i) {
  static const int kProvinces[] = {11, 21, 31, 32, 33, 35, 37, 42, 44, 51};
  const int inProvince = i / 10;
  char code[16];
  std::snprintf(code, sizeof code, "%02d%02d%02d", kProvinces[i % 10], 1 + inProvince / 10, inProvince % 10);
  return code;
}
std::string BranchCode(int i) { return "B" + std::to_string(100000000000 + i); }

std::string ReplyText() {
  nlohmann::json banks = nlohmann::json::array();
  for (int i = kBanks - 1; i >= 0; --i) banks.push_back({{"yhhbDm", BankCode(i)}, {"yhhbMc", "银行" + std::to_string(i)}});
  nlohmann::json branches = nlohmann::json::array();
  for (int i = 0; i < kBranches; ++i) {
    const int region = i % kRegions;
    branches.push_back({{"yhyywdDm", BranchCode(i)},
                        {"yhyywdMc", "支行营业网点" + std::to_string(i)},
                        {"yhhbDm", BankCode(i % kBanks)},
                        {"qsyhhhDm", "Q" + std::to_string(i)},
                        {"khyhhhDm", "K" + std::to_string(i)},
                        {"sfzctrdq", i % 2 == 0 ? "Y" : "N"},
                        {"xzqhDm", RegionCode(region)},
                        {"xzqhMc", "地区" + std::to_string(region)}});
  }
  nlohmann::json currencies = {{{"hbszDm", "CNY"}, {"hbMc", "人民币"}}, {{"hbszDm", "USD"}, {"hbMc", "美元"}}};
  return nlohmann::json{{"yhhbLb", banks}, {"yhyywdList", branches}, {"bzList", currencies}}.dump();
}

const std::string& Reply() {
  static const std::string reply = ReplyText();
  return reply;
}

struct Host {
  carravel::testing::ConfigFolder folder;
};

Host& TheHost() {
  static Host* host = new Host();
  return *host;
}

// The service with the reply's dictionaries loaded; null with the service's error when the load failed.
rtl::ComPtr<common::IYhxxServiceIntf> LoadedService(std::string& error) {
  TheHost();
  auto service = carravel::testing::CreateService<common::IYhxxServiceIntf>(carravel::kYhxxServiceImplClass);
  carravel::testing::ServiceHost::Instance().comm->replies.push_back(carravel::testing::ScriptedReply{.data = Reply()});
  if (service->GetYhxxpz("10014403000000001", nullptr, 0)) return service;
  error = service->GetErrorMsg();
  return nullptr;
}

void BM_GetYhxxpz(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    auto service = LoadedService(error);
    if (service == nullptr) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(service->GetBankInfoList().size());
  }
}
BENCHMARK(BM_GetYhxxpz)->Unit(benchmark::kMillisecond);

struct PlainMaps {
  std::unordered_map<std::string, std::string> banks, regions, branches, currencies;
};

PlainMaps ParseIntoMaps(const std::string& text) {
  const nlohmann::json reply = rtl::ParseJson(text);
  PlainMaps maps;
  for (const auto& bank : reply["yhhbLb"]) maps.banks.try_emplace(bank["yhhbDm"], bank["yhhbMc"]);
  maps.branches.reserve(reply["yhyywdList"].size() * 2);
  for (const auto& branch : reply["yhyywdList"]) {
    maps.branches.try_emplace(branch["yhyywdDm"], branch["yhyywdMc"]);
    maps.regions.try_emplace(branch["xzqhDm"], branch["xzqhMc"]);
  }
  for (const auto& currency : reply["bzList"]) maps.currencies.try_emplace(currency["hbszDm"], currency["hbMc"]);
  return maps;
}

void BM_ParseIntoMaps(benchmark::State& state) {
  for (auto _ : state) {
    PlainMaps maps = ParseIntoMaps(Reply());
    benchmark::DoNotOptimize(maps.branches.size());
  }
}
BENCHMARK(BM_ParseIntoMaps)->Unit(benchmark::kMillisecond);

// The codes asked for: a branch, a bank and a region each time; every fourth region is an unlisted
// county of a listed city, found on the first fallback.
struct Lookup {
  std::string branch, bank, region;
};

const std::vector<Lookup>& Lookups() {
  static const std::vector<Lookup> lookups = [] {
    std::vector<Lookup> out;
    for (int i = 0; i < kLookups / 3; ++i) {
      std::string region = RegionCode(i * 7 % kRegions);
      if (i % 4 == 0) region = region.substr(0, 4) + "99";
      out.push_back({BranchCode(i * 13 % kBranches), BankCode(i % kBanks), region});
    }
    return out;
  }();
  return lookups;
}

void BM_ServiceLookups(benchmark::State& state) {
  static std::string error;
  static auto service = LoadedService(error);
  if (service == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string name;
  for (auto _ : state) {
    for (const Lookup& lookup : Lookups()) {
      service->GetYhyywdMc(lookup.branch, name);
      benchmark::DoNotOptimize(name.data());
      service->GetYhhbMc(lookup.bank, name);
      benchmark::DoNotOptimize(name.data());
      service->GetXzqhMc(lookup.region, name);
      benchmark::DoNotOptimize(name.data());
    }
  }
}
BENCHMARK(BM_ServiceLookups)->Unit(benchmark::kMillisecond);

std::string Find(const std::unordered_map<std::string, std::string>& map, const std::string& code) {
  auto found = map.find(code);
  return found == map.end() ? std::string() : found->second;
}

void BM_MapLookups(benchmark::State& state) {
  static const PlainMaps maps = ParseIntoMaps(Reply());
  std::string name;
  for (auto _ : state) {
    for (const Lookup& lookup : Lookups()) {
      name = Find(maps.branches, lookup.branch);
      benchmark::DoNotOptimize(name.data());
      name = Find(maps.banks, lookup.bank);
      benchmark::DoNotOptimize(name.data());
      name = Find(maps.regions, lookup.region);
      if (name.empty()) name = Find(maps.regions, lookup.region.substr(0, 4) + "00");
      if (name.empty()) name = Find(maps.regions, lookup.region.substr(0, 2) + "0000");
      benchmark::DoNotOptimize(name.data());
    }
  }
}
BENCHMARK(BM_MapLookups)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Reply();  // made once, outside the timings
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("bank dictionary load / parse and fill maps", "BM_GetYhxxpz", "BM_ParseIntoMaps", 3);
  reporter.PrintRatio("name lookups / map finds", "BM_ServiceLookups", "BM_MapLookups", 2);
  return RatioExitCode();
}

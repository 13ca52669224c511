// The pinyin index and the search edit's filtering over 10,000 company names of 4 to 20 characters, each
// measured in the same run against its plain counterpart: GetPinyinIndex of each name against only
// converting it to GBK (target <= 5x), and TIntelligentSearch filtering by 200 keywords against a plain
// upper-case-and-find loop over the same texts (target <= 2x).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/intelligent_search.h"
#include "controls/pinyin_index.h"
#include "ratio_reporter.h"
#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "rtl/utf8.h"
#include "vcl/kernel/object.h"

namespace {

// Characters company names are made of; a few have two readings (行, 长, 重, 乐), as real names do.
const char* const kNameCharacters =
    "北京上海广州深圳天津重庆杭州南京武汉成都西安中国华新东方科技信息网络软件电子商务贸易实业发展投资控股集团"
    "有限公司责任股份建设工程设计咨询服务管理物流运输餐饮酒店医药生物化工机械设备制造材料能源环保农业食品"
    "文化传媒教育培训广告印刷包装纺织服装家居装饰房地产开发物业安全技术进出口银行长城乐天宏达恒通";

std::vector<std::string> Characters() {
  std::vector<std::string> characters;
  const std::string all = kNameCharacters;
  for (size_t i = 0; i < all.size();) {
    const size_t length = rtl::Utf8CharLength(all, i);
    characters.push_back(all.substr(i, length));
    i += length;
  }
  return characters;
}

// 10,000 names of 4 to 20 characters from a fixed pseudo-random sequence.
const std::vector<std::string>& CompanyNames() {
  static const std::vector<std::string> names = [] {
    const std::vector<std::string> characters = Characters();
    uint32_t seed = 20260613;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    std::vector<std::string> out;
    for (int i = 0; i < 10000; ++i) {
      std::string name;
      const int length = 4 + static_cast<int>(next() % 17);
      for (int c = 0; c < length; ++c) name += characters[next() % characters.size()];
      out.push_back(name);
    }
    return out;
  }();
  return names;
}

// 200 keywords: two characters of a name, or the initials a user types.
const std::vector<std::string>& Keywords() {
  static const std::vector<std::string> keywords = [] {
    const std::vector<std::string>& names = CompanyNames();
    std::vector<std::string> out;
    for (int i = 0; i < 200; ++i) {
      const std::string& name = names[static_cast<size_t>(i) * 37 % names.size()];
      out.push_back(i % 2 == 0 ? name.substr(3, 6) : std::string(1, static_cast<char>('a' + i % 26)) + "x");
    }
    return out;
  }();
  return keywords;
}

void ConvertToGbk(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : CompanyNames()) {
      std::string gbk = rtl::Utf8ToGbkLossy(name);
      benchmark::DoNotOptimize(gbk.data());
    }
  }
}

void PinyinIndexOfNames(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : CompanyNames()) {
      std::string index = controls::GetPinyinIndex(rtl::Utf8ToGbkLossy(name));
      benchmark::DoNotOptimize(index.data());
    }
  }
}

void PlainUpperCaseFind(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& keyword : Keywords()) {
      const std::string upperKeyword = rtl::UpperCase(keyword);
      std::vector<std::string> matches;
      for (const std::string& name : CompanyNames()) {
        if (rtl::UpperCase(name).find(upperKeyword) != std::string::npos) matches.push_back(name);
      }
      benchmark::DoNotOptimize(matches.data());
    }
  }
}

void IntelligentSearchFilter(benchmark::State& state) {
  std::unique_ptr<controls::TIntelligentSearch, vcl::Freer> search(vcl::Create<controls::TIntelligentSearch>(nullptr));
  for (const std::string& name : CompanyNames()) search->AddItem(name, nullptr);
  controls::TStringListW matches;
  for (auto _ : state) {
    for (const std::string& keyword : Keywords()) {
      search->SearchPopup().Filter(keyword, matches);
      benchmark::DoNotOptimize(matches.Count());
    }
  }
}

BENCHMARK(ConvertToGbk)->Unit(benchmark::kMillisecond);
BENCHMARK(PinyinIndexOfNames)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainUpperCaseFind)->Unit(benchmark::kMillisecond);
BENCHMARK(IntelligentSearchFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("pinyin index / GBK conversion", "PinyinIndexOfNames", "ConvertToGbk", 5);
  reporter.PrintRatio("search filter / upper-case-and-find", "IntelligentSearchFilter", "PlainUpperCaseFind", 2);
  return RatioExitCode();
}

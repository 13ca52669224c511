// The registration import on a filled-in template of 5,000 additions with two insurance rows each
// (10,000 rows): TImportQznry::Import with every check and the staging into the manager stand-in,
// against opening the same workbook and reading every cell of both sheets once with the workbook library
// alone, in the same run. Target: at most 4.5 times: the import reads every cell too, and builds, checks
// and stages a record of about 30 members per employee, handed to the manager in its ordered kind; the
// manager stand-in's save turns them into its own kind. Its call journal keeps no calls, as in a session
// at the window, where no script or test reads it.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "host/company_service_intf.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_zgjfdj_mgr.h"
#include "host/zgjfdj_mgr_intf.h"
#include "office/workbook.h"
#include "ratio_reporter.h"
#include "rtl/json_parse.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/tests/import_company_script.h"
#include "velquor/employee/registration_import.h"
#include "velquor/employee/registration_workbook.h"

namespace {

constexpr int kEmployees = 5000;

// A valid 18-digit resident card number of the person's serial: born on the first of January of
// 1950 + serial / 1000, sequence serial % 1000, and its check character.
std::string CardNumber(int serial) {
  static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static const char checks[] = "10X98765432";
  const std::string sequence = std::to_string(1000 + serial % 1000).substr(1);
  const std::string number = "440305" + std::to_string(1950 + serial / 1000) + "0101" + sequence;
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += (number[i] - '0') * weights[i];
  return number + checks[sum % 11];
}

struct ImportBenchWorld {
  ImportBenchWorld() {
    services.library->Register(host::IZgjfdjMgr::IID, manager.Get());
    services.library->Register(host::ICompanyService::IID, company.Get());
    company->Script().Load(rtl::ParseJson(velquor::testing::kImportCompanyScript), "companyService", {});
    file = services.folder.Path() + "/导入.xlsx";
    journal->KeepCalls(false);
    Fill();
  }
  ~ImportBenchWorld() { common::ReleaseServiceAccessors(); }

  void Fill() {
    std::string error;
    auto book = office::OpenWorkbook(
        M7_SOURCE_DIR "/resources/mirex/Templates/Import/" + std::string(velquor::kRegistrationTemplate), error);
    if (book == nullptr) throw std::runtime_error(error);
    office::Sheet& employees = *book->GetSheet(0);
    office::Sheet& insurance = *book->GetSheet(1);
    employees.SetCellText(2, 1, "14403050000|国家税务总局深圳市南山区税务局");
    for (int i = 0; i < kEmployees; ++i) {
      const std::string name = "职工" + std::to_string(i);
      const std::string number = CardNumber(i);
      const char* const cells[] = {"增员", name.c_str(), "201|居民身份证", number.c_str(), "156|中国", "", "",
                                   "01|汉族", "10|本地城镇", "440305|南山区", "", "", "", "", "13800000000", "",
                                   "", "1|在职人员", "1|正常参保", "N|非农民工"};
      for (int column = 0; column < static_cast<int>(std::size(cells)); ++column)
        employees.SetCellText(column, i + 3, cells[column]);
      for (int type = 0; type < 2; ++type) {
        const char* const row[] = {"新增", name.c_str(), "201|居民身份证", number.c_str(), "156|中国",
                                   "440305000|深圳市社会保险基金管理局南山分局",
                                   type == 0 ? "110|企业职工基本养老保险" : "210|失业保险", "101|职工", "44030012345", "",
                                   "", "2024-06", "", "8000"};
        for (int column = 0; column < 14; ++column) insurance.SetCellText(column, 2 + 2 * i + type, row[column]);
      }
    }
    if (!book->SaveAs(file, error)) throw std::runtime_error(error);
  }

  velquor::testing::ViewServices services;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedZgjfdjMgr> manager = rtl::MakeCom<host::ScriptedZgjfdjMgr>(journal);
  rtl::ComPtr<host::ScriptedCompanyService> company = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  std::string file;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
ImportBenchWorld* world = nullptr;

void Import(benchmark::State& state) {
  velquor::RegistrationImport result;
  for (auto _ : state) {
    state.PauseTiming();
    world->manager->Load({{"records", nlohmann::json::array()}}, "registrationManager");
    world->journal->Clear();
    state.ResumeTiming();
    if (!velquor::TImportQznry("2026-12").Import(world->file, result)) state.SkipWithError(result.error.c_str());
  }
  if (result.saved != kEmployees) state.SkipWithError("not every addition was staged");
}

void ReadEveryCell(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto book = office::OpenWorkbook(world->file, error);
    size_t bytes = 0;
    for (int sheet = 0; sheet < 2; ++sheet) {
      const office::Sheet& cells = *book->GetSheet(sheet);
      const int columns = sheet == 0 ? 23 : 14;
      for (int row = 0; row <= cells.LastUsedRow(); ++row)
        for (int column = 0; column < columns; ++column) bytes += cells.CellText(column, row).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}

BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadEveryCell)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new ImportBenchWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  reporter.PrintRatio("registration import / reading every cell", "Import", "ReadEveryCell", 4.5);
  return RatioExitCode();
}

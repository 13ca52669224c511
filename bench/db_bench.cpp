// Association applications through Carravel's data-access objects against the same statements run
// directly on SQLCipher, on the same kind of file (template copy, same key) with the same transactions:
// insert N rows in one transaction, read them, update their review state in one transaction, read them
// again. Prints the times of each side's faster run and the ratio.

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "carravel/data/company_database.h"
#include "carravel/data/dwjfwgldj_table.h"
#include "common/tests/fake_service_library.h"
#include "host/host_services.h"
#include "host/host_state.h"
#include "rtl/tests/test_files.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRounds = 2;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

common::TDwjfwgldjRecord Row(int i) {
  common::TDwjfwgldjRecord r;
  r.djxh = "10114403000046211548";
  r.nsrsbh = "91440300MA5FXK7Q2B";
  r.nsrmc = "深圳市南山区云帆科技有限公司";
  r.zgswjgmc = "国家税务总局深圳市南山区税务局";
  r.dwbh = "U" + std::to_string(i);
  r.sbjbjg = "A" + std::to_string(i % 7);
  r.sqdh = "S" + std::to_string(i);
  r.tjzt = 1;
  r.tjsj = "2024-05-06 07:08:09";
  return r;
}

struct Phases {
  double insert = 0, read = 0, update = 0, reread = 0;
  double Total() const { return insert + read + update + reread; }
};

// The run with the smaller total; a run not made yet (all zero) never wins.
Phases Faster(const Phases& best, const Phases& run) {
  return best.Total() > 0 && best.Total() <= run.Total() ? best : run;
}

// ---- through the data-access objects, on the host's named connection

Phases ThroughDataAccessObjects(const std::vector<common::TDwjfwgldjRecord>& rows) {
  Phases t;
  std::string error;
  auto start = Clock::now();
  if (!carravel::InsertApplications(rows, error)) throw rtl::Exception(error);
  t.insert = Seconds(start);

  start = Clock::now();
  rtl::ComPtr<carravel::TDwjfwgldjDAOImp> pack;
  if (!carravel::QueryApplications("", {}, pack, error) || pack->Count() != kRows) throw rtl::Exception(error);
  t.read = Seconds(start);

  nlohmann::json results = nlohmann::json::object();
  for (const auto& row : rows) results[row.sqdh] = {{"isOk", true}, {"spjg", "1"}, {"spyj", "同意"}};
  start = Clock::now();
  if (!pack->UpdateReviewResults(results)) throw rtl::Exception(pack->LastError());
  t.update = Seconds(start);

  // A pack of its own, as the direct side reads into a vector of its own: dropping the first read's
  // records is no part of reading again.
  rtl::ComPtr<carravel::TDwjfwgldjDAOImp> repack;
  start = Clock::now();
  if (!carravel::QueryApplications("", {3}, repack, error) || repack->Count() != kRows) throw rtl::Exception("reread");
  t.reread = Seconds(start);
  return t;
}

// ---- the same statements directly on SQLCipher

void Check(sqlite3* db, int result) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) throw rtl::Exception(sqlite3_errmsg(db));
}

std::string Text(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::vector<common::TDwjfwgldjRecord> ReadAll(sqlite3* db, const char* sql) {
  std::vector<common::TDwjfwgldjRecord> out;
  sqlite3_stmt* s = nullptr;
  Check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr));
  while (sqlite3_step(s) == SQLITE_ROW) {
    common::TDwjfwgldjRecord r;
    int c = 0;
    r.id = sqlite3_column_int(s, c++);
    r.djxh = Text(s, c++), r.nsrsbh = Text(s, c++), r.nsrmc = Text(s, c++), r.zgswjgmc = Text(s, c++);
    r.lxdh = Text(s, c++), r.rrbj = sqlite3_column_int(s, c++), r.dwbh = Text(s, c++), r.sbjbjg = Text(s, c++);
    r.sbjbjgMc = Text(s, c++), r.sqdh = Text(s, c++), r.gldjsqb = Text(s, c++), r.yyzz = Text(s, c++);
    r.shbxdj = Text(s, c++), r.tjzt = sqlite3_column_int(s, c++), r.sbyy = Text(s, c++), r.spzt = Text(s, c++);
    r.spyj = Text(s, c++), r.tjsj = Text(s, c++), r.yxbz = sqlite3_column_int(s, c++);
    r.pplx = sqlite3_column_int(s, c++), r.lxdz = Text(s, c++), r.lxrxm = Text(s, c++), r.shxyDm = Text(s, c++);
    r.sbywxtbm = Text(s, c++), r.nsrsbhMc = Text(s, c++);
    out.push_back(std::move(r));
  }
  sqlite3_finalize(s);
  return out;
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

Phases Directly(const std::string& file, const std::string& key, const std::vector<common::TDwjfwgldjRecord>& rows) {
  Phases t;
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  auto start = Clock::now();
  Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
  sqlite3_stmt* insert = nullptr;
  Check(db, sqlite3_prepare_v2(db,
                               "insert into sb_dwjfwgldj (djxh, nsrsbh, nsrmc, zgswjgmc, lxdh, rrbj, dwbh, sbjbjg, sqdh,"
                               " gldjsqb, yyzz, shbxdj, tjzt, sbyy, spzt, spyj, tjsj, yxbz, pplx, shxyDm, lxrxm,"
                               " sbjbjgMc, lxdz, sbywxtbm, nsrsbhMc) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                               " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, &insert, nullptr));
  for (const auto& r : rows) {
    int i = 1;
    BindText(insert, i++, r.djxh), BindText(insert, i++, r.nsrsbh), BindText(insert, i++, r.nsrmc);
    BindText(insert, i++, r.zgswjgmc), BindText(insert, i++, r.lxdh), sqlite3_bind_int(insert, i++, r.rrbj);
    BindText(insert, i++, r.dwbh), BindText(insert, i++, r.sbjbjg), BindText(insert, i++, r.sqdh);
    BindText(insert, i++, r.gldjsqb), BindText(insert, i++, r.yyzz), BindText(insert, i++, r.shbxdj);
    sqlite3_bind_int(insert, i++, r.tjzt), BindText(insert, i++, r.sbyy), BindText(insert, i++, r.spzt);
    BindText(insert, i++, r.spyj), BindText(insert, i++, r.tjsj), sqlite3_bind_int(insert, i++, r.yxbz);
    sqlite3_bind_int(insert, i++, r.pplx), BindText(insert, i++, r.shxyDm), BindText(insert, i++, r.lxrxm);
    BindText(insert, i++, r.sbjbjgMc), BindText(insert, i++, r.lxdz), BindText(insert, i++, r.sbywxtbm);
    BindText(insert, i++, r.nsrsbhMc);
    Check(db, sqlite3_step(insert));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  t.insert = Seconds(start);

  start = Clock::now();
  auto read = ReadAll(db, "select * from sb_dwjfwgldj where yxbz = 1 order by id");
  t.read = Seconds(start);

  start = Clock::now();
  Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
  sqlite3_stmt* update = nullptr;
  Check(db, sqlite3_prepare_v2(db, "update sb_dwjfwgldj set tjzt = ?, sbyy = ?, spzt = ?, spyj = ? where id = ?", -1,
                               &update, nullptr));
  for (const auto& r : read) {
    sqlite3_bind_int(update, 1, 3), BindText(update, 2, r.sbyy), BindText(update, 3, "1");
    BindText(update, 4, "同意"), sqlite3_bind_int(update, 5, r.id);
    Check(db, sqlite3_step(update));
    sqlite3_reset(update);
  }
  sqlite3_finalize(update);
  Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  t.update = Seconds(start);

  start = Clock::now();
  auto reread = ReadAll(db, "select * from sb_dwjfwgldj where yxbz = 1 and tjzt in (3) order by id");
  t.reread = Seconds(start);
  if (read.size() != kRows || reread.size() != kRows) throw rtl::Exception("direct read-back");
  sqlite3_close(db);
  return t;
}

void Print(const char* what, const Phases& t) {
  std::printf("%-22s insert %7.3f s  read %7.3f s  update %7.3f s  reread %7.3f s  total %7.3f s\n", what, t.insert,
              t.read, t.update, t.reread, t.Total());
}

}  // namespace

int main() {
  try {
    rtl::testing::TempFolder folder;
    host::HostConfig config =
        host::LoadHostConfig(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini", folder.Path());
    auto library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
    library->debugger->enabled = false;
    common::testing::PublishedLibrary published(library);
    host::HostState::Instance().SetCurSubAppCode("M7");
    host::HostServices services = host::RegisterHostServices(
        [&](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
          library->NamedRegister(iid, name, instance);
        },
        config);

    const std::string templateFile = std::string(M7_BIN_DIR) + "/" + carravel::kTemplateDatabaseFile;
    const std::string key = carravel::CompanyDatabaseKey();
    std::vector<common::TDwjfwgldjRecord> rows;
    for (int i = 0; i < kRows; ++i) rows.push_back(Row(i));

    // The sides take turns and each one's faster run counts: the side that ran first would otherwise pay
    // alone for growing the heap that the other then reuses.
    Phases dao;
    Phases direct;
    for (int round = 0; round < kRounds; ++round) {
      std::string daoName = "dao" + std::to_string(round);
      carravel::CreateCompanyDatabase(templateFile, config.DatabaseFile(daoName), key);
      services.platform->SwitchConnection(host::kMirexConnection, daoName);
      dao = Faster(dao, ThroughDataAccessObjects(rows));
      services.platform->CloseConnections();

      std::string directFile = folder.File("direct" + std::to_string(round) + ".db");
      carravel::CreateCompanyDatabase(templateFile, directFile, key);
      direct = Faster(direct, Directly(directFile, key, rows));
    }

    std::printf("%d association applications, same key, one transaction per write phase, best of %d runs\n",
                kRows, kRounds);
    Print("data-access objects", dao);
    Print("sqlite3 directly", direct);
    std::printf("ratio (data-access objects / sqlite3): %.2fx\n", dao.Total() / direct.Total());
    services.platform->SwitchConnection(host::kMirexConnection, "");
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "db_bench: %s\n", error.what());
    return 1;
  }
}

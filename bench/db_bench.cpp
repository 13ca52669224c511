// Company accounts through Carravel's company data-access object against the same statements run
// directly on SQLCipher, on the same kind of file (template copy, same key) with the same transactions:
// upsert N new companies in one transaction, upsert them again with changed fields in a second one, then
// read every company back. The company-information service holds only the current company and has no
// bulk read, so the read-back goes through the data-access object's getData with no filter, which is
// what the service's own loading uses. Both sides keep their files in write-ahead-log mode, as the host's
// connection does, with the engine's other settings left as they are (the same on both). Prints the CPU
// times of each side's fastest run of every phase and their ratio.
//
// The direct side runs what the data-access object sends for an upsert: the select by serial number,
// then the insert of every stored column, or the update of every stored column of the row that still
// holds the values the select read. Statements are prepared once and bound per row.

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "carravel/data/company_database.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/kjywr_columns.h"
#include "carravel/data/kjywr_dao.h"
#include "common/tests/fake_service_library.h"
#include "host/client_database.h"
#include "host/host_services.h"
#include "host/host_state.h"
#include "ratio_target.h"
#include "rtl/tests/test_files.h"

namespace {

using common::TKjywrEntity;

constexpr int kRows = 100000;
constexpr int kRounds = 5;
using Clock = std::chrono::steady_clock;

// Wall and CPU seconds of one phase. The ratio is taken on CPU time (this process's), so that it measures
// the code and not the waits for a loaded machine or its disk.
struct Span {
  double wall = 0, cpu = 0;
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class Stopwatch {
public:
  Span Lap() const {
    return {std::chrono::duration<double>(Clock::now() - wall_).count(), CpuSeconds() - cpu_};
  }

private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = CpuSeconds();
};

// A company of every stored field; the fields the table does not store stay empty, as they read back.
TKjywrEntity Company(int i) {
  std::string n = std::to_string(i);
  TKjywrEntity c;
  c.DJXH = "1011440300" + n, c.KJYWRBM = "91440300MA" + n, c.KJYWRMC = "深圳市南山区云帆科技有限公司" + n;
  c.ZGSWJG = "14403050000", c.ZGSWJGMC = "国家税务总局深圳市南山区税务局", c.ZGSWSKFJDM = "14403050100";
  c.ZGSWSKFJMC = "第一税务所", c.LXDZ = "南山区科技园", c.LXDH = "0755-" + n, c.YZBM = "518000";
  c.DZXX = "c" + n + "@example.cn", c.CWFZR = "财务" + n, c.FRDB = "法人" + n, c.HYDM = "7310";
  c.HYMC = "研究和试验发展", c.DJZCLX = "110", c.DJZCLXMC = "国有企业", c.SFSSGS = 0, c.XZQHDM = "440305";
  c.LXR = "联系人", c.DJRQ = "2020-01-02", c.BZ = "", c.NSRZTDM = "03", c.NSRZTMC = "正常", c.KZZTDJLXDM = "1";
  c.KZZTDJLXMC = "单位纳税人", c.JFRLX = "34C";
  return c;
}

TKjywrEntity Changed(TKjywrEntity company) {
  company.KJYWRMC += "（变更）";
  company.LXDH += "-1";
  company.SFSSGS = 1;
  company.NSRZTMC = "变更";
  return company;
}

struct Phases {
  Span insert, update, read;
  double Cpu() const { return insert.cpu + update.cpu + read.cpu; }
  double Wall() const { return insert.wall + update.wall + read.wall; }
};

// Each phase's faster run (by CPU time); a run not made yet (all zero) never wins. A neighbour's burst of
// work or disk traffic then has to fall on the same phase of every round to count.
Phases Faster(const Phases& best, const Phases& run) {
  auto faster = [](const Span& a, const Span& b) { return a.cpu > 0 && a.cpu <= b.cpu ? a : b; };
  return {faster(best.insert, run.insert), faster(best.update, run.update), faster(best.read, run.read)};
}

// The read-back must hold every company with its changed fields.
void CheckReadBack(const std::vector<TKjywrEntity>& read, const std::vector<TKjywrEntity>& updates) {
  if (read.size() != updates.size()) throw rtl::Exception("read back " + std::to_string(read.size()) + " rows");
  if (!(read.back() == updates.back()) || !(read.front() == updates.front())) {
    throw rtl::Exception("read back other values than were written");
  }
}

// ---- through the data-access object, on the host's named connection

void UpsertAll(carravel::TKjywrDaoImpl& dao, std::vector<TKjywrEntity>& rows) {
  rtl::ComPtr<host::IDBMechanism> connection = carravel::GetMainConnection();
  std::string error;
  connection->BeginTransaction();
  for (TKjywrEntity& row : rows) {
    if (!dao.addOrUpdateData(row, error)) throw rtl::Exception(error);
  }
  connection->CommitTransaction();
}

Phases ThroughDataAccessObject(std::vector<TKjywrEntity>& inserts, std::vector<TKjywrEntity>& updates) {
  Phases t;
  auto dao = rtl::MakeCom<carravel::TKjywrDaoImpl>();
  // Opening the files (deriving the keys, attaching the company's file) is no part of a phase.
  carravel::GetMainConnection()->Connect();
  Stopwatch start;
  UpsertAll(*dao, inserts);
  t.insert = start.Lap();

  start = Stopwatch();
  UpsertAll(*dao, updates);
  t.update = start.Lap();

  start = Stopwatch();
  common::TKjywrEntityList read;
  std::string error;
  if (!dao->getData(read, error, "", "", "")) throw rtl::Exception(error);
  t.read = start.Lap();
  CheckReadBack(read, updates);
  return t;
}

// ---- the same statements directly on SQLCipher

void Check(sqlite3* db, int result) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) throw rtl::Exception(sqlite3_errmsg(db));
}

struct Statement {
  Statement(sqlite3* db, const std::string& sql) : db(db) {
    Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr));
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Text(int index, const std::string& text) const {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  // Binds the company's stored columns from index on; answers the next index.
  int Company(int index, const TKjywrEntity& company) const {
    for (const carravel::KjywrColumn& column : carravel::kKjywrColumns) {
      if (column.text != nullptr) {
        Text(index++, company.*column.text);
      } else {
        sqlite3_bind_int(stmt, index++, company.*column.integer);
      }
    }
    return index;
  }
  bool Step() const {
    int result = sqlite3_step(stmt);
    Check(db, result);
    return result == SQLITE_ROW;
  }
  void Reset() const {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
};

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, column)) : "";
}

// The current row's values, as the data-access object holds the row it selected.
struct RowValues {
  explicit RowValues(sqlite3_stmt* s) {
    int columns = sqlite3_column_count(s);
    values.reserve(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column) {
      values.push_back(sqlite3_value_dup(sqlite3_column_value(s, column)));
    }
  }
  ~RowValues() {
    for (sqlite3_value* value : values) sqlite3_value_free(value);
  }
  RowValues(const RowValues&) = delete;
  RowValues& operator=(const RowValues&) = delete;

  std::vector<sqlite3_value*> values;
};

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// The statements the data-access object's upsert sends: its select, and the insert and update that its
// dataset writes for a row of every stored column.
struct UpsertStatements {
  explicit UpsertStatements(sqlite3* db)
      : select(db, "select * from KJYWRXXB where djxh = ?"), insert(db, InsertText()), update(db, UpdateText(db)) {}

  static std::string InsertText() {
    std::string names;
    std::string places;
    for (const auto& column : carravel::kKjywrColumns) {
      names += (names.empty() ? "" : ", ") + Quoted(column.name);
      places += places.empty() ? "?" : ", ?";
    }
    return "INSERT INTO \"KJYWRXXB\" (" + names + ") VALUES (" + places + ")";
  }
  static std::string UpdateText(sqlite3* db) {
    std::string assignments;
    for (const auto& column : carravel::kKjywrColumns) {
      assignments += (assignments.empty() ? "" : ", ") + Quoted(column.name) + " = ?";
    }
    Statement all(db, "select * from KJYWRXXB");
    std::string identity;
    for (int column = 0; column < sqlite3_column_count(all.stmt); ++column) {
      identity += (identity.empty() ? "" : " AND ") + Quoted(sqlite3_column_name(all.stmt, column)) + " IS ?";
    }
    return "UPDATE \"KJYWRXXB\" SET " + assignments +
           " WHERE rowid = (SELECT rowid FROM \"KJYWRXXB\" WHERE " + identity + " LIMIT 1)";
  }

  void Upsert(const TKjywrEntity& company) const {
    select.Text(1, company.DJXH);
    if (!select.Step()) {
      select.Reset();
      insert.Company(1, company);
      insert.Step();
      insert.Reset();
      return;
    }
    RowValues original(select.stmt);
    select.Reset();
    int index = update.Company(1, company);
    for (sqlite3_value* value : original.values) sqlite3_bind_value(update.stmt, index++, value);
    update.Step();
    if (sqlite3_changes(update.db) != 1) throw rtl::Exception("direct update missed its row");
    update.Reset();
  }

  Statement select;
  Statement insert;
  Statement update;
};

void UpsertAll(sqlite3* db, const std::vector<TKjywrEntity>& rows) {
  Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
  {
    UpsertStatements statements(db);
    for (const TKjywrEntity& row : rows) statements.Upsert(row);
  }
  Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

std::vector<TKjywrEntity> ReadAll(sqlite3* db) {
  std::vector<TKjywrEntity> out;
  Statement all(db, "select * from KJYWRXXB where 1 = 1");
  while (all.Step()) {
    TKjywrEntity& company = out.emplace_back();
    int index = 0;
    for (const carravel::KjywrColumn& column : carravel::kKjywrColumns) {
      if (column.text != nullptr) {
        company.*column.text = ColumnText(all.stmt, index++);
      } else {
        company.*column.integer = sqlite3_column_int(all.stmt, index++);
      }
    }
  }
  return out;
}

Phases Directly(const std::string& file, const std::string& key, const std::vector<TKjywrEntity>& inserts,
                const std::vector<TKjywrEntity>& updates) {
  Phases t;
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  // The host's connection keeps its files in write-ahead-log mode (host/db_mechanism.cpp); so does this side.
  // Being the first read, it also derives the key before the phases, as the other side's opening does.
  Check(db, sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr));
  Stopwatch start;
  UpsertAll(db, inserts);
  t.insert = start.Lap();

  start = Stopwatch();
  UpsertAll(db, updates);
  t.update = start.Lap();

  start = Stopwatch();
  std::vector<TKjywrEntity> read = ReadAll(db);
  t.read = start.Lap();
  CheckReadBack(read, updates);
  sqlite3_close(db);
  return t;
}

void Print(const char* what, const Phases& t) {
  std::printf("%-22s CPU: insert %7.3f s  update %7.3f s  read %7.3f s  total %7.3f s (wall %7.3f s)\n", what,
              t.insert.cpu, t.update.cpu, t.read.cpu, t.Cpu(), t.Wall());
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
    // An installed sub-application has its client database beside the companies' files; it holds the
    // companies' table, so every round starts with a new one, as the direct side starts with a new file.
    const std::string clientFile = host::ClientDatabaseFile(config.SubAppFolder("M7"));
    std::vector<TKjywrEntity> inserts;
    std::vector<TKjywrEntity> updates;
    for (int i = 0; i < kRows; ++i) {
      inserts.push_back(Company(i));
      updates.push_back(Changed(inserts.back()));
    }

    // The sides take turns and each one's faster run counts: the side that ran first would otherwise pay
    // alone for growing the heap that the other then reuses.
    Phases dao;
    Phases direct;
    for (int round = 0; round < kRounds; ++round) {
      std::string daoName = "dao" + std::to_string(round);
      carravel::CreateCompanyDatabase(templateFile, config.DatabaseFile(daoName), key);
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(clientFile + suffix);
      host::CreateClientDatabase(templateFile, clientFile, key);
      services.platform->SwitchConnection(host::kMirexConnection, daoName);
      dao = Faster(dao, ThroughDataAccessObject(inserts, updates));
      services.platform->CloseConnections();

      std::string directFile = folder.File("direct" + std::to_string(round) + ".db");
      carravel::CreateCompanyDatabase(templateFile, directFile, key);
      direct = Faster(direct, Directly(directFile, key, inserts, updates));
    }

    std::printf("%d company accounts, same key, write-ahead log, one transaction per write phase, best of %d runs\n",
                kRows, kRounds);
    Print("data-access object", dao);
    Print("sqlite3 directly", direct);
    ReportRatio("data-access object / sqlite3 directly", "CPU time", dao.Cpu() / direct.Cpu(), 1.3);
    services.platform->SwitchConnection(host::kMirexConnection, "");
    return RatioExitCode();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "db_bench: %s\n", error.what());
    return 1;
  }
}

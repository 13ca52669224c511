/*
 * Moves applications between the table and records through two column lists, each entry pairing a
 * column name with a record member. The insert text, its parameters and the row reader are all
 * made by walking those lists, so the lists decide which columns are stored and read.
 * QueryApplications composes a filter, reads row by row into a new pack and rewinds it;
 * InsertApplications runs the same statement for each record and commits at the end.
 */
#include "carravel/data/dwjfwgldj_table.h"

#include <memory>

#include "carravel/data/dao_failure.h"
#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/record_reader.h"

namespace carravel {

namespace {

constexpr char kDwjfwgldjDaoClassName[] = "TDwjfwgldjDAOImp";

using Record = common::TDwjfwgldjRecord;

// The pointer to member lets one loop reach any of these fields as record.*column.member, without
// a line of code for each column.
struct TextColumn {
  const char* name;
  std::string Record::*member;
};
struct IntegerColumn {
  const char* name;
  int32_t Record::*member;
};

constexpr TextColumn kTextColumns[] = {
    {"djxh", &Record::djxh},         {"nsrsbh", &Record::nsrsbh},     {"nsrmc", &Record::nsrmc},
    {"zgswjgmc", &Record::zgswjgmc}, {"lxdh", &Record::lxdh},         {"dwbh", &Record::dwbh},
    {"sbjbjg", &Record::sbjbjg},     {"sqdh", &Record::sqdh},         {"gldjsqb", &Record::gldjsqb},
    {"yyzz", &Record::yyzz},         {"shbxdj", &Record::shbxdj},     {"sbyy", &Record::sbyy},
    {"spzt", &Record::spzt},         {"spyj", &Record::spyj},         {"tjsj", &Record::tjsj},
    {"shxyDm", &Record::shxyDm},     {"lxrxm", &Record::lxrxm},       {"sbjbjgMc", &Record::sbjbjgMc},
    {"lxdz", &Record::lxdz},         {"sbywxtbm", &Record::sbywxtbm}, {"nsrsbhMc", &Record::nsrsbhMc},
};
// The id is the table's; the others are stored.
constexpr IntegerColumn kIdColumn = {"id", &Record::id};
// A record has to be stored with yxbz 1 for QueryApplications to return it later.
constexpr IntegerColumn kIntegerColumns[] = {
    {"rrbj", &Record::rrbj}, {"tjzt", &Record::tjzt}, {"yxbz", &Record::yxbz}, {"pplx", &Record::pplx}};

// The insert of every stored column, built once from the fixed column names above.
const std::string& InsertStatement() {
  // A function-local static is initialised on the first call only, even when several threads make
  // that call together.
  static const std::string sql = [] {
    std::string columns;
    std::string values;
    auto add = [&](const char* name) {
      columns += columns.empty() ? name : std::string(", ") + name;
      values += values.empty() ? "?" : ", ?";
    };
    for (const TextColumn& column : kTextColumns) add(column.name);
    for (const IntegerColumn& column : kIntegerColumns) add(column.name);
    return "insert into sb_dwjfwgldj (" + columns + ") values (" + values + ")";
  }();
  return sql;
}

// Values bind by position, so the lists must be walked in the order InsertStatement uses: 21
// texts, then 4 integers, for 25 placeholders.
host::SqlParams InsertParams(const Record& record) {
  host::SqlParams params;
  for (const TextColumn& column : kTextColumns) params.Add(record.*column.member);
  for (const IntegerColumn& column : kIntegerColumns) params.Add(record.*column.member);
  return params;
}

// Unlike the insert, the reader includes the id, because select * delivers the number the table
// gave the row.
RecordReader<Record> ReaderOf(host::IDataSet& rows) {
  RecordReader<Record> reader(rows);
  for (const TextColumn& column : kTextColumns) reader.Text(column.name, column.member);
  reader.Integer(kIdColumn.name, kIdColumn.member);
  for (const IntegerColumn& column : kIntegerColumns) reader.Integer(column.name, column.member);
  return reader;
}

}  // namespace

bool QueryApplications(const std::string& djxh, const std::vector<int32_t>& states,
                       rtl::ComPtr<TDwjfwgldjDAOImp>& pack, std::string& error) {
  error.clear();
  pack = rtl::MakeCom<TDwjfwgldjDAOImp>();
  try {
    std::string sql = "select * from sb_dwjfwgldj where yxbz = 1";
    host::SqlParams params;
    // Placeholders and parameters are added in step, so their order stays equal. States {0, 2}
    // with djxh "7" give "and tjzt in (?, ?) and djxh = ?" bound to 0, 2, "7". An empty list adds
    // no clause, since it means no limit.
    if (!states.empty()) {
      sql += " and tjzt in (";
      for (size_t i = 0; i < states.size(); ++i) {
        sql += i == 0 ? "?" : ", ?";
        params.Add(states[i]);
      }
      sql += ")";
    }
    if (!djxh.empty()) {
      sql += " and djxh = ?";
      params.Add(djxh);
    }
    sql += " order by id";
    rtl::ComPtr<host::IDataSet> rows;
    if (!GetMainConnection()->OpenQueryParams(sql, params, rows)) return false;
    RecordReader<Record> reader = ReaderOf(*rows);
    for (; !rows->Eof(); rows->Next()) {
      auto record = std::make_unique<Record>();
      reader.Read(*record);
      pack->AddRecord(std::move(record));
    }
    pack->First();
    return true;
  } catch (...) {
    error = ReportDaoFailure(kDwjfwgldjDaoClassName, "QueryApplications", CurrentExceptionMessage());
    // Drops the records read before the failure, so that no partial result is left in the pack.
    pack->Clear();
    return false;
  }
}

bool InsertApplications(const std::vector<common::TDwjfwgldjRecord>& records, std::string& error) {
  error.clear();
  return GuardDaoCall(kDwjfwgldjDaoClassName, "InsertApplications", error, [&]() -> bool {
    rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
    DaoTransaction transaction(*connection);
    for (const common::TDwjfwgldjRecord& record : records) connection->ExecSQLParams(InsertStatement(), InsertParams(record));
    // Reached only when no insert has raised; an exception leaves the lambda before the commit.
    transaction.Commit();
    return true;
  });
}

}  // namespace carravel

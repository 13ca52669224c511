/*
 * Stores, withdraws, counts and reads the notices of TZGGXXB. The data methods hand their work as
 * a lambda to GuardDaoCall together with an error string; the helpers below throw EDatabaseError
 * when a statement fails, and the caller gets false and a message instead of the exception. Rows
 * become entities in NoticeOf, and writes go through StoreNotice one notice at a time. The class
 * keeps no state of its own between calls: the connection is asked for anew each time.
 */
#include "carravel/data/tzgg_dao.h"

#include "carravel/data/dao_failure.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/field_access.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"

namespace carravel {

namespace {

constexpr char kTzggDaoClassName[] = "TTzggDaoImpl";

// The row must stand on a record, so callers test Eof first. yxbz is not read back and keeps its
// default, because it only steers StoreNotice.
common::TTzggEntity NoticeOf(host::IDataSet& row) {
  common::TTzggEntity entity;
  entity.id = FieldInteger(row, "id");
  entity.xxId = FieldText(row, "xxId");
  entity.bt = FieldText(row, "bt");
  entity.lx = FieldText(row, "lx");
  entity.nr = FieldText(row, "nr");
  entity.yxqq = FieldText(row, "yxqq");
  entity.yxqz = FieldText(row, "yxqz");
  entity.fbgxsj = FieldText(row, "fbgxsj");
  entity.djs = FieldInteger(row, "djs");
  entity.sftc = FieldInteger(row, "sftc");
  entity.sfyd = FieldInteger(row, "sfyd");
  return entity;
}

// The first row of the query into the entity; false (entity untouched) when there is none.
bool ReadLatest(const std::string& sql, const host::SqlParams& params, common::TTzggEntity& entity) {
  rtl::ComPtr<host::IDataSet> rows;
  // A failed query throws so that it cannot be taken for an empty result, which answers false
  // without a message from here.
  if (!GetMainConnection()->OpenQueryParams(sql, params, rows)) throw host::EDatabaseError("The notices cannot be read");
  if (rows->Eof()) return false;
  entity = NoticeOf(*rows);
  return true;
}

// A yxbz of "N" deletes by xxId; any other value, the empty one included, inserts or updates. Each
// failed statement throws, so a normal return means the notice was dealt with. Withdrawing an xxId
// that is not stored is no error.
void StoreNotice(host::IDBMechanism& connection, const common::TTzggEntity& notice) {
  if (notice.yxbz == "N") {
    if (!connection.ExecSQLParams("delete from TZGGXXB where xxId = ?", {notice.xxId})) {
      throw host::EDatabaseError("The notice cannot be deleted");
    }
    return;
  }
  rtl::ComPtr<host::IDataSet> rows;
  if (!connection.OpenQueryParams("select id from TZGGXXB where xxid = ?", {notice.xxId}, rows)) {
    throw host::EDatabaseError("The notice cannot be looked up");
  }
  // The order must match the column lists of both statements below. The update needs one value
  // more, the row id for its where clause, which is appended to a copy. It also overwrites sfyd,
  // so a stored read mark gives way to the incoming value.
  const host::SqlParams values = {notice.xxId, notice.bt,  notice.lx,   notice.nr,  notice.yxqq, notice.yxqz,
                                  notice.fbgxsj, notice.djs, notice.sftc, notice.sfyd};
  bool done = false;
  if (rows->Eof()) {
    done = connection.ExecSQLParams(
        "insert into TZGGXXB (xxId, bt, lx, nr, yxqq, yxqz, fbgxsj, djs, sftc, sfyd) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        values);
  } else {
    host::SqlParams withId = values;
    withId.Add(FieldInteger(*rows, "id"));
    done = connection.ExecSQLParams(
        "update TZGGXXB set xxId = ?, bt = ?, lx = ?, nr = ?, yxqq = ?, yxqz = ?, fbgxsj = ?, djs = ?, sftc = ?, "
        "sfyd = ? where id = ?",
        withId);
  }
  if (!done) throw host::EDatabaseError("The notice cannot be stored");
}

}  // namespace

const host::ServiceClassRef kTzggDaoImplClass =
    host::MakeServiceClass<TTzggDaoImpl, common::ITzggDao>(kTzggDaoClassName);

const common::BusinessPropertyTableBase& TTzggDaoImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TTzggDaoImpl> table(kTzggDaoClassName, TBusinessObject::Table());
  return table;
}

bool TTzggDaoImpl::getData(common::TTzggEntities& list, std::string& error, int32_t page, int32_t pageSize) {
  error.clear();
  return GuardDaoCall(kTzggDaoClassName, "getData", error, [&] {
    // Cleared before the query, so a failed read leaves an empty list and not the rows of an
    // earlier call.
    list.clear();
    std::string sql = " select * from TZGGXXB order by cast(xxId as int) desc ";
    host::SqlParams params;
    // Pages count from 1, and -1 reads all rows and ignores pageSize. Page 3 of size 20 binds
    // offset 40 and count 20. The cast comes before the multiplication so that a large offset,
    // such as 100000 * 50000, does not overflow 32 bits.
    if (page != -1) {
      sql += " limit ?, ? ";
      params = {static_cast<int64_t>(page - 1) * pageSize, pageSize};
    }
    rtl::ComPtr<host::IDataSet> rows;
    if (!GetMainConnection()->OpenQueryParams(sql, params, rows)) return false;
    for (; !rows->Eof(); rows->Next()) list.push_back(NoticeOf(*rows));
    return true;
  });
}

// Answers 0 for an empty table and for a failed read alike; the error text stays in this method.
int32_t TTzggDaoImpl::getCount() {
  int32_t count = 0;
  std::string error;
  GuardDaoCall(kTzggDaoClassName, "getCount", error, [&] {
    rtl::ComPtr<host::IDataSet> rows;
    if (!GetMainConnection()->OpenQuery(" select count(1) as zs from TZGGXXB ", rows) || rows->Eof()) return false;
    count = FieldInteger(*rows, "zs");
    return true;
  });
  return count;
}

bool TTzggDaoImpl::addOrUpdateData(const common::TTzggEntities& list, std::string& error) {
  error.clear();
  // An empty list therefore answers false with an empty error. When several notices fail, error
  // keeps the message of the last one.
  bool allStored = !list.empty();
  for (const common::TTzggEntity& notice : list) {
    // A failed notice is reported and the next one still stored; the call then answers False, since a
    // True after a failed notice would report a failure as success.
    std::string failure;
    if (!GuardDaoCall(kTzggDaoClassName, "addOrUpdateData", failure, [&] {
          StoreNotice(*GetMainConnection(), notice);
          return true;
        })) {
      allStored = false;
      error = failure;
    }
  }
  return allStored;
}

bool TTzggDaoImpl::getLatestData(common::TTzggEntity& entity, std::string& error) {
  error.clear();
  return GuardDaoCall(kTzggDaoClassName, "getLatestData", error, [&] {
    // fbgxsj is compared as text, which gives the order in time as long as the values share a
    // fixed-width form such as yyyy-mm-dd.
    return ReadLatest(" select * from TZGGXXB order by fbgxsj desc limit 0,1 ", {}, entity);
  });
}

bool TTzggDaoImpl::getLatestValidData(common::TTzggEntity& entity, std::string& error, const std::string&) {
  error.clear();
  return GuardDaoCall(kTzggDaoClassName, "getLatestData", error, [&] {
    // SQLite's date() yields yyyy-mm-dd text, so today must have the same form for the comparison
    // to work. Both ends count: a notice with yxqz 2026-01-31 is still found on that day. A value
    // that date() cannot read becomes NULL and drops the row.
    const std::string today = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now());
    return ReadLatest(
        " select * from TZGGXXB where date(yxqq) <= ? and date(yxqz) >= ? order by fbgxsj desc limit 0,1 ",
        {today, today}, entity);
  });
}

}  // namespace carravel

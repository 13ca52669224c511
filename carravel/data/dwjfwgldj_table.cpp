#include "carravel/data/dwjfwgldj_table.h"

#include <memory>

#include "carravel/data/dao_failure.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/field_access.h"

namespace carravel {

namespace {

constexpr char kClassName[] = "TDwjfwgldjDAOImp";

constexpr char kInsert[] =
    "insert into sb_dwjfwgldj (djxh, nsrsbh, nsrmc, zgswjgmc, lxdh, rrbj, dwbh, sbjbjg, sqdh, gldjsqb, yyzz, shbxdj,"
    " tjzt, sbyy, spzt, spyj, tjsj, yxbz, pplx, shxyDm, lxrxm, sbjbjgMc, lxdz, sbywxtbm, nsrsbhMc)"
    " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

host::SqlParams InsertParams(const common::TDwjfwgldjRecord& r) {
  return {r.djxh, r.nsrsbh, r.nsrmc, r.zgswjgmc, r.lxdh, r.rrbj,   r.dwbh,   r.sbjbjg,   r.sqdh,
          r.gldjsqb, r.yyzz, r.shbxdj, r.tjzt, r.sbyy, r.spzt, r.spyj,   r.tjsj,   r.yxbz,
          r.pplx, r.shxyDm, r.lxrxm, r.sbjbjgMc, r.lxdz, r.sbywxtbm, r.nsrsbhMc};
}

std::unique_ptr<common::TDwjfwgldjRecord> RecordOf(host::IDataSet& row) {
  auto r = std::make_unique<common::TDwjfwgldjRecord>();
  r->id = FieldInteger(row, "id");
  r->djxh = FieldText(row, "djxh");
  r->nsrsbh = FieldText(row, "nsrsbh");
  r->nsrmc = FieldText(row, "nsrmc");
  r->zgswjgmc = FieldText(row, "zgswjgmc");
  r->lxdh = FieldText(row, "lxdh");
  r->rrbj = FieldInteger(row, "rrbj");
  r->dwbh = FieldText(row, "dwbh");
  r->sbjbjg = FieldText(row, "sbjbjg");
  r->sqdh = FieldText(row, "sqdh");
  r->gldjsqb = FieldText(row, "gldjsqb");
  r->yyzz = FieldText(row, "yyzz");
  r->shbxdj = FieldText(row, "shbxdj");
  r->tjzt = FieldInteger(row, "tjzt");
  r->sbyy = FieldText(row, "sbyy");
  r->spzt = FieldText(row, "spzt");
  r->spyj = FieldText(row, "spyj");
  r->tjsj = FieldText(row, "tjsj");
  r->yxbz = FieldInteger(row, "yxbz");
  r->pplx = FieldInteger(row, "pplx");
  r->shxyDm = FieldText(row, "shxyDm");
  r->lxrxm = FieldText(row, "lxrxm");
  r->sbjbjgMc = FieldText(row, "sbjbjgMc");
  r->lxdz = FieldText(row, "lxdz");
  r->sbywxtbm = FieldText(row, "sbywxtbm");
  r->nsrsbhMc = FieldText(row, "nsrsbhMc");
  return r;
}

}  // namespace

bool QueryApplications(const std::string& djxh, const std::vector<int32_t>& states,
                       rtl::ComPtr<TDwjfwgldjDAOImp>& pack, std::string& error) {
  error.clear();
  pack = rtl::MakeCom<TDwjfwgldjDAOImp>();
  try {
    std::string sql = "select * from sb_dwjfwgldj where yxbz = 1";
    host::SqlParams params;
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
    for (; !rows->Eof(); rows->Next()) pack->AddRecord(RecordOf(*rows));
    pack->First();
    return true;
  } catch (...) {
    error = ReportDaoFailure(kClassName, "QueryApplications", CurrentExceptionMessage());
    pack->Clear();
    return false;
  }
}

bool InsertApplications(const std::vector<common::TDwjfwgldjRecord>& records, std::string& error) {
  error.clear();
  rtl::ComPtr<host::IDBMechanism> connection;
  try {
    connection = GetMainConnection();
    connection->BeginTransaction();
    for (const common::TDwjfwgldjRecord& record : records) connection->ExecSQLParams(kInsert, InsertParams(record));
    connection->CommitTransaction();
    return true;
  } catch (...) {
    error = ReportDaoFailure(kClassName, "InsertApplications", CurrentExceptionMessage());
    RollbackQuietly(connection.Get());
    return false;
  }
}

}  // namespace carravel

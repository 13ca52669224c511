// The association applications kept in the company database (table sb_dwjfwgldj): counting the pending
// ones, listing them as a pack, storing the views' changes in one transaction, deleting by unit.
#include <algorithm>
#include <exception>
#include <memory>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/dwjfwgldj_table.h"
#include "carravel/data/field_access.h"
#include "carravel/system/kjywr_service.h"
#include "common/log.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"

namespace carravel {

namespace {

constexpr char kInsert[] =
    "insert into sb_dwjfwgldj (djxh, nsrsbh, nsrmc, zgswjgmc, lxdh, rrbj, shxyDm, sbywxtbm, dwbh, sbjbjg, sbjbjgMc, "
    "lxdz, lxrxm, sqdh, gldjsqb, yyzz, shbxdj, tjzt, pplx, sbyy, spzt, spyj, tjsj, nsrsbhMc, yxbz) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)";
// The members after djxh, in the insert's order; the integers are written as numbers.
constexpr const char* kInsertMembers[] = {"nsrsbh", "nsrmc", "zgswjgmc", "lxdh", "rrbj", "shxyDm", "sbywxtbm", "dwbh",
                                          "sbjbjg", "sbjbjgMc", "lxdz", "lxrxm", "sqdh", "gldjsqb", "yyzz", "shbxdj",
                                          "tjzt", "pplx", "sbyy", "spzt", "spyj", "tjsj", "nsrsbhMc"};
constexpr const char* kIntegerMembers[] = {"rrbj", "tjzt", "pplx"};
constexpr const char* kUpdateMembers[] = {"sqdh", "tjsj", "pplx", "tjzt", "sbyy", "spzt", "spyj", "gldjsqb", "yyzz",
                                          "shbxdj"};

int32_t IntegerOf(const std::string& text, const std::string& what) {
  int32_t value = 0;
  if (!rtl::TryStrToInt(rtl::Trim(text), value)) throw rtl::Exception(what + "不是整数：" + text);
  return value;
}

bool IsIntegerMember(const char* name) {
  return std::any_of(std::begin(kIntegerMembers), std::end(kIntegerMembers),
                     [&](const char* integer) { return std::string_view(integer) == name; });
}

// The condition naming the application's row: its id, else its company, unit and agency.
std::string WhereOf(const common::TKjywrEntity& company, const nlohmann::json& application, int32_t id,
                    host::SqlParams& params) {
  if (id >= 1) {
    params.Add(id);
    return " where id = ?";
  }
  params.Add(company.DJXH).Add(rtl::JsonMemberText(application, "dwbh")).Add(rtl::JsonMemberText(application, "sbjbjg"));
  return " where djxh = ? and dwbh = ? and sbjbjg = ?";
}

// The statement that stores the application's change; "" when it has none to store.
std::string StatementOf(const common::TKjywrEntity& company, const nlohmann::json& application, size_t index,
                        host::SqlParams& params) {
  const std::string state = rtl::JsonMemberText(application, "DataState");
  const std::string idText = rtl::JsonMemberText(application, "id");
  const std::string which = "第" + std::to_string(index + 1) + "条申请的";
  const int32_t id = idText.empty() ? 0 : IntegerOf(idText, which + "id");
  if (state == "3") return "delete from sb_dwjfwgldj" + WhereOf(company, application, id, params);
  if (state == "1") {
    params.Add(company.DJXH);
    for (const char* name : kInsertMembers) {
      const std::string value = rtl::JsonMemberText(application, name);
      if (IsIntegerMember(name)) {
        params.Add(IntegerOf(value, which + name));
      } else {
        params.Add(value);
      }
    }
    return kInsert;
  }
  if (state == "2") {
    std::string sql = "update sb_dwjfwgldj set ";
    for (const char* name : kUpdateMembers) {
      sql += std::string(name == kUpdateMembers[0] ? "" : ", ") + name + " = ?";
      params.Add(rtl::JsonMemberText(application, name));
    }
    return sql + WhereOf(company, application, id, params);
  }
  return "";
}

using common::TDwjfwgldjRecord;

TDwjfwgldjRecord RecordOfCurrent(common::IDwjfwgldjDAORIntf& pack) {
  return TDwjfwgldjRecord{.id = pack.GetId(),
                          .djxh = pack.GetDjxh(),
                          .nsrsbh = pack.GetNsrsbh(),
                          .nsrmc = pack.GetNsrmc(),
                          .zgswjgmc = pack.GetZgswjgmc(),
                          .lxdh = pack.GetLxdh(),
                          .rrbj = pack.GetRrbj(),
                          .dwbh = pack.GetDwbh(),
                          .sbjbjg = pack.GetSbjbjg(),
                          .sqdh = pack.GetSqdh(),
                          .gldjsqb = pack.GetGldjsqb(),
                          .yyzz = pack.GetYyzz(),
                          .shbxdj = pack.GetShbxdj(),
                          .tjzt = pack.GetTjzt(),
                          .sbyy = pack.GetSbyy(),
                          .spzt = pack.GetSpzt(),
                          .spyj = pack.GetSpyj(),
                          .tjsj = pack.GetTjsj(),
                          .yxbz = pack.GetYxbz(),
                          .pplx = pack.GetPplx(),
                          .shxyDm = pack.GetShxyDm(),
                          .lxrxm = pack.GetLxrxm(),
                          .sbjbjgMc = pack.GetSbjbjgMc(),
                          .lxdz = pack.GetLxdz(),
                          .sbywxtbm = pack.GetSbywxtbm(),
                          .nsrsbhMc = pack.GetNsrsbhMc()};
}

// The pack's records in the listing's order: company, unit, submission state, approval state, agency.
rtl::ComPtr<TDwjfwgldjDAOImp> InListingOrder(TDwjfwgldjDAOImp& pack) {
  std::vector<TDwjfwgldjRecord> records;
  for (bool more = pack.First(); more; more = pack.Next()) records.push_back(RecordOfCurrent(pack));
  std::stable_sort(records.begin(), records.end(), [](const TDwjfwgldjRecord& a, const TDwjfwgldjRecord& b) {
    return std::tie(a.djxh, a.dwbh, a.tjzt, a.spzt, a.sbjbjg) < std::tie(b.djxh, b.dwbh, b.tjzt, b.spzt, b.sbjbjg);
  });
  rtl::ComPtr<TDwjfwgldjDAOImp> sorted = rtl::MakeCom<TDwjfwgldjDAOImp>();
  for (TDwjfwgldjRecord& record : records) sorted->AddRecord(std::make_unique<TDwjfwgldjRecord>(std::move(record)));
  sorted->First();
  return sorted;
}

}  // namespace

int32_t TKjywrServiceImpl::countGldjsq(const std::string& djxh) {
  try {
    std::string sql = "select count(*) cnt from sb_dwjfwgldj where tjzt in (1, 3) and yxbz = 1";
    host::SqlParams params;
    if (!djxh.empty()) {
      sql += " and djxh = ?";
      params.Add(djxh);
    }
    rtl::ComPtr<host::IDataSet> rows;
    if (GetMainConnection()->OpenQueryParams(sql, params, rows) && !rows->Eof()) return FieldInteger(*rows, "cnt");
  } catch (const std::exception& e) {
    common::LogInfo(std::string("[异常]TKjywrServiceImpl.countGldjsq：[") + e.what() + "]");
  }
  return 0;
}

void TKjywrServiceImpl::queryGldjsq(const std::string& djxh, const std::string& states,
                                    rtl::ComPtr<common::IDwjfwgldjDAORIntf>& applications) {
  applications = rtl::MakeCom<TDwjfwgldjDAOImp>();
  try {
    std::vector<int32_t> stateList;
    if (!rtl::Trim(states).empty()) {
      for (const std::string& state : rtl::SplitDelimited(states, {',', '\0', true})) {
        stateList.push_back(IntegerOf(state, "提交状态"));
      }
    }
    rtl::ComPtr<TDwjfwgldjDAOImp> pack;
    std::string error;
    if (QueryApplications(djxh, stateList, pack, error)) applications = InListingOrder(*pack);
  } catch (const std::exception& e) {
    common::LogInfo(std::string("[异常]TKjywrServiceImpl.queryGldjsq：[") + e.what() + "]");
  }
}

bool TKjywrServiceImpl::saveGldjsq(const common::TKjywrEntity& company, nlohmann::json& applications,
                                   std::string& error) {
  if (!applications.is_array() || applications.empty()) return false;
  std::vector<size_t> stored, deleted;
  try {
    rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
    DaoTransaction transaction(*connection);
    for (size_t i = 0; i < applications.size(); ++i) {
      host::SqlParams params;
      const std::string sql = StatementOf(company, applications[i], i, params);
      if (sql.empty()) continue;
      if (!connection->ExecSQLParams(sql, params)) throw rtl::Exception("第" + std::to_string(i + 1) + "条申请未保存");
      (rtl::JsonMemberText(applications[i], "DataState") == "3" ? deleted : stored).push_back(i);
    }
    transaction.Commit();
  } catch (const std::exception& e) {
    // Nothing was stored: every application keeps its state, so that a later save tries again.
    error = e.what();
    common::LogInfo(std::string("[异常]TKjywrServiceImpl.saveGldjsq：[") + e.what() + "]");
    return false;
  }
  for (size_t i : stored) {
    applications[i]["DataState"] = 0;
    applications[i]["fromDB"] = true;
  }
  for (auto i = deleted.rbegin(); i != deleted.rend(); ++i) applications.erase(*i);
  return true;
}

void TKjywrServiceImpl::delGldjsqByDwbh(const std::string& dwbh) {
  try {
    GetMainConnection()->ExecSQLParams("delete from sb_dwjfwgldj where dwbh = ?", {dwbh});
  } catch (const std::exception& e) {
    common::LogInfo(std::string("[异常]TKjywrServiceImpl.delGldjsqByDwbh：[") + e.what() + "]");
  }
}

}  // namespace carravel

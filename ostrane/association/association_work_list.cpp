/*
 * Keeps the manager's rows together with two indexes: keys for the unit and agency pairs of added
 * rows, and numbers for the units. Stored rows enter through AppendStored and leave no key, so
 * AddRows has to be given their pairs separately. Deleting a group removes new rows but only marks
 * stored ones, which therefore remain in rows. Positions on screen can for that reason differ from
 * indexes in rows, and ShownIndexes translates between them.
 */
#include "ostrane/association/association_work_list.h"

#include <algorithm>

#include "common/intf/dwjfwgldj_intf.h"
#include "ostrane/association/association_row_text.h"
#include "ostrane/core/list_contains.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/number_text.h"

namespace ostrane {

namespace {

// Values of DataState; rows read from the store carry 0.
constexpr int kMarkedDeleted = 3;
constexpr int kNewRow = 1;
constexpr int kDefaultMatchType = 2;

// pplx of a query item: a number, else the default.
int MatchTypeOf(const nlohmann::json& item) {
  return rtl::StrToIntDef(RowText(item, "pplx"), kDefaultMatchType);
}

void Forget(std::vector<std::string>& list, const std::string& value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Renames some members on the way: dwMc becomes nsrmc and sbjbjgDm becomes sbjbjg. Company data
// comes from the caller, and members the item lacks become "". There is no id, as the row has not
// been stored.
nlohmann::json NewRow(const nlohmann::json& item, int rrbj, const common::TKjywrEntity& company) {
  return {{"rrbj", rrbj},
          {"djxh", company.DJXH},
          {"sqdh", ""},
          {"nsrsbh", company.KJYWRBM},
          {"nsrsbhMc", company.KJYWRMC},
          {"shxyDm", RowText(item, "shxyDm")},
          {"nsrmc", RowText(item, "dwMc")},
          {"sbywxtbm", RowText(item, "sbywxtbm")},
          {"dwbh", RowText(item, "dwbh")},
          {"zgswjgmc", company.ZGSWJGMC},
          {"lxrxm", RowText(item, "lxrxm")},
          {"lxdh", RowText(item, "lxdh")},
          {"lxdz", RowText(item, "lxdz")},
          {"sbjbjg", RowText(item, "sbjbjgDm")},
          {"sbjbjgMc", RowText(item, "sbjbjgMc")},
          {"gldjsqb", ""},
          {"yyzz", ""},
          {"shbxdj", ""},
          {"tjzt", 0},
          {"sbyy", ""},
          {"spzt", 0},
          {"spyj", ""},
          {"tjsj", rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now())},
          {"yxbz", 1},
          {"pplx", MatchTypeOf(item)},
          {"DataState", kNewRow},
          {"fromDB", false}};
}

}  // namespace

// Uses the member names of NewRow, plus id, so that the row rules read both kinds of row alike; a
// member added to one belongs in the other.
nlohmann::json StoredAssociationRow(common::IDwjfwgldjDAORIntf& pack) {
  return {{"id", pack.GetId()},
          {"rrbj", pack.GetRrbj()},
          {"djxh", pack.GetDjxh()},
          {"sqdh", pack.GetSqdh()},
          {"nsrsbh", pack.GetNsrsbh()},
          {"nsrsbhMc", pack.GetNsrsbhMc()},
          {"shxyDm", pack.GetShxyDm()},
          {"nsrmc", pack.GetNsrmc()},
          {"sbywxtbm", pack.GetSbywxtbm()},
          {"dwbh", pack.GetDwbh()},
          {"zgswjgmc", pack.GetZgswjgmc()},
          {"lxrxm", pack.GetLxrxm()},
          {"lxdh", pack.GetLxdh()},
          {"lxdz", pack.GetLxdz()},
          {"sbjbjg", pack.GetSbjbjg()},
          {"sbjbjgMc", pack.GetSbjbjgMc()},
          {"gldjsqb", pack.GetGldjsqb()},
          {"yyzz", pack.GetYyzz()},
          {"shbxdj", pack.GetShbxdj()},
          {"tjzt", pack.GetTjzt()},
          {"sbyy", pack.GetSbyy()},
          {"spzt", pack.GetSpzt()},
          {"spyj", pack.GetSpyj()},
          {"tjsj", pack.GetTjsj()},
          {"yxbz", pack.GetYxbz()},
          {"pplx", pack.GetPplx()},
          {"DataState", 0},
          {"fromDB", true}};
}

std::string RowPairKey(const nlohmann::json& row) {
  // A query item names its agency sbjbjgDm, a row sbjbjg. Both shapes give the same key, such as
  // "100_5" for unit 100 at agency 5, so items can be compared with rows.
  const std::string agency = row.contains("sbjbjgDm") ? RowText(row, "sbjbjgDm") : RowText(row, "sbjbjg");
  return RowText(row, "dwbh") + "_" + agency;
}

void TAssociationWorkList::AddRows(const nlohmann::json& items, int rrbj, const common::TKjywrEntity& company,
                                   const std::set<std::string>& storedPairs) {
  if (!items.is_array()) return;
  const bool typed = rrbj == 1;
  if (typed) {
    // Done in a pass of its own, before anything is added: a pair that occurs twice in items is
    // then still caught by the second loop. Forgetting inside that loop would let both through.
    for (const nlohmann::json& item : items) Forget(keys, RowPairKey(item));
  }
  for (const nlohmann::json& item : items) {
    const std::string key = RowPairKey(item);
    // Typed-in items ignore the stored pairs; only query results are held back by them.
    if (ListContains(keys, key) || (!typed && storedPairs.count(key) > 0)) continue;
    keys.push_back(key);
    rows.push_back(NewRow(item, rrbj, company));
    // A unit may have rows at several agencies but is listed in numbers once.
    if (!ListContains(numbers, RowText(item, "dwbh"))) numbers.push_back(RowText(item, "dwbh"));
  }
}

void TAssociationWorkList::AppendStored(const std::vector<nlohmann::json>& stored, TGldjMode mode) {
  for (const nlohmann::json& row : stored) {
    if (!StoredRowShownInMode(row, mode)) continue;
    rows.push_back(row);
    if (!ListContains(numbers, RowText(row, "dwbh"))) numbers.push_back(RowText(row, "dwbh"));
  }
}

// Drops the rows outright, stored ones included, with no deletion mark left behind, unlike
// DeleteGroupOf.
void TAssociationWorkList::RemoveUnit(const std::string& dwbh) {
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& row : rows) {
    if (RowText(row, "dwbh") != dwbh) kept.push_back(row);
  }
  rows = std::move(kept);
}

void TAssociationWorkList::DeleteGroupOf(size_t index) {
  if (index >= rows.size()) return;
  // A copy, not a reference: the list is rebuilt below while the clicked row's pair and number are
  // still needed.
  const nlohmann::json clicked = rows[index];
  const std::string group = GroupKey(clicked);
  nlohmann::json kept = nlohmann::json::array();
  for (nlohmann::json& row : rows) {
    // With unit 100, rows of tjzt 1 and 3 share "100_1" and go together, while a failed row
    // "100_2" stays. Rows already marked are kept as they are.
    const bool inGroup = GroupKey(row) == group && RowDataState(row) != kMarkedDeleted;
    if (inGroup && RowDataState(row) == kNewRow) continue;
    if (inGroup) row["DataState"] = kMarkedDeleted;
    kept.push_back(row);
  }
  rows = std::move(kept);
  Forget(keys, RowPairKey(clicked));
  Forget(numbers, RowText(clicked, "dwbh"));
}

// DataState values 0, 3 and 1 give the indexes 0 and 2, so the second row shown is rows[2].
// DeleteGroupOf expects the index in rows.
std::vector<size_t> TAssociationWorkList::ShownIndexes() const {
  std::vector<size_t> shown;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (RowDataState(rows[i]) != kMarkedDeleted) shown.push_back(i);
  }
  return shown;
}

}  // namespace ostrane

/*
 * Presents the applications through a cursor: First and Next move it, and the getters read the
 * record it stands on. GetSubmittedList and UpdateReviewResults walk with that same cursor, so a
 * caller in the middle of its own walk loses its place when it calls either. UnitExists asks a
 * separate set of unit numbers and leaves the cursor alone.
 */
#pragma once
// TDwjfwgldjDAOImp: association applications as a keyed data pack (key: unit number + "_" + agency
// code), with an index of the unit numbers (the first application of a unit wins).

#include <set>
#include <memory>
#include <string>
#include <vector>

#include "carravel/data/base_pack_data.h"
#include "common/intf/dwjfwgldj_intf.h"

namespace carravel {

class TDwjfwgldjDAOImp : public TBasePackDataImp<common::TDwjfwgldjRecord, common::IDwjfwgldjDAORIntf> {
public:
  // Empties the unit numbers along with the records; otherwise UnitExists would go on answering
  // true for units that are gone.
  void Clear() override;

  // The getters do no check of their own: the cursor has to stand on a record before they are
  // called.
  int32_t GetId() override { return CurrentRecord().id; }
  std::string GetDjxh() override { return CurrentRecord().djxh; }
  std::string GetNsrsbh() override { return CurrentRecord().nsrsbh; }
  std::string GetNsrmc() override { return CurrentRecord().nsrmc; }
  std::string GetZgswjgmc() override { return CurrentRecord().zgswjgmc; }
  std::string GetLxdh() override { return CurrentRecord().lxdh; }
  int32_t GetRrbj() override { return CurrentRecord().rrbj; }
  std::string GetDwbh() override { return CurrentRecord().dwbh; }
  std::string GetSbjbjg() override { return CurrentRecord().sbjbjg; }
  std::string GetSqdh() override { return CurrentRecord().sqdh; }
  std::string GetGldjsqb() override { return CurrentRecord().gldjsqb; }
  std::string GetYyzz() override { return CurrentRecord().yyzz; }
  std::string GetShbxdj() override { return CurrentRecord().shbxdj; }
  int32_t GetTjzt() override { return CurrentRecord().tjzt; }
  std::string GetSbyy() override { return CurrentRecord().sbyy; }
  std::string GetSpzt() override { return CurrentRecord().spzt; }
  std::string GetSpyj() override { return CurrentRecord().spyj; }
  std::string GetTjsj() override { return CurrentRecord().tjsj; }
  int32_t GetYxbz() override { return CurrentRecord().yxbz; }
  std::string GetShxyDm() override { return CurrentRecord().shxyDm; }
  std::string GetLxrxm() override { return CurrentRecord().lxrxm; }
  std::string GetSbjbjgMc() override { return CurrentRecord().sbjbjgMc; }
  std::string GetLxdz() override { return CurrentRecord().lxdz; }
  std::string GetSbywxtbm() override { return CurrentRecord().sbywxtbm; }
  int32_t GetPplx() override { return CurrentRecord().pplx; }
  // Looks at the unit number alone, so a unit is found whichever agency code its application
  // carries.
  bool UnitExists(const std::string& dwbh) override { return units_.count(dwbh) > 0; }
  std::string GetNsrsbhMc() override { return CurrentRecord().nsrsbhMc; }
  // Lists the records whose tjzt is 1. The entries point to the pack's own records and do not
  // outlast them.
  const std::vector<common::TSubmittedApplication>& GetSubmittedList() override;
  // The results are keyed by sqdh; a record without an entry, or whose entry is not an object,
  // stays as it is.
  bool UpdateReviewResults(const nlohmann::json& results) override;

  // The error of the last failed UpdateReviewResults ("" after a success).
  const std::string& LastError() const { return lastError_; }

protected:
  std::string GetKey(const common::TDwjfwgldjRecord& record) override;
  std::string ClassName() const override { return "TDwjfwgldjDAOImp"; }

private:
  std::set<std::string> units_;  // unit numbers of the applications added
  // Refilled by each GetSubmittedList, which returns a reference to it, so an earlier result
  // changes with the next call.
  std::vector<common::TSubmittedApplication> submitted_;
  std::string lastError_;
};

}  // namespace carravel

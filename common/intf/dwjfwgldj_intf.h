#pragma once
// The association applications of a company's units (table sb_dwjfwgldj) as a data pack: the fields of
// the current application, the units in the pack, the submitted applications, and writing review
// results back.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_data_pack_intf.h"

namespace common {

struct TDwjfwgldjRecord {
  int32_t id = 0;
  std::string djxh;
  std::string nsrsbh;
  std::string nsrmc;
  std::string zgswjgmc;
  std::string lxdh;
  int32_t rrbj = 0;
  std::string dwbh;    // unit number
  std::string sbjbjg;  // social-insurance agency code
  std::string sqdh;    // application number
  std::string gldjsqb;
  std::string yyzz;
  std::string shbxdj;
  int32_t tjzt = 0;  // 1 submitted, 2 submission failed, 3 result received
  std::string sbyy;  // failure reason
  std::string spzt;  // review state
  std::string spyj;  // review opinion
  std::string tjsj;  // submission time
  int32_t yxbz = 1;  // valid
  int32_t pplx = 0;
  std::string shxyDm;
  std::string lxrxm;
  std::string sbjbjgMc;
  std::string lxdz;
  std::string sbywxtbm;
  std::string nsrsbhMc;

  friend bool operator==(const TDwjfwgldjRecord&, const TDwjfwgldjRecord&) = default;
};

struct TSubmittedApplication {
  std::string sqdh;
  const TDwjfwgldjRecord* record;
};

struct IDwjfwgldjDAORIntf : IBaseDataPackIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B3251F7D-3F42-4B0D-990A-418943A93FE8}");
  using BaseInterface = IBaseDataPackIntf;

  // 1 to 14: the operations of IBaseDataPackIntf; then the fields of the current record.
  virtual int32_t GetId() = 0;               // 15
  virtual std::string GetDjxh() = 0;         // 16
  virtual std::string GetNsrsbh() = 0;       // 17
  virtual std::string GetNsrmc() = 0;        // 18
  virtual std::string GetZgswjgmc() = 0;     // 19
  virtual std::string GetLxdh() = 0;         // 20
  virtual int32_t GetRrbj() = 0;             // 21
  virtual std::string GetDwbh() = 0;         // 22
  virtual std::string GetSbjbjg() = 0;       // 23
  virtual std::string GetSqdh() = 0;         // 24
  virtual std::string GetGldjsqb() = 0;      // 25
  virtual std::string GetYyzz() = 0;         // 26
  virtual std::string GetShbxdj() = 0;       // 27
  virtual int32_t GetTjzt() = 0;             // 28
  virtual std::string GetSbyy() = 0;         // 29
  virtual std::string GetSpzt() = 0;         // 30
  virtual std::string GetSpyj() = 0;         // 31
  virtual std::string GetTjsj() = 0;         // 32
  virtual int32_t GetYxbz() = 0;             // 33
  virtual std::string GetShxyDm() = 0;       // 34
  virtual std::string GetLxrxm() = 0;        // 35
  virtual std::string GetSbjbjgMc() = 0;     // 36
  virtual std::string GetLxdz() = 0;         // 37
  virtual std::string GetSbywxtbm() = 0;     // 38
  virtual int32_t GetPplx() = 0;             // 39
  // True when an application of the pack is for that unit number (exact).
  virtual bool UnitExists(const std::string& dwbh) = 0;  // 40
  virtual std::string GetNsrsbhMc() = 0;     // 41
  // The applications whose tjzt is 1, by application number; the list is the pack's and is refilled by
  // the next call. The walk leaves the pack at its end.
  virtual const std::vector<TSubmittedApplication>& GetSubmittedList() = 0;  // 42
  // Stores the review results (a JSON object of result objects by application number) in the table and
  // then in the pack, in one transaction. On a failure nothing changes, in the table or in the pack.
  virtual bool UpdateReviewResults(const nlohmann::json& results) = 0;  // 43
};

}  // namespace common

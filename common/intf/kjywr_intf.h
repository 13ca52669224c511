#pragma once
// The company accounts (table KJYWRXXB) and the company the client currently works for.
//
// IKjywrDao reads and writes the company table; it never raises for a database fault: the operation
// answers false and the error text. IKjywrInfo holds the facts of the current company, shared by all
// plug-ins through the service library's cached instance; its getters and setters touch one field each.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/interface.h"

namespace common {

// One company record. The fields named like a column of KJYWRXXB are the ones stored; BSRXM, GLQR,
// FDDBRYDDH, CWFZRYDDH, JYFW, shxydm and SCJYDZ travel with the record but never reach the table.
struct TKjywrEntity {
  std::string BSRXM;  // tax handler
  std::string BZ;
  std::string CWFZR;
  std::string DJRQ;
  std::string DJXH;
  std::string DJZCLX;
  std::string DJZCLXMC;
  std::string DZXX;
  std::string FRDB;
  std::string GLQR;
  std::string HYDM;
  std::string HYMC;
  std::string KJYWRBM;
  std::string KJYWRMC;
  std::string LXDH;
  std::string LXDZ;
  std::string LXR;
  int32_t SFSSGS = 0;  // listed company
  std::string XZQHDM;
  std::string YZBM;
  std::string ZGSWJG;
  std::string ZGSWJGMC;
  std::string ZGSWSKFJDM;
  std::string ZGSWSKFJMC;
  std::string NSRZTDM;
  std::string NSRZTMC;
  std::string KZZTDJLXDM;
  std::string KZZTDJLXMC;
  std::string FDDBRYDDH;
  std::string CWFZRYDDH;
  std::string JFRLX;  // payer kinds, one character each
  std::string JYFW;
  std::string shxydm;
  std::string SCJYDZ;

  friend bool operator==(const TKjywrEntity&, const TKjywrEntity&) = default;
};

using TKjywrEntityList = std::vector<TKjywrEntity>;

struct IKjywrDao : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{CA80AD46-56AC-4B2C-9B3C-7288042226C9}");

  // Empties the list and fills it with the companies whose columns contain every non-empty filter
  // (a literal substring: '%' and '_' in a filter match only themselves). On a failure the list is
  // left empty.
  virtual bool getData(TKjywrEntityList& list, std::string& error, const std::string& djxh,
                       const std::string& kjywrbm, const std::string& kjywrmc) = 0;                   // 1
  // Stores the entity in the row of its DJXH, appending one when there is none. True once stored.
  virtual bool addOrUpdateData(TKjywrEntity& entity, std::string& error) = 0;                        // 2
  virtual bool delData(const std::string& djxh, std::string& error) = 0;                             // 3
  // True when the unit number is registered for the company; error holds "企业与单位编号不匹配。"
  // whenever it is not (and, as callers read it only on false, also on true).
  virtual bool checkDwbh(const std::string& djxh, const std::string& dwsbbm, std::string& error) = 0;  // 4
  // Stores the entity in the row that has both keys, appending one when there is none.
  virtual bool addOrUpdateByNsrsbh(const std::string& kjywrbm, const std::string& djxh,
                                   const TKjywrEntity& entity, std::string& error) = 0;               // 5
  // The company's tax offices: "ZGSWJG", "ZGSWJGMC" and "ZGSWSKFJDM"; {} when there is no row.
  virtual void getDataByDjxh(const std::string& djxh, nlohmann::json& offices) = 0;                  // 6
};

struct IKjywrInfo : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5D797133-EFF1-4BE0-99EF-C9A3FDDBEA57}");

  virtual void GetBsrxm(std::string& value) = 0;             // 1
  virtual void GetZgswjg(std::string& value) = 0;            // 2
  virtual void GetCwfzr(std::string& value) = 0;             // 3
  virtual void GetDjzclx(std::string& value) = 0;            // 4
  virtual void GetFrdb(std::string& value) = 0;              // 5
  virtual void GetDzxx(std::string& value) = 0;              // 6
  virtual void GetDjxh(std::string& value) = 0;              // 7
  virtual void GetLxdz(std::string& value) = 0;              // 8
  virtual void GetKjywrbm(std::string& value) = 0;           // 9
  virtual void GetYzbm(std::string& value) = 0;              // 10
  virtual void GetZgswjgmc(std::string& value) = 0;          // 11
  virtual void GetHymc(std::string& value) = 0;              // 12
  virtual void GetLxdh(std::string& value) = 0;              // 13
  virtual void GetDjzclxmc(std::string& value) = 0;          // 14
  virtual void GetKjywrmc(std::string& value) = 0;           // 15
  virtual void GetHydm(std::string& value) = 0;              // 16
  virtual void GetSfssgs(int32_t& value) = 0;                // 17
  virtual void GetXzqhdm(std::string& value) = 0;            // 18
  virtual void GetBz(std::string& value) = 0;                // 19
  virtual void GetLxr(std::string& value) = 0;               // 20
  virtual void SetCwfzr(const std::string& value) = 0;       // 21
  virtual void SetDjxh(const std::string& value) = 0;        // 22
  virtual void SetDzxx(const std::string& value) = 0;        // 23
  virtual void SetFrdb(const std::string& value) = 0;        // 24
  virtual void SetBsrxm(const std::string& value) = 0;       // 25
  virtual void SetHydm(const std::string& value) = 0;        // 26
  virtual void SetHymc(const std::string& value) = 0;        // 27
  virtual void SetDjzclx(const std::string& value) = 0;      // 28
  virtual void SetDjzclxmc(const std::string& value) = 0;    // 29
  virtual void SetKjywrbm(const std::string& value) = 0;     // 30
  virtual void SetKjywrmc(const std::string& value) = 0;     // 31
  virtual void SetLxdh(const std::string& value) = 0;        // 32
  virtual void SetLxdz(const std::string& value) = 0;        // 33
  virtual void SetYzbm(const std::string& value) = 0;        // 34
  virtual void SetZgswjg(const std::string& value) = 0;      // 35
  virtual void SetZgswjgmc(const std::string& value) = 0;    // 36
  virtual void SetSfssgs(int32_t value) = 0;                 // 37
  virtual void SetXzqhdm(const std::string& value) = 0;      // 38
  virtual void SetBz(const std::string& value) = 0;          // 39
  virtual void SetLxr(const std::string& value) = 0;         // 40
  virtual void GetDjrq(std::string& value) = 0;              // 41
  virtual void SetDjrq(const std::string& value) = 0;        // 42
  virtual void GetZgswskfjdm(std::string& value) = 0;        // 43
  virtual void SetZgswskfjdm(const std::string& value) = 0;  // 44
  virtual void GetZgswskfjmc(std::string& value) = 0;        // 45
  virtual void SetZgswskfjmc(const std::string& value) = 0;  // 46
  virtual void GetKzztdjlxdm(std::string& value) = 0;        // 47
  virtual void GetKzztdjlxmc(std::string& value) = 0;        // 48
  virtual void GetNsrztdm(std::string& value) = 0;           // 49
  virtual void GetNsrztmc(std::string& value) = 0;           // 50
  virtual void SetKzztdjlxdm(const std::string& value) = 0;  // 51
  virtual void SetKzztdjlxmc(const std::string& value) = 0;  // 52
  virtual void SetNsrztdm(const std::string& value) = 0;     // 53
  virtual void SetNsrztmc(const std::string& value) = 0;     // 54
  virtual void GetJfrlx(std::string& value) = 0;             // 55
  virtual void SetJfrlx(const std::string& value) = 0;       // 56
  // All 28 keys; every value a string but "SFSSGS", an integer.
  virtual void SaveToJson(nlohmann::json& object) = 0;       // 57
  // Replaces every field: a missing key reads "" (0 for "SFSSGS").
  virtual void LoadFromJson(const nlohmann::json& object) = 0;  // 58
};

}  // namespace common

#pragma once
// The company accounts (table KJYWRXXB). IKjywrDao reads and writes the company table; it never raises
// for a database fault: the operation answers false and the error text.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

}  // namespace common

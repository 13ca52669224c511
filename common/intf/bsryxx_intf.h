#pragma once
// The tax handlers of a unit as a data pack keyed by mobile number.

#include <string>

#include "common/intf/base_data_pack_intf.h"

namespace common {

struct TBsryxx {
  std::string xm;  // name
  std::string sfzjlx;
  std::string sfzjhm;
  std::string gw;      // post
  std::string bsryId;  // the handler's id at the tax authority
  std::string sjhm;    // mobile number, the key
};

struct IBsryxxInf : IBaseDataPackIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2FBBC83D-3017-475B-B91B-023CC7D69798}");

  virtual void MakeKey(const std::string& name, const std::string& mobile, std::string& key) = 0;  // 1
  virtual void GetXm(std::string& text) = 0;                                                       // 2
  virtual void GetSfzjlx(std::string& text) = 0;                                                   // 3
  virtual void GetSfzjhm(std::string& text) = 0;                                                   // 4
  virtual void GetGw(std::string& text) = 0;                                                       // 5
  virtual void GetBsryId(std::string& text) = 0;                                                   // 6
  virtual void GetSjhm(std::string& text) = 0;                                                     // 7
  // A new GUID text with braces.
  virtual void NewId(const std::string& ignored, std::string& id) = 0;  // 8
  // The current record's key; text unchanged without one.
  virtual void GetCurrentKey(std::string& text) = 0;  // 9
};

}  // namespace common

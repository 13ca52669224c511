#pragma once
// The parameter items of the system-configuration service and their lists: every field an 8-bit text,
// all getters before the setters, both in field order.

#include <string>

#include "common/intf/items_intf.h"

namespace common {

// A personal-account setting of the configuration ("ybgrzhLb").
struct IYbgrzhpzbItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9AE4FC10-63A0-4F47-8EA4-79EAA82AD197}");
  using BaseInterface = IItem;
  virtual std::string GetDjxh() = 0;
  virtual std::string GetNsrsbh() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSwjgDm() = 0;
  virtual void SetDjxh(const std::string& value) = 0;
  virtual void SetNsrsbh(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSwjgDm(const std::string& value) = 0;
};

// A query parameter by tax office (task "0217").
struct ICxkxtcsItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{AFFF3754-8D5D-45DE-81E1-2D73985715B2}");
  using BaseInterface = IItem;
  virtual std::string GetCsdm() = 0;
  virtual std::string GetCsnr() = 0;
  virtual std::string GetSwjg_dm() = 0;
  virtual void SetCsdm(const std::string& value) = 0;
  virtual void SetCsnr(const std::string& value) = 0;
  virtual void SetSwjg_dm(const std::string& value) = 0;
};

// A parameter of the configuration's "js_xtcslb".
struct IJsxtcsItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{182D64B7-E78A-425D-983A-3217E9BD4361}");
  using BaseInterface = IItem;
  virtual std::string GetSwjg_dm() = 0;
  virtual std::string GetCsmc() = 0;
  virtual std::string GetCsnr() = 0;
  virtual void SetSwjg_dm(const std::string& value) = 0;
  virtual void SetCsmc(const std::string& value) = 0;
  virtual void SetCsnr(const std::string& value) = 0;
};

struct IYbgrzhpzbItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7D4AC661-334A-4599-AD6F-51EF76FFBDB0}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<IYbgrzhpzbItem> GetYbgrzhpzbItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IYbgrzhpzbItem* item) = 0;
};

struct ICxkxtcsItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{01B07139-83B9-41BC-BA3C-A808BD45A61D}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<ICxkxtcsItem> GetCxkxtcsItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, ICxkxtcsItem* item) = 0;
};

struct IJsxtcsItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{85818851-868E-4177-BED0-BFB789F557C9}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<IJsxtcsItem> GetJsxtcsItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IJsxtcsItem* item) = 0;
  // The first item with exactly this tax office and name; null when none.
  virtual rtl::ComPtr<IJsxtcsItem> FindJsxtcs(const std::string& swjg_dm, const std::string& csmc) = 0;
};

}  // namespace common

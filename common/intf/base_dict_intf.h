#pragma once
// The rule dictionaries of "Dictionary\基础规则文件.dat": tax offices with their hierarchy ("swjgGz"),
// social-insurance agencies ("sbjbjgGz"), agency to application id ("sbjbjgappdzGz") and the insurance
// kinds by agency, payer kind, business kind and levy item ("dwxzzhGz"); refreshed from the gateway at
// most once a day.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IBaseDictItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C7E8FD13-4274-4B31-800C-04B50905F45F}");
  using BaseInterface = IItem;
  virtual void GetJson(nlohmann::json& row) = 0;  // the row as the dictionary holds it
  virtual std::string GetDm() = 0;
  virtual std::string GetMc() = 0;
  virtual void SetJson(const nlohmann::json& row) = 0;
  virtual void SetDm(const std::string& value) = 0;
  virtual void SetMc(const std::string& value) = 0;
};

struct IBaseDictItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C92C2969-600A-449C-892D-8C26A9462B51}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<IBaseDictItem> GetDictItem(int32_t index) = 0;
  virtual void GetName(std::string& name) = 0;
  virtual void SetItem(int32_t index, IBaseDictItem* item) = 0;
  virtual void SetName(const std::string& name) = 0;
  // The first item whose code equals code exactly; null when none.
  virtual rtl::ComPtr<IBaseDictItem> FindByDm(const std::string& code) = 0;
  virtual void GetMcOfDm(const std::string& code, std::string& name) = 0;
};

struct IsbjbjgappdzItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7FC4B0D4-B680-43C1-930C-DE7317192B77}");
  using BaseInterface = IItem;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetAppId() = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetAppId(const std::string& value) = 0;
};

struct IsbjbjgappdzItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E009418A-D212-4D77-8B40-83B77C92435B}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<IsbjbjgappdzItem> GetSbjbjgappdzItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IsbjbjgappdzItem* item) = 0;
  virtual rtl::ComPtr<IsbjbjgappdzItem> FindBySbjbjgDm(const std::string& code) = 0;
};

struct IdwxzzhItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A02BB3D6-E24E-453F-858C-0FFB46A3343A}");
  using BaseInterface = IItem;
  virtual std::string GetJfrlx() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSylxDm() = 0;
  virtual std::string GetXzlxDm() = 0;
  virtual std::string GetXzlxMc() = 0;
  virtual std::string GetYwlx() = 0;
  virtual std::string GetZspmDm() = 0;
  virtual std::string GetZsxmDm() = 0;
  virtual std::string GetZszmDm() = 0;
  virtual void SetJfrlx(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSylxDm(const std::string& value) = 0;
  virtual void SetXzlxDm(const std::string& value) = 0;
  virtual void SetXzlxMc(const std::string& value) = 0;
  virtual void SetYwlx(const std::string& value) = 0;
  virtual void SetZspmDm(const std::string& value) = 0;
  virtual void SetZsxmDm(const std::string& value) = 0;
  virtual void SetZszmDm(const std::string& value) = 0;
};

struct IdwxzzhItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5BEB2C5D-043A-4C22-A386-916E37A878E2}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<IdwxzzhItem> GetDwxzzhItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IdwxzzhItem* item) = 0;
  // The insurance-kind name of the first row whose six values all equal the arguments exactly.
  virtual void GetXzlxMc(const std::string& sbjbjgDm, const std::string& jfrlx, const std::string& ywlx,
                         const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm,
                         std::string& xzlxMc) = 0;
};

struct ISwjgTreeIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{46B7E6E1-DDBA-4C83-A86A-274536BEA9BB}");
  // The office's name; "" for an empty or unknown code.
  virtual void GetSwjgMc(const std::string& code, std::string& name) = 0;                              // 1
  // GetSwjgChildren of the top level ("000000").
  virtual bool GetSwjgTree(const std::string& filter, nlohmann::json& offices) = 0;                      // 2
  // The parent's child rows, in row order; with a filter only those whose name holds it (ASCII letters
  // without case) or that have such a descendant. False (no array) when none qualifies.
  virtual bool GetSwjgChildren(const std::string& parent, const std::string& filter, nlohmann::json& offices) = 0;  // 3
};

struct IBaseDictService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8932FF56-03AE-4829-A577-13F5EDD3FB05}");
  virtual void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) = 0;                                 // 1
  // Refreshes the file (task "0002"), once a day unless forced.
  virtual bool sbgzwjCx(host::IProgressView* progress, bool force) = 0;                          // 2
  virtual void GetGzItems(const std::string& name, rtl::ComPtr<IBaseDictItems>& items) = 0;      // 3
  virtual void GetSbjbjgappdzItems(rtl::ComPtr<IsbjbjgappdzItems>& items) = 0;                   // 4
  virtual void GetDwxzzhItems(rtl::ComPtr<IdwxzzhItems>& items) = 0;                             // 5
  virtual void GetSwjgTree(rtl::ComPtr<ISwjgTreeIntf>& tree) = 0;                                // 6
};

}  // namespace common

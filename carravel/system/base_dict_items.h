/*
 * Declares item classes that hold the texts of one dictionary row, and list classes that create
 * those items from a whole dictionary. Items are plain holders with getters and setters; the lists
 * inherit storage and typed access from TypedItems and add the searches. The two free functions at
 * the end are what the list constructors read rows through. The lists keep no index, so a value
 * changed by a setter counts from the next search on.
 */
#pragma once
// The typed lists over the rule dictionaries.

#include <string>

#include <nlohmann/json.hpp>

#include "common/business_object.h"
#include "common/intf/base_dict_intf.h"
#include "common/typed_items.h"

namespace carravel {

// Keeps the complete row beside the two texts taken from it, so members other than "dm" and "mc"
// remain reachable through GetJson.
class TBaseDictItem : public common::BusinessObject<common::IBaseDictItem> {
public:
  // A row's "dm" and "mc".
  explicit TBaseDictItem(const nlohmann::json& row);

  // Hands out a copy; editing it does not change the item.
  void GetJson(nlohmann::json& row) override { row = row_; }
  std::string GetDm() override { return dm_; }
  std::string GetMc() override { return mc_; }
  // Replaces the row alone. After construction the row and the two texts are independent: dm_ and
  // mc_ are not read again here, and SetDm and SetMc do not write into the row.
  void SetJson(const nlohmann::json& row) override { row_ = row; }
  void SetDm(const std::string& value) override { dm_ = value; }
  void SetMc(const std::string& value) override { mc_ = value; }

private:
  nlohmann::json row_;
  std::string dm_, mc_;
};

// Used for any dictionary whose rows carry "dm" and "mc"; the constructor's name says which one it
// was made for.
class TBaseDictItems : public common::TypedItems<common::IBaseDictItems, common::IBaseDictItem> {
public:
  // The list over the "gzLb" rows of the dictionary (none when it is no array).
  TBaseDictItems(std::string name, const nlohmann::json& dictionary);

  rtl::ComPtr<common::IBaseDictItem> GetDictItem(int32_t index) override { return Typed(index); }
  void GetName(std::string& name) override { name = name_; }
  // Changes only the label; the items stay those of the dictionary given at construction.
  void SetName(const std::string& name) override { name_ = name; }
  rtl::ComPtr<common::IBaseDictItem> FindByDm(const std::string& code) override;
  void GetMcOfDm(const std::string& code, std::string& name) override;

private:
  std::string name_;
};

// Pairs one sbjbjgDm with one appId. Both start empty and are filled through the setters while the
// list is built.
class TsbjbjgappdzItem : public common::BusinessObject<common::IsbjbjgappdzItem> {
public:
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetAppId() override { return appId_; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetAppId(const std::string& value) override { appId_ = value; }

private:
  std::string sbjbjgDm_, appId_;
};

// Reads "sbjbjgDm" and "appId" from each row, and finds an item by the former.
class TsbjbjgappdzItems : public common::TypedItems<common::IsbjbjgappdzItems, common::IsbjbjgappdzItem> {
public:
  explicit TsbjbjgappdzItems(const nlohmann::json& dictionary);

  rtl::ComPtr<common::IsbjbjgappdzItem> GetSbjbjgappdzItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IsbjbjgappdzItem> FindBySbjbjgDm(const std::string& code) override;
};

// Nine texts of one row. Six of them, sbjbjgDm, jfrlx, ywlx, zsxmDm, zspmDm and zszmDm, form the
// key that GetXzlxMc of the list compares; xzlxMc is its result, while xzlxDm and sylxDm take no
// part in the search.
class TdwxzzhItem : public common::BusinessObject<common::IdwxzzhItem> {
public:
  std::string GetJfrlx() override { return jfrlx_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSylxDm() override { return sylxDm_; }
  std::string GetXzlxDm() override { return xzlxDm_; }
  std::string GetXzlxMc() override { return xzlxMc_; }
  std::string GetYwlx() override { return ywlx_; }
  std::string GetZspmDm() override { return zspmDm_; }
  std::string GetZsxmDm() override { return zsxmDm_; }
  std::string GetZszmDm() override { return zszmDm_; }
  void SetJfrlx(const std::string& value) override { jfrlx_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSylxDm(const std::string& value) override { sylxDm_ = value; }
  void SetXzlxDm(const std::string& value) override { xzlxDm_ = value; }
  void SetXzlxMc(const std::string& value) override { xzlxMc_ = value; }
  void SetYwlx(const std::string& value) override { ywlx_ = value; }
  void SetZspmDm(const std::string& value) override { zspmDm_ = value; }
  void SetZsxmDm(const std::string& value) override { zsxmDm_ = value; }
  void SetZszmDm(const std::string& value) override { zszmDm_ = value; }

private:
  std::string jfrlx_, sbjbjgDm_, sylxDm_, xzlxDm_, xzlxMc_, ywlx_, zspmDm_, zsxmDm_, zszmDm_;
};

// Maps a combination of six values to a name. Rows that differ only in xzlxDm or sylxDm look the
// same to that search, and the earlier one answers.
class TdwxzzhItems : public common::TypedItems<common::IdwxzzhItems, common::IdwxzzhItem> {
public:
  explicit TdwxzzhItems(const nlohmann::json& dictionary);

  rtl::ComPtr<common::IdwxzzhItem> GetDwxzzhItem(int32_t index) override { return Typed(index); }
  void GetXzlxMc(const std::string& sbjbjgDm, const std::string& jfrlx, const std::string& ywlx,
                 const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm,
                 std::string& xzlxMc) override;
};

// The "gzLb" rows of a dictionary; an empty array when there are none.
const nlohmann::json& DictionaryRows(const nlohmann::json& dictionary);
// A row member's text as the base functions read it.
std::string RowText(const nlohmann::json& row, const char* name);

}  // namespace carravel

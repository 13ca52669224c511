/*
 * Builds typed lists from the rows of a rule dictionary and searches them. Each constructor goes
 * through DictionaryRows, reads the row members with RowText and adds one item per row, so a
 * dictionary without rows simply gives an empty list. Searches run from the front, and the first
 * match wins.
 */
#include "carravel/system/base_dict_items.h"

#include "common/service_accessors.h"

namespace carravel {

const nlohmann::json& DictionaryRows(const nlohmann::json& dictionary) {
  // Static, since a reference to it is returned. Otherwise the result points into the dictionary,
  // which must outlive its use.
  static const nlohmann::json none = nlohmann::json::array();
  if (!dictionary.is_object()) return none;
  auto rows = dictionary.find("gzLb");
  return rows != dictionary.end() && rows->is_array() ? *rows : none;
}

std::string RowText(const nlohmann::json& row, const char* name) {
  std::string text;
  common::GetIBaseFuncs()->GetJsonValue(row, name, text);
  return text;
}

TBaseDictItem::TBaseDictItem(const nlohmann::json& row) : row_(row), dm_(RowText(row, "dm")), mc_(RowText(row, "mc")) {}

TBaseDictItems::TBaseDictItems(std::string name, const nlohmann::json& dictionary) : name_(std::move(name)) {
  // The temporary pointer keeps the new item alive until Add has returned.
  for (const nlohmann::json& row : DictionaryRows(dictionary)) Add(rtl::MakeCom<TBaseDictItem>(row).Get());
}

// Compares the whole code, case included. With duplicate codes the earliest row is returned; no
// match gives null.
rtl::ComPtr<common::IBaseDictItem> TBaseDictItems::FindByDm(const std::string& code) {
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<common::IBaseDictItem> item = GetDictItem(i);
    if (item->GetDm() == code) return item;
  }
  return nullptr;
}

void TBaseDictItems::GetMcOfDm(const std::string& code, std::string& name) {
  rtl::ComPtr<common::IBaseDictItem> item = FindByDm(code);
  // An unknown code and an item with an empty name both give an empty string.
  name = item != nullptr ? item->GetMc() : std::string();
}

TsbjbjgappdzItems::TsbjbjgappdzItems(const nlohmann::json& dictionary) {
  for (const nlohmann::json& row : DictionaryRows(dictionary)) {
    rtl::ComPtr<TsbjbjgappdzItem> item = rtl::MakeCom<TsbjbjgappdzItem>();
    // The texts are copied into the item, so the list does not depend on the dictionary
    // afterwards.
    item->SetSbjbjgDm(RowText(row, "sbjbjgDm"));
    item->SetAppId(RowText(row, "appId"));
    Add(item.Get());
  }
}

// Null when no item carries the code, so callers have to test the result.
rtl::ComPtr<common::IsbjbjgappdzItem> TsbjbjgappdzItems::FindBySbjbjgDm(const std::string& code) {
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<common::IsbjbjgappdzItem> item = GetSbjbjgappdzItem(i);
    if (item->GetSbjbjgDm() == code) return item;
  }
  return nullptr;
}

TdwxzzhItems::TdwxzzhItems(const nlohmann::json& dictionary) {
  for (const nlohmann::json& row : DictionaryRows(dictionary)) {
    rtl::ComPtr<TdwxzzhItem> item = rtl::MakeCom<TdwxzzhItem>();
    item->SetSbjbjgDm(RowText(row, "sbjbjgDm"));
    item->SetJfrlx(RowText(row, "jfrlx"));
    item->SetXzlxDm(RowText(row, "xzlxDm"));
    item->SetXzlxMc(RowText(row, "xzlxMc"));
    item->SetYwlx(RowText(row, "ywlx"));
    item->SetZsxmDm(RowText(row, "zsxmDm"));
    item->SetZspmDm(RowText(row, "zspmDm"));
    item->SetZszmDm(RowText(row, "zszmDm"));
    item->SetSylxDm(RowText(row, "sylxDm"));
    Add(item.Get());
  }
}

void TdwxzzhItems::GetXzlxMc(const std::string& sbjbjgDm, const std::string& jfrlx, const std::string& ywlx,
                             const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm,
                             std::string& xzlxMc) {
  // Cleared first, so that no match leaves an empty text.
  xzlxMc.clear();
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<common::IdwxzzhItem> item = GetDwxzzhItem(i);
    // All six values must be equal. An empty argument is no wildcard: it matches only an item
    // whose own value is empty.
    if (item->GetSbjbjgDm() == sbjbjgDm && item->GetJfrlx() == jfrlx && item->GetYwlx() == ywlx &&
        item->GetZsxmDm() == zsxmDm && item->GetZspmDm() == zspmDm && item->GetZszmDm() == zszmDm) {
      xzlxMc = item->GetXzlxMc();
      return;
    }
  }
}

}  // namespace carravel

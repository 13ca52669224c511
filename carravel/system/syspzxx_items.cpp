/*
 * Turns elements of the gateway's JSON arrays into items, reading each member as text, and appends
 * them to their lists.
 */
#include "carravel/system/syspzxx_items.h"
#include "rtl/json_member_text.h"

#include <nlohmann/json.hpp>


namespace carravel {

void TYbgrzhpzbItems::AddFromJson(const nlohmann::json& element) {
  rtl::ComPtr<TYbgrzhpzbItem> item = rtl::MakeCom<TYbgrzhpzbItem>();
  item->SetDjxh(rtl::JsonMemberText(element, "djxh"));
  item->SetNsrsbh(rtl::JsonMemberText(element, "nsrsbh"));
  item->SetSwjgDm(rtl::JsonMemberText(element, "swjgDm"));
  item->SetSbjbjgDm(rtl::JsonMemberText(element, "sbjbjgDm"));
  Add(item.Get());
}

void TCxkxtcsItems::AddFromJson(const nlohmann::json& element) {
  rtl::ComPtr<TCxkxtcsItem> item = rtl::MakeCom<TCxkxtcsItem>();
  item->SetCsdm(rtl::JsonMemberText(element, "csdm"));
  const std::string csnr = rtl::JsonMemberText(element, "csnr");
  // The comparison is exact, so "NULL" would be kept as a value. An emptied value reaches callers
  // of GetCxkxtcs as "", the same as a parameter that is not in the list.
  item->SetCsnr(csnr == "null" ? "" : csnr);
  item->SetSwjg_dm(rtl::JsonMemberText(element, "swjg_dm"));
  Add(item.Get());
}

void TJsxtcsItems::AddFromJson(const nlohmann::json& element) {
  rtl::ComPtr<TJsxtcsItem> item = rtl::MakeCom<TJsxtcsItem>();
  item->SetSwjg_dm(rtl::JsonMemberText(element, "swjg_dm"));
  item->SetCsmc(rtl::JsonMemberText(element, "csmc"));
  item->SetCsnr(rtl::JsonMemberText(element, "csnr"));
  Add(item.Get());
}

// Both texts must match exactly, including case, and the first match in list order wins. The scan
// is linear, so a repeated key hides the later items.
rtl::ComPtr<common::IJsxtcsItem> TJsxtcsItems::FindJsxtcs(const std::string& swjg_dm, const std::string& csmc) {
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<common::IJsxtcsItem> item = GetJsxtcsItem(i);
    if (item != nullptr && item->GetSwjg_dm() == swjg_dm && item->GetCsmc() == csmc) return item;
  }
  return nullptr;
}

}  // namespace carravel

#include "carravel/system/syspzxx_items.h"

#include <nlohmann/json.hpp>

#include "carravel/system/json_member_text.h"

namespace carravel {

void TYbgrzhpzbItems::AddFromJson(const nlohmann::json& element) {
  rtl::ComPtr<TYbgrzhpzbItem> item = rtl::MakeCom<TYbgrzhpzbItem>();
  item->SetDjxh(JsonMemberText(element, "djxh"));
  item->SetNsrsbh(JsonMemberText(element, "nsrsbh"));
  item->SetSwjgDm(JsonMemberText(element, "swjgDm"));
  item->SetSbjbjgDm(JsonMemberText(element, "sbjbjgDm"));
  Add(item.Get());
}

void TCxkxtcsItems::AddFromJson(const nlohmann::json& element) {
  rtl::ComPtr<TCxkxtcsItem> item = rtl::MakeCom<TCxkxtcsItem>();
  item->SetCsdm(JsonMemberText(element, "csdm"));
  const std::string csnr = JsonMemberText(element, "csnr");
  item->SetCsnr(csnr == "null" ? "" : csnr);
  item->SetSwjg_dm(JsonMemberText(element, "swjg_dm"));
  Add(item.Get());
}

void TJsxtcsItems::AddFromJson(const nlohmann::json& element) {
  rtl::ComPtr<TJsxtcsItem> item = rtl::MakeCom<TJsxtcsItem>();
  item->SetSwjg_dm(JsonMemberText(element, "swjg_dm"));
  item->SetCsmc(JsonMemberText(element, "csmc"));
  item->SetCsnr(JsonMemberText(element, "csnr"));
  Add(item.Get());
}

rtl::ComPtr<common::IJsxtcsItem> TJsxtcsItems::FindJsxtcs(const std::string& swjg_dm, const std::string& csmc) {
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<common::IJsxtcsItem> item = GetJsxtcsItem(i);
    if (item != nullptr && item->GetSwjg_dm() == swjg_dm && item->GetCsmc() == csmc) return item;
  }
  return nullptr;
}

}  // namespace carravel

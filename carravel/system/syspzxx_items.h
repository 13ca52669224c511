/*
 * Holds three kinds of text records and a list for each, behind interfaces that callers use. A
 * list's AddFromJson creates a record, fills it through its setters and appends it; readers then
 * fetch it by index. The getters return copies, so a text already read stays valid when the list
 * is cleared and filled again.
 */
#pragma once
// The parameter items of the system configuration and their lists.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/business_object.h"
#include "common/intf/syspzxx_items_intf.h"
#include "common/typed_items.h"

namespace carravel {

// IsYbgrzhpzb compares djxh, nsrsbh and swjgDm as the key and then looks for sbjbjgDm among the
// agencies it was given.
class TYbgrzhpzbItem : public common::BusinessObject<common::IYbgrzhpzbItem> {
public:
  std::string GetDjxh() override { return djxh_; }
  std::string GetNsrsbh() override { return nsrsbh_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSwjgDm() override { return swjgDm_; }
  void SetDjxh(const std::string& value) override { djxh_ = value; }
  void SetNsrsbh(const std::string& value) override { nsrsbh_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSwjgDm(const std::string& value) override { swjgDm_ = value; }

private:
  std::string djxh_, nsrsbh_, sbjbjgDm_, swjgDm_;
};

// The same csdm can occur with several offices, each with its own csnr, which is why there is one
// lookup by csdm alone and one by both.
class TCxkxtcsItem : public common::BusinessObject<common::ICxkxtcsItem> {
public:
  std::string GetCsdm() override { return csdm_; }
  std::string GetCsnr() override { return csnr_; }
  std::string GetSwjg_dm() override { return swjgDm_; }
  void SetCsdm(const std::string& value) override { csdm_ = value; }
  void SetCsnr(const std::string& value) override { csnr_ = value; }
  void SetSwjg_dm(const std::string& value) override { swjgDm_ = value; }

private:
  std::string csdm_, csnr_, swjgDm_;
};

// Found by swjg_dm and csmc together. Its csnr is stored as received, so a text of "null" stays
// "null" here.
class TJsxtcsItem : public common::BusinessObject<common::IJsxtcsItem> {
public:
  std::string GetSwjg_dm() override { return swjgDm_; }
  std::string GetCsmc() override { return csmc_; }
  std::string GetCsnr() override { return csnr_; }
  void SetSwjg_dm(const std::string& value) override { swjgDm_ = value; }
  void SetCsmc(const std::string& value) override { csmc_ = value; }
  void SetCsnr(const std::string& value) override { csnr_ = value; }

private:
  std::string swjgDm_, csmc_, csnr_;
};

class TYbgrzhpzbItems : public common::TypedItems<common::IYbgrzhpzbItems, common::IYbgrzhpzbItem> {
public:
  rtl::ComPtr<common::IYbgrzhpzbItem> GetYbgrzhpzbItem(int32_t index) override { return Typed(index); }
  // Appends the item of a "ybgrzhLb" element.
  void AddFromJson(const nlohmann::json& element);
};

// A refresh clears the list and fills it anew, so an index should not be kept across synCxkxtcsCx.
class TCxkxtcsItems : public common::TypedItems<common::ICxkxtcsItems, common::ICxkxtcsItem> {
public:
  rtl::ComPtr<common::ICxkxtcsItem> GetCxkxtcsItem(int32_t index) override { return Typed(index); }
  // Appends the item of a task "0217" element; a "csnr" of "null" is stored empty.
  void AddFromJson(const nlohmann::json& element);
};

class TJsxtcsItems : public common::TypedItems<common::IJsxtcsItems, common::IJsxtcsItem> {
public:
  rtl::ComPtr<common::IJsxtcsItem> GetJsxtcsItem(int32_t index) override { return Typed(index); }
  // Gives null when no item matches, so the caller has to test the result before using it.
  rtl::ComPtr<common::IJsxtcsItem> FindJsxtcs(const std::string& swjg_dm, const std::string& csmc) override;
  // Appends the item of a "js_xtcslb" element.
  void AddFromJson(const nlohmann::json& element);
};

}  // namespace carravel

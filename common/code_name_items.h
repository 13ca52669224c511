/*
 * Declares the pair and the list as implementations of interfaces, with two factories that hand
 * them out as counted interface pointers. A pair owns its two texts, and the list reaches its
 * pairs through the interface, so callers need not name the concrete classes.
 */
#pragma once
// The code/name pair that is the row of every code table, and its list.

#include <string>

#include "common/business_object.h"
#include "common/items.h"

namespace common {

class TCode_Name_Item : public BusinessObject<ICode_Name_Item> {
public:
  TCode_Name_Item() = default;
  TCode_Name_Item(std::string code, std::string name) : code_(std::move(code)), name_(std::move(name)) {}

  std::string GetCode() override { return code_; }
  std::string GetCodeName() override { return name_; }
  void SetCode(const std::string& code) override { code_ = code; }
  void SetCodeName(const std::string& name) override { name_ = name; }
  rtl::ComPtr<ICode_Name_Item> Clone() override;
  // Copies both texts into this object, so holders of a pointer to it see the new values; a null
  // source changes nothing.
  void AssignCodeName(ICode_Name_Item* source) override;

private:
  std::string code_;
  std::string name_;
};

// The typed SetItem would hide the inherited overload of that name, so the using declaration keeps
// both callable.
class TCode_Name_Items : public ItemsObject<ICode_Name_Items> {
public:
  using ItemsObject::SetItem;

  rtl::ComPtr<ICode_Name_Item> FindByCode(const std::string& code) override;
  rtl::ComPtr<ICode_Name_Item> GetCodeNameItem(int32_t index) override;
  void SetItem(int32_t index, ICode_Name_Item* item) override;
  void AddCodeName(const std::string& code, const std::string& name) override;
  std::string GetNameOfCode(const std::string& code) override;
  rtl::ComPtr<ICode_Name_Items> Clone() override;
  void AssignCodeNames(ICode_Name_Items* source) override;
};

rtl::ComPtr<ICode_Name_Item> NewCodeNameItem();
rtl::ComPtr<ICode_Name_Items> NewCodeNameItems();

}  // namespace common

#pragma once
// The occupational-injury component's items and lists, as its stand-in hands them out: declaration items
// (named texts, copied on demand), groups of them, and the base amounts and floating ratios.

#include <vector>

#include <nlohmann/json.hpp>

#include "host/ptqy_declaration_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class PtqySbItem : public rtl::InterfacedObject<IPtqySbItem> {
public:
  explicit PtqySbItem(nlohmann::json fields = nlohmann::json::object()) : fields_(std::move(fields)) {}

  void GetField(const std::string& name, std::string& text) override;
  void SetField(const std::string& name, const std::string& text) override;
  void ToJson(nlohmann::json& record) override { record = fields_; }
  rtl::ComPtr<IPtqySbItem> Copy() override { return rtl::MakeCom<PtqySbItem>(fields_); }

private:
  nlohmann::json fields_;
};

class PtqySbItemList : public rtl::InterfacedObject<IPtqySbItemList> {
public:
  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  rtl::ComPtr<IFpsbRecord> GetRecord(int32_t index) override;
  // Only declaration items are taken; anything else answers -1.
  int32_t Add(IFpsbRecord* record) override;
  void Clear() override { items_.clear(); }
  rtl::ComPtr<IPtqySbItem> GetItem(int32_t index) override;
  int32_t AddItem(IPtqySbItem* item) override;
  void Delete(int32_t index) override;
  int32_t FindDuplicate() override;

private:
  std::vector<rtl::ComPtr<IPtqySbItem>> items_;
};

class PtqySbbcItem : public rtl::InterfacedObject<IPtqySbbcItem> {
public:
  explicit PtqySbbcItem(nlohmann::json fields) : fields_(std::move(fields)) {}

  void GetField(const std::string& name, std::string& text) override;
  void SetField(const std::string& name, const std::string& text) override;
  // The group's fields with its items under "items".
  void ToJson(nlohmann::json& record) override;
  rtl::ComPtr<IPtqySbItemList> GetItems() override { return items_; }

private:
  nlohmann::json fields_;
  rtl::ComPtr<PtqySbItemList> items_ = rtl::MakeCom<PtqySbItemList>();
};

class PtqySbbcItemList : public rtl::InterfacedObject<IPtqySbbcItemList> {
public:
  int32_t GetCount() override { return static_cast<int32_t>(groups_.size()); }
  rtl::ComPtr<IFpsbRecord> GetRecord(int32_t index) override { return GetGroup(index); }
  int32_t Add(IFpsbRecord* record) override;
  void Clear() override { groups_.clear(); }
  rtl::ComPtr<IPtqySbbcItem> GetGroup(int32_t index) override;
  int32_t AddGroup(IPtqySbbcItem* group) override;
  void Delete(int32_t index) override;
  int32_t ItemCount() override;

private:
  std::vector<rtl::ComPtr<IPtqySbbcItem>> groups_;
};

// Entries {"sbjbjgDm", "zsxmDm", "zspmDm", "zszmDm", "jfjze", "fdbl"}; the standard is the base amount
// times the ratio, to the cent.
class PtqyBaseRatioList : public rtl::InterfacedObject<IPtqyBaseRatioList> {
public:
  int32_t GetCount() override { return static_cast<int32_t>(entries_.size()); }
  rtl::ComPtr<IFpsbRecord> GetRecord(int32_t index) override;
  int32_t Add(IFpsbRecord* record) override;
  void Clear() override;
  void Delete(int32_t index) override;
  int32_t Find(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
               const std::string& zszmDm) override;
  void GetStandard(int32_t index, std::string& text) override;
  int32_t GetLoaded() override { return loaded_ ? 1 : 0; }

  void Fill(const nlohmann::json& entries);

private:
  std::vector<nlohmann::json> entries_;
  bool loaded_ = false;
};

// The key of an item's kind: unit number, agency and the three levy codes.
std::string PtqyItemKey(IFpsbRecord& item);
std::string PtqyField(IFpsbRecord& record, const char* name);

}  // namespace host

#pragma once
// The batched declaration's records (named text members) and lists of them, as the scripted components
// hand them out. One class serves every record interface and one every list interface: what sets them
// apart for the callers is only the interface id. A record may share fields kept by its component (a kept
// list handed out by a query), copying them only when it is changed.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/fpsb_intf.h"
#include "host/ptqy_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class FpsbRecord : public rtl::InterfacedObject<IFpsbZgxxItem, IFpsbZgmxItem> {
public:
  explicit FpsbRecord(nlohmann::json fields = nlohmann::json::object())
      : fields_(std::make_shared<nlohmann::json>(std::move(fields))) {}
  // Fields kept elsewhere, read in place; they are never written through the record.
  struct SharedFields {
    std::shared_ptr<const nlohmann::json> fields;
  };
  explicit FpsbRecord(SharedFields shared) : fields_(std::move(shared.fields)), shared_(true) {}
  static rtl::ComPtr<FpsbRecord> Sharing(std::shared_ptr<const nlohmann::json> fields);

  void GetField(const std::string& name, std::string& text) override;
  void SetField(const std::string& name, const std::string& text) override;
  void ToJson(nlohmann::json& record) override;

private:
  std::shared_ptr<const nlohmann::json> fields_;
  bool shared_ = false;
};

class FpsbRecordList
    : public rtl::InterfacedObject<IFpsbZgxxItems, IFpsbZgmxItems, IFpsbItems, IPtqySbItems, IPtqySbbcItems,
                                   IPtqyJfjzeFdblItems> {
public:
  int32_t GetCount() override;
  rtl::ComPtr<IFpsbRecord> GetRecord(int32_t index) override;
  int32_t Add(IFpsbRecord* record) override;
  void Clear() override;

private:
  std::vector<rtl::ComPtr<IFpsbRecord>> records_;
};

}  // namespace host

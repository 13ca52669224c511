#pragma once
// A batch-deduction row cursor over JSON rows (objects of the fields by name).

#include <nlohmann/json.hpp>

#include "host/rcsb_mx_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class PkqcCursor : public rtl::InterfacedObject<IPkqcList> {
public:
  // Rows that are not objects are left out.
  explicit PkqcCursor(const nlohmann::json& rows);

  int32_t GetCount() override;
  void First() override { current_ = 0; }
  void Next() override;
  bool Eof() override { return current_ >= rows_.size(); }
  bool Locate(const void* row) override;
  // Null past the end.
  const void* GetRowPointer() override;
  void GetField(const std::string& name, std::string& text) override;
  double GetNumber(const std::string& name) override;

private:
  std::vector<nlohmann::json> rows_;
  size_t current_ = 0;
};

}  // namespace host

#pragma once
// A code table read from a JSON file of the form
//   {"caption": "...", "rows": [{"dm": "201", "mc": "居民身份证"}, ...]}
// Codes and names are texts; a row may carry "dm2" (a second code) and further members.

#include <string>

#include <nlohmann/json.hpp>

#include "host/dictionary_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class DictTable : public rtl::InterfacedObject<IDictTable> {
public:
  // A file that cannot be read or is not of the form raises rtl::Exception naming it.
  static rtl::ComPtr<DictTable> Load(const std::string& path);

  const nlohmann::json& Rows() const { return rows_; }

  void GetName(const std::string& code, std::string& name) override;
  void GetRow(const std::string& code, std::string& json) override;
  void GetNameByTwoCodes(const std::string& code, const std::string& code2, std::string& name) override;
  void GetCodesText(std::string& text) override;
  void GetNamesText(std::string& text) override;
  int32_t GetCount() override;
  void GetJson(std::string& json) override;

  // Rows as Load checked them: an array of objects, each with its "dm".
  explicit DictTable(nlohmann::json rows) : rows_(std::move(rows)) {}

private:
  const nlohmann::json* Find(const std::string& code, const std::string* code2) const;
  std::string Lines(const char* member) const;

  nlohmann::json rows_;
};

}  // namespace host

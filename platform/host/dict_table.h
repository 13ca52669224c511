#pragma once
// A code table read from a JSON file of the form
//   {"caption": "...", "rows": [{"dm": "201", "mc": "居民身份证"}, ...]}
// Codes and names are texts; a row may carry "dm2" (a second code) and further members. Every table answers
// the typed views of typed_tables_intf.h too (dict_table_typed.cpp).

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/dictionary_intf.h"
#include "host/typed_tables_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class CodeTreeIndex;


class DictTable : public rtl::InterfacedObject<IDictTable, IZsxmTable, IXzlxTable, ISbqxRules, ISbjbjgLbTable,
                                               IJfgzSxyfTable, INdjfgzSbsjTable, ICodeTreeTable> {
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

  void GetZsxmName(const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm, int32_t level,
                   std::string& name) override;
  bool FindXzlx(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                const std::string& zszmDm, const std::string& kind, const std::string& sylxKind, std::string& xzlxDm,
                std::string& sylxDm) override;
  void GetXzlxName(const std::string& xzlxDm, const std::string& sylxDm, std::string& name) override;
  int32_t Prepare(const std::string& payerKind, std::string& message) override;
  int32_t CheckItem(const std::string& payerKind, const std::string& sbjbjgDm, std::string& message,
                    const std::string& sylxDm, const std::string& xzlxDm) override;
  void GetSbjbjgDmLb(const std::string& sbjbjgDm, nlohmann::json& codes) override;
  bool Find(const std::string& swjgDm, const std::string& xzlxDm, nlohmann::json& row) override;
  bool Find(const std::string& swjgDm, nlohmann::json& row) override;
  void GetLevel(const std::string& parentDm, const std::string& filter, nlohmann::json& nodes) override;

  // Rows as Load checked them: an array of objects, each with its "dm".
  explicit DictTable(nlohmann::json rows);
  ~DictTable() override;

private:
  const nlohmann::json* FindRow(const std::string& code, const std::string* code2) const;
  // The first row whose listed members equal the texts; an absent or empty member matches any text.
  const nlohmann::json* Match(std::initializer_list<std::pair<const char*, std::string>> members) const;
  std::string Lines(const char* member) const;

  nlohmann::json rows_;
  // The rows by parent code, made on the first level asked (dict_table_code_tree.cpp).
  std::unique_ptr<CodeTreeIndex> tree_;
};

}  // namespace host

// Bytes as the base rule file "基础规则文件.dat": decoded as its encoding says, read as the dictionaries,
// then every typed list and the tax-office tree built over them and searched. The rows' texts come
// through the host's base functions, so the host's own are published for the walk.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "carravel/system/base_dict.h"
#include "carravel/system/base_dict_items.h"
#include "carravel/system/rule_file_text.h"
#include "carravel/system/swjg_tree.h"
#include "common/service_accessor.h"
#include "common/tests/fake_service_library.h"
#include "host/base_funcs.h"
#include "rtl/exception.h"

namespace {

// The host's base functions, published once for the whole run.
void PublishBaseFuncs() {
  static const common::testing::PublishedLibrary published([] {
    auto library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
    const rtl::ComPtr<host::IBaseFuncs> baseFuncs = rtl::MakeCom<host::BaseFuncs>(host::HostConfig{});
    library->NamedRegister(host::IBaseFuncs::IID, common::kDefaultInstanceName, baseFuncs.Get());
    return library;
  }());
}

// The code and name of the first row of a dictionary: what a view would look up.
std::string FirstRowText(const nlohmann::json& dictionary, const char* name) {
  const nlohmann::json& rows = carravel::DictionaryRows(dictionary);
  return rows.empty() ? std::string() : carravel::RowText(rows.front(), name);
}

void WalkCodeLists(const nlohmann::json& rules) {
  for (const char* name : {"swjgGz", "sbjbjgGz", "sbjbjgappdzGz", "dwxzzhGz"}) {
    const nlohmann::json& dictionary = carravel::DictionaryOf(rules, name);
    const auto items = rtl::MakeCom<carravel::TBaseDictItems>(name, dictionary);
    std::string found;
    items->GetMcOfDm(FirstRowText(dictionary, "dm"), found);
  }
  const nlohmann::json& appIds = carravel::DictionaryOf(rules, "sbjbjgappdzGz");
  (void)rtl::MakeCom<carravel::TsbjbjgappdzItems>(appIds)->FindBySbjbjgDm(FirstRowText(appIds, "sbjbjgDm"));
  const nlohmann::json& kinds = carravel::DictionaryOf(rules, "dwxzzhGz");
  std::string kind;
  rtl::MakeCom<carravel::TdwxzzhItems>(kinds)->GetXzlxMc(FirstRowText(kinds, "sbjbjgDm"), FirstRowText(kinds, "jfrlx"),
                                                          FirstRowText(kinds, "ywlx"), FirstRowText(kinds, "zsxmDm"),
                                                          FirstRowText(kinds, "zspmDm"), FirstRowText(kinds, "zszmDm"),
                                                          kind);
}

// The whole tree, a search that matches nothing (so every subtree is walked) and one below the first row.
void WalkOfficeTree(const nlohmann::json& rules) {
  const nlohmann::json& offices = carravel::DictionaryOf(rules, "swjgGz");
  const auto tree = rtl::MakeCom<carravel::TSwjgTreeImpl>(carravel::DictionaryRows(offices));
  nlohmann::json selected;
  (void)tree->GetSwjgTree("", selected);
  (void)tree->GetSwjgTree("\x7f", selected);
  const std::string first = FirstRowText(offices, "dm");
  (void)tree->GetSwjgChildren(first, "", selected);
  std::string name;
  tree->GetSwjgMc(first, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PublishBaseFuncs();
  try {
    const nlohmann::json rules =
        carravel::BaseDictRules(carravel::RuleFileText(std::string_view(reinterpret_cast<const char*>(data), size)));
    WalkCodeLists(rules);
    WalkOfficeTree(rules);
  } catch (const rtl::Exception&) {
  }
  return 0;
}

#pragma once
// The host's dictionary service over the code tables in a folder (resources/dict/<key>.json), each
// read on first request and kept.

#include <map>
#include <mutex>
#include <string>

#include "host/dict_table.h"
#include "host/dictionary_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class DictionaryService : public rtl::InterfacedObject<IDictionaryService> {
public:
  explicit DictionaryService(std::string folder);

  void GetTable(const std::string& key, rtl::ComPtr<IDictTable>& table) override;
  void GetZsxm(rtl::ComPtr<IDictTable>& table) override;
  void GetXzlxBySylx(rtl::ComPtr<IDictTable>& table) override;
  void GetSbqxRules(rtl::ComPtr<IDictTable>& table) override;
  void GetYhhb(rtl::ComPtr<IDictTable>& table) override;
  void GetGj(rtl::ComPtr<IDictTable>& table) override;
  void GetXzqh(rtl::ComPtr<IDictTable>& table) override;
  void GetXzlx(rtl::ComPtr<IDictTable>& table) override;
  void GetAreaItems(rtl::ComPtr<IDictTable>& table) override;
  void GetPairItems(rtl::ComPtr<IDictTable>& table) override;
  void GetTzyy(rtl::ComPtr<IDictTable>& table) override;
  void GetGrzt(rtl::ComPtr<IDictTable>& table) override;
  void GetMz(rtl::ComPtr<IDictTable>& table) override;
  void GetCxyy(rtl::ComPtr<IDictTable>& table) override;
  void GetSlr(rtl::ComPtr<IDictTable>& table) override;
  void GetSbfsylx(rtl::ComPtr<IDictTable>& table) override;
  void GetSbjbjgYwxtDz(rtl::ComPtr<IDictTable>& table) override;
  void GetCodeTree(rtl::ComPtr<IDictTable>& table) override;
  void GetSbjbjgLb(rtl::ComPtr<IDictTable>& table) override;
  void GetRuleJson(const std::string& name, std::string& json) override;
  // An update fails without a current company. The rule files' times are the folder's "ruleFiles.json"
  // {"lastUpdateTime", "latestUpdateTime"}: an update with a newer latest time takes it as the last one
  // (kept for the service's life) and answers 1, else 0; without the file every update answers 1.
  int32_t UpdateRuleFiles(const std::string& djxh, IProgressView* progress, int32_t amount, int32_t flag,
                          const RuleFileCallback& callback) override;
  void GetLastError(std::string& text) override;
  void ToRegistrationList(const nlohmann::json& registrations, nlohmann::json& offices) override;
  void ResetForCompany() override;
  void GetLastUpdateTime(std::string& time) override;
  void GetLatestUpdateTime(std::string& time) override;
  // When each company's rule files were last brought up to date (days since 1899-12-30).
  std::map<std::string, double> RuleFileUpdateTimes();

private:
  rtl::ComPtr<DictTable> Table(const std::string& key);

  std::string folder_;
  std::mutex mutex_;
  std::map<std::string, rtl::ComPtr<DictTable>> tables_;
  std::string lastUpdate_;  // taken by an update; read from the file until then
  std::map<std::string, double> ruleFileUpdates_;
  std::string lastError_;
};

}  // namespace host

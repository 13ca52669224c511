#pragma once
// An undeclared levy item made from a scenario row. The row's members, by the getters' names with a small
// first letter: texts "swjgDm", "sbjbjgDm", "dwbh", "ssqq", "ssqz", "zsxmDm", "zspmDm", "zszmDm", "xzlxDm",
// "sylxDm", "sjly", "jhsx", "zjtzlsh", "zjyxrq", "sblsh", "mergeText", "taskKey", "bz", "djje", "sjjnfe",
// "kdj", "sortKey", "tslbxx"; numbers (JSON numbers or texts; missing or not numeric: 0) "jfrs", "zggzze",
// "jfjs", "fl", "zje", "jmfe", "ybtfe", "recordNo"; flags "selected", "hasZgmx", "zgmxDownloaded",
// "isCurrent" (absent: current); "sbrymx" an array of employee details (members as TSbRymx's). Selection,
// remark and offsets are kept as the views set them. The employee-detail operations answer from the
// shared script of the items (component "IRcsbMx"). The row is read once into typed members, as views
// call the getters for every cell.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/rcsb_mx_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedRcsbMx : public rtl::InterfacedObject<IRcsbMx> {
public:
  ScriptedRcsbMx(nlohmann::json row, std::shared_ptr<ScriptedOperations> script);

  void GetSwjgDm(std::string& text) override;
  void GetSbjbjgDm(std::string& text) override;
  void GetDwbh(std::string& text) override;
  void GetSsqq(std::string& text) override;
  void GetSsqz(std::string& text) override;
  void GetZsxmDm(std::string& text) override;
  void GetZspmDm(std::string& text) override;
  void GetZszmDm(std::string& text) override;
  void GetXzlxDm(std::string& text) override;
  void GetSylxDm(std::string& text) override;
  void GetSjly(std::string& text) override;
  void GetJhsx(std::string& text) override;
  void GetZjtzlsh(std::string& text) override;
  void GetZjyxrq(std::string& text) override;
  void GetSblsh(std::string& text) override;
  void GetMergeText(std::string& text) override;
  void GetTaskKey(std::string& text) override;
  void GetBz(std::string& text) override;
  void SetBz(const std::string& text) override;
  void GetErrorText(std::string& text) override;
  void SetErrorText(const std::string& text) override;
  void GetMxKey(std::string& text) override;
  int32_t GetJfrs() override;
  double GetZggzze() override;
  double GetJfjs() override;
  double GetFl() override;
  double GetZje() override;
  int32_t GetRecordNo() override;
  void GetDjje(std::string& text) override;
  void SetDjje(const std::string& text) override;
  void GetSjjnfe(std::string& text) override;
  void SetSjjnfe(const std::string& text) override;
  void GetKdj(std::string& text) override;
  void SetKdj(const std::string& text) override;
  void GetSortKey(std::string& text) override;
  void SetSortKey(const std::string& text) override;
  bool GetIsCurrent() override;
  void GetTslbxx(std::string& text) override;
  double GetJmfe() override;
  double GetYbtfe() override;
  bool GetSelected() override;
  void SetSelected(bool selected) override;
  bool GetHasZgmx() override;
  bool GetZgmxDownloaded() override;
  bool DownloadZgmx(const std::string& djxh, bool recordItem, IProgressView* progress, int32_t amount) override;
  bool BeginZgmxStep1(std::string& taskId) override;
  int32_t PollZgmxStep1(const std::string& taskId) override;
  bool BeginZgmxStep2(std::string& taskId) override;
  int32_t PollZgmxStep2(const std::string& taskId) override;
  void SetZgmxComplete(bool complete) override;
  int32_t CountRymx(const nlohmann::json& condition) override;
  bool LoadRymx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) override;
  void GetSbrymxList(TSbRymxList& details) override;

private:
  bool BeginStep(const char* operation, std::string& taskId);

  std::string swjgDm_, sbjbjgDm_, dwbh_, ssqq_, ssqz_, zsxmDm_, zspmDm_, zszmDm_, xzlxDm_, sylxDm_, sjly_, jhsx_,
      zjtzlsh_, zjyxrq_, sblsh_, mergeText_, taskKey_, mxKey_, bz_, djje_, sjjnfe_, kdj_, sortKey_, tslbxx_;
  int32_t jfrs_ = 0, recordNo_ = 0;
  double zggzze_ = 0, jfjs_ = 0, fl_ = 0, zje_ = 0, jmfe_ = 0, ybtfe_ = 0;
  bool selected_ = false, hasZgmx_ = false, zgmxDownloaded_ = false, isCurrent_ = true;
  TSbRymxList details_;
  std::shared_ptr<ScriptedOperations> script_;
};

}  // namespace host

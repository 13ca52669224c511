#pragma once
// A scriptable stand-in for the batched employee declaration (scenario member "fpsbIntf"). The New...
// operations hand out empty objects; the others answer from their scripts (scripted_operations.h), with
// out values by parameter name: "swjgDm", "ssqq", "ssqz", "value", "error" (texts), and rows (arrays of
// objects) "employees", "found", "notFound", "rows", "failed" appended to the list handed in. Every call
// is recorded (lists by their size, the submitted rows as records). Unless scripted, the kept list is the stand-in's own (fpsb_kept_list.cpp): adding replaces
// it, counting and querying filter it by the query's members, the query sorted by period start; the rows
// handed out share the kept ones.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/fpsb_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedFpsb : public rtl::InterfacedObject<IFpsbIntf> {
public:
  explicit ScriptedFpsb(std::shared_ptr<CallJournal> journal) : script_("IFpsbIntf", journal) {}
  ScriptedOperations& Script() { return script_; }

  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  void NewFpsbQuery(rtl::ComPtr<IFpsbQuery>& query) override;
  void NewFpsbItem(rtl::ComPtr<IFpsbZgmxItem>& item) override;
  void NewFpsbItems(rtl::ComPtr<IFpsbItems>& items) override;
  void NewFailureItems(rtl::ComPtr<IFpsbZgmxItems>& items) override;
  void NewZgxxItems(rtl::ComPtr<IFpsbZgxxItems>& items) override;
  bool ImportZgxx(const std::string& workbook, std::string& swjgDm, std::string& ssqq, std::string& ssqz,
                  IFpsbZgxxItems* employees, IProgressView* progress) override;
  bool QueryZgxx(const nlohmann::json& condition, std::string& value, std::string& error,
                 IFpsbZgxxItems* employees) override;
  bool QueryZgWsbxx(const std::string& swjgDm, const std::string& ssqq, const std::string& ssqz,
                    IFpsbZgxxItems* employees, IFpsbZgmxItems* found, IFpsbZgxxItems* notFound,
                    IProgressView* progress) override;
  bool AddToFpsbList(IFpsbZgmxItems* lines, IProgressView* progress) override;
  int32_t CountFpsbList(IFpsbQuery* query) override;
  bool QueryFpsbList(IFpsbQuery* query, IFpsbItems* rows, IProgressView* progress) override;
  int32_t SubmitFpsb(IFpsbItems* rows, IFpsbZgmxItems* failed, IProgressView* progress) override;
  int32_t FetchFpsbResult(const std::string& yblsh, void* reserved) override;

  // The kept rows, as added.
  const nlohmann::json& KeptList() const { return *kept_; }

private:
  // Indexes of the kept rows the query keeps, in its order.
  std::vector<size_t> KeptRowsMatching(IFpsbQuery* query) const;

  ScriptedOperations script_;
  // Shared with the records a query hands out, which read their rows in place; adding replaces it.
  std::shared_ptr<nlohmann::json> kept_ = std::make_shared<nlohmann::json>(nlohmann::json::array());
};

}  // namespace host

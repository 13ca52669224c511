#pragma once
// The levy-notice service (征集信息录入), an outside component: the company's levy-notice records (JSON
// objects with "id", "sbjbjgDm", "dwbh", "xzlx_dm", "fkssqq", "fkssqz", "zt", "cljg", "sbyy" and the
// amounts), their submission to the tax authority by agency and unit number, and the voiding of notices
// the authority accepted. Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IZjxxlrServiceIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B90ED258-365F-4BBE-A8D6-6C289625E651}");

  // The agency/insurance-type mapping: entries {"sbjbjgDm", "xzlxDm", "sfygrjnbf"}.
  virtual bool LoadAgencyInsuranceTypes(nlohmann::json& mapping, IProgressView* progress, int32_t share) = 0;
  // The records matching a condition's members "sbjbjgDm", "dwbh", "zt" (and "xzlx_dm", "fkssqq",
  // "fkssqz"; "id" excluded from the count); -1 on failure.
  virtual int32_t CountRecords(const nlohmann::json& condition) = 0;
  virtual bool QueryRecords(const nlohmann::json& condition, int32_t page, int32_t size, nlohmann::json& records) = 0;
  virtual bool DeleteRecord(int64_t id) = 0;
  // Submits a group {"sbjbjgDm", "dwbh", "list"}: sets each record's "zt", "cljg" and "sbyy" and counts
  // the records accepted.
  virtual bool SubmitGroup(nlohmann::json& group, int32_t& accepted, IProgressView* progress, int32_t share) = 0;
  virtual bool SaveRecords(const nlohmann::json& records) = 0;
  virtual void GetLastError(std::string& text) = 0;
  // The company's voidable notice lines, and the voiding of one notice.
  virtual bool DownloadVoidable(nlohmann::json& lines, IProgressView* progress, int32_t share) = 0;
  virtual bool VoidNotice(const std::string& sbywxtbm, const std::string& zjtzlsh, IProgressView* progress,
                          int32_t share) = 0;
  // Stores a new record ("id" -1: an id is assigned) or replaces the record of its id.
  virtual bool SaveRecord(nlohmann::json& record) = 0;
};

}  // namespace host

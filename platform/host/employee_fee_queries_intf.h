#pragma once
// The employee service's paged fee queries, a side interface of the same component: the tax side's
// acceptance of the employees' payment registrations (forward pages with a continuation state) and the
// employees' contribution wages (counted, then queried page by page under eight conditions).

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

// The conditions of the contribution-wage queries; empty texts and group -1 choose nothing.
struct JfgzCondition {
  std::string zjlx, zjhm, xm, dwbh, sbjbjg;
  int32_t groupId = -1;
  std::string yxqq, yxqz;
};

struct IEmployeeFeeQueries : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A47C1E93-5D20-4B6F-8E3A-92F0D4B76C15}");

  // The next page of at most pageSize acceptance records of the unit; the two continuation values start
  // at 0 and move forward with every successful request. An empty array: no more records.
  virtual bool FetchJfdjJsqkPage(const std::string& djxh, int64_t& continuation1, int64_t& continuation2,
                                 nlohmann::json& records, std::string& error, IProgressView* progress,
                                 int32_t pageSize) = 0;
  // The number of contribution-wage records matching the condition.
  virtual int32_t CountJfgzxx(std::string& error, int32_t page, int32_t pageSize, const JfgzCondition& condition) = 0;
  // One page (from 1) of the matching contribution-wage records.
  virtual bool QueryJfgzxx(nlohmann::json& records, std::string& error, int32_t page, int32_t pageSize,
                           const JfgzCondition& condition) = 0;
};

}  // namespace host

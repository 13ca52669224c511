#pragma once
// The host's dictionary service: code tables of the tax and social-insurance domain. Conventions of
// the host's interfaces: operations in the order of their positions (unused positions have no
// placeholder), texts UTF-8 (8-bit texts too), out interfaces rtl::ComPtr<T>&, out texts std::string&.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The progress of a rule-file update: the percentage reached.
using RuleFileCallback = std::function<void(int32_t percent)>;

// One code table: rows with a code "dm", a name "mc", optionally a second code "dm2" (tables keyed by
// two codes) and further members (such as "sjdm", the parent code).
struct IDictTable : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{32678721-450B-4CF7-BB5D-D134A86A0E40}");

  // The name of the first row with the code; "" when none has it.
  virtual void GetName(const std::string& code, std::string& name) = 0;                          // 1
  // The row as a compact JSON object; "" when none has the code.
  virtual void GetRow(const std::string& code, std::string& json) = 0;                           // 2
  virtual void GetNameByTwoCodes(const std::string& code, const std::string& code2, std::string& name) = 0;  // 3
  // All codes, all names: one per line (CR LF), in table order.
  virtual void GetCodesText(std::string& text) = 0;                                              // 4
  virtual void GetNamesText(std::string& text) = 0;                                              // 5
  virtual int32_t GetCount() = 0;                                                                // 6
  // The whole table as a compact JSON array of its rows.
  virtual void GetJson(std::string& json) = 0;                                                   // 7
};

struct IDictionaryService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{ED2E729B-499D-42A2-8A62-10901241AA07}");

  // Every table operation gives null when the host has no such table.
  virtual void GetTable(const std::string& key, rtl::ComPtr<IDictTable>& table) = 0;   // 5  by name ("swjg")
  virtual void GetZsxm(rtl::ComPtr<IDictTable>& table) = 0;                            // 6  levy items
  virtual void GetXzlxBySylx(rtl::ComPtr<IDictTable>& table) = 0;                      // 11 keyed by xzlxDm, sylxDm
  virtual void GetSbqxRules(rtl::ComPtr<IDictTable>& table) = 0;                       // 12
  virtual void GetYhhb(rtl::ComPtr<IDictTable>& table) = 0;                            // 13 bank categories
  virtual void GetGj(rtl::ComPtr<IDictTable>& table) = 0;                              // 14 nationalities
  virtual void GetXzqh(rtl::ComPtr<IDictTable>& table) = 0;                            // 16 divisions
  virtual void GetXzlx(rtl::ComPtr<IDictTable>& table) = 0;                            // 22 insurance types
  virtual void GetAreaItems(rtl::ComPtr<IDictTable>& table) = 0;                       // 25
  virtual void GetPairItems(rtl::ComPtr<IDictTable>& table) = 0;                       // 26
  virtual void GetTzyy(rtl::ComPtr<IDictTable>& table) = 0;                            // 27 stop reasons
  virtual void GetGrzt(rtl::ComPtr<IDictTable>& table) = 0;                            // 28 personal statuses
  virtual void GetMz(rtl::ComPtr<IDictTable>& table) = 0;                              // 29 ethnic groups
  virtual void GetCxyy(rtl::ComPtr<IDictTable>& table) = 0;                            // 30 cancellation reasons
  virtual void GetSlr(rtl::ComPtr<IDictTable>& table) = 0;                             // 33
  virtual void GetSbfsylx(rtl::ComPtr<IDictTable>& table) = 0;                         // 35
  virtual void GetSbjbjgYwxtDz(rtl::ComPtr<IDictTable>& table) = 0;                    // 36
  virtual void GetCodeTree(rtl::ComPtr<IDictTable>& table) = 0;                        // 37
  virtual void GetSbjbjgLb(rtl::ComPtr<IDictTable>& table) = 0;                        // 39
  // A rule table by name as a JSON array; "" when there is none.
  virtual void GetRuleJson(const std::string& name, std::string& json) = 0;

  // Brings the company's rule files up to date: 1 updated, 0 nothing newer on the tax side, -1 failed
  // (GetLastError says why). progress (null at start-up) is moved on by amount, and the callback told
  // amount once done; flag as the caller passes it.
  virtual int32_t UpdateRuleFiles(const std::string& djxh, IProgressView* progress, int32_t amount, int32_t flag,
                                  const RuleFileCallback& callback) = 0;
  virtual void GetLastError(std::string& text) = 0;
  // The tax offices of a JSON array of registrations ("zgswjgDm" or "swjgDm" of each, or the text
  // itself), in order and without repeats, as a JSON array of texts.
  virtual void ToRegistrationList(const nlohmann::json& registrations, nlohmann::json& offices) = 0;
  // Forgets what belonged to the last company (its last error).
  virtual void ResetForCompany() = 0;
  // When the rule files were last updated here, and when the newest update on the tax side happened.
  virtual void GetLastUpdateTime(std::string& time) = 0;
  virtual void GetLatestUpdateTime(std::string& time) = 0;
};

}  // namespace host

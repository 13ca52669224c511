#pragma once
// One undeclared levy item (or an item of a stored declaration) as the declaration manager holds it, the
// lists of them, and an employee's undeclared detail. Conventions of the host's interfaces
// (platform_manager_intf.h): no positions are known for these outside interfaces, so operations are
// declared in the order the callers list them; texts UTF-8; out texts std::string&; JSON as nlohmann::json.
// The manager's lists are IItems of IRcsbMx; the platform's form is IRcsbMxItems, and a submission's groups
// (IItems of IItems) are a vector of such lists.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// One employee's undeclared detail as the manager delivers it.
struct TSbRymx {
  std::string xm;       // name
  std::string sfzjlxDm; // document-type code
  std::string sfzjhm;   // document number
  std::string ssqq, ssqz;
  std::string xzlxDm, sylxDm, zsxmDm, zspmDm;  // further texts
  double yjfe = 0;      // payable
  double jmfe = 0;      // reduction
  double ybtfe = 0;     // due (negative: refundable)
};
using TSbRymxList = std::vector<TSbRymx>;

struct IRcsbMx : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D2E7113C-E5DA-442F-BDD4-C6CB288347E1}");

  // Codes and texts.
  virtual void GetSwjgDm(std::string& text) = 0;    // competent tax office
  virtual void GetSbjbjgDm(std::string& text) = 0;  // agency
  virtual void GetDwbh(std::string& text) = 0;      // unit number
  virtual void GetSsqq(std::string& text) = 0;      // fee period start "yyyy-MM"
  virtual void GetSsqz(std::string& text) = 0;      // fee period end "yyyy-MM"
  virtual void GetZsxmDm(std::string& text) = 0;    // levy item
  virtual void GetZspmDm(std::string& text) = 0;    // sub-item
  virtual void GetZszmDm(std::string& text) = 0;    // sub-sub-item
  virtual void GetXzlxDm(std::string& text) = 0;    // insurance type
  virtual void GetSylxDm(std::string& text) = 0;    // its applicable kind
  virtual void GetSjly(std::string& text) = 0;      // data source "01", "02", "03"
  virtual void GetJhsx(std::string& text) = 0;      // contribution type ("00" ordinary)
  virtual void GetZjtzlsh(std::string& text) = 0;   // levy-notice serial
  virtual void GetZjyxrq(std::string& text) = 0;    // levy-notice validity date
  virtual void GetSblsh(std::string& text) = 0;     // declaration serial
  // Equal texts are shown and chosen as one group.
  virtual void GetMergeText(std::string& text) = 0;
  virtual void GetTaskKey(std::string& text) = 0;   // key of its details download
  virtual void GetBz(std::string& text) = 0;        // remark
  virtual void SetBz(const std::string& text) = 0;
  virtual void GetErrorText(std::string& text) = 0;
  virtual void SetErrorText(const std::string& text) = 0;
  virtual void GetMxKey(std::string& text) = 0;  // key of its details within a submitted declaration
  // Numbers.
  virtual int32_t GetJfrs() = 0;     // payer count; negative = unknown
  virtual double GetZggzze() = 0;    // contribution-wage total
  virtual double GetJfjs() = 0;      // base
  virtual double GetFl() = 0;        // rate as a fraction
  virtual double GetZje() = 0;       // amount due
  virtual int32_t GetRecordNo() = 0; // above 0 for an item of a stored record
  // Offsets: the offset amount, the amount then due, whether an offset is allowed (texts as the views
  // show and edit them).
  virtual void GetDjje(std::string& text) = 0;
  virtual void SetDjje(const std::string& text) = 0;
  virtual void GetSjjnfe(std::string& text) = 0;
  virtual void SetSjjnfe(const std::string& text) = 0;
  virtual void GetKdj(std::string& text) = 0;
  virtual void SetKdj(const std::string& text) = 0;
  virtual void GetSortKey(std::string& text) = 0;
  virtual void SetSortKey(const std::string& text) = 0;
  virtual bool GetIsCurrent() = 0;   // generated this month
  virtual void GetTslbxx(std::string& text) = 0;  // special category
  virtual double GetJmfe() = 0;      // reduction
  virtual double GetYbtfe() = 0;     // due or refundable
  // Flags.
  virtual bool GetSelected() = 0;
  virtual void SetSelected(bool selected) = 0;
  virtual bool GetHasZgmx() = 0;          // has undeclared employee details
  virtual bool GetZgmxDownloaded() = 0;
  // Employee details.
  virtual bool DownloadZgmx(const std::string& djxh, bool recordItem, IProgressView* progress, int32_t amount) = 0;
  virtual bool BeginZgmxStep1(std::string& taskId) = 0;
  // -1 failed (GetErrorText), 0 done, else running.
  virtual int32_t PollZgmxStep1(const std::string& taskId) = 0;
  virtual bool BeginZgmxStep2(std::string& taskId) = 0;
  virtual int32_t PollZgmxStep2(const std::string& taskId) = 0;
  virtual void SetZgmxComplete(bool complete) = 0;
  virtual int32_t CountRymx(const nlohmann::json& condition) = 0;
  virtual bool LoadRymx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) = 0;
  virtual void GetSbrymxList(TSbRymxList& details) = 0;
};

// A list of items; an index outside 0 .. count-1 gives null.
struct IRcsbMxItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{EA521AFB-9FC5-4AF3-9789-D8E596B34070}");

  virtual int32_t GetCount() = 0;
  virtual rtl::ComPtr<IRcsbMx> GetItem(int32_t index) = 0;
  virtual int32_t Add(IRcsbMx* item) = 0;
  virtual void Delete(int32_t index) = 0;
  virtual void Exchange(int32_t index1, int32_t index2) = 0;
  virtual void Clear() = 0;
};

// Groups of items, one per declaration.
using RcsbMxGroups = std::vector<rtl::ComPtr<IRcsbMxItems>>;

// A row cursor over batch-deduction list rows. Fields by name: "xh", "ysbxh", "ssqq", "ssqz", "zsxmDm",
// "zspmDm", "zszmDm", "jfrs", "jfjs", "jfbl" (a fraction), "jfje", "sbjbjgDm", "kcfe", "ybtfe", "zgswjgDm",
// "fkssswjgDm", "pkztDm", "pkscsj", "zjyxrq", "sjlyDm", "zfbz" (void flag), "dwbh".
struct IPkqcList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F7F0B429-84DD-4629-B123-7BB584A2B598}");

  virtual int32_t GetCount() = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() = 0;
  // Moves to the row handed out earlier by GetRowPointer; false when it is not in the list.
  virtual bool Locate(const void* row) = 0;
  virtual const void* GetRowPointer() = 0;
  // The current row's field; "" (0) when absent, not numeric or past the end.
  virtual void GetField(const std::string& name, std::string& text) = 0;
  virtual double GetNumber(const std::string& name) = 0;
};

}  // namespace host

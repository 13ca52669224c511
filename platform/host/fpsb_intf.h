#pragma once
// The batched employee declaration, an outside component, with its query, item and list objects. Items
// are records of named text members (the callers read them by name); lists hold items in order, an index
// outside 0 .. count-1 giving null. Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/host_error_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IFpsbQuery : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{70DC3FED-1847-451C-AEF2-776C99660BFA}");

  virtual void SetXm(const std::string& name) = 0;
  virtual void SetSfzjhm(const std::string& number) = 0;
  virtual void SetSfzjlxDm(const std::string& type) = 0;
  virtual void SetSbjbjgDm(const std::string& agency) = 0;
  virtual void SetDwbh(const std::string& unit) = 0;
  virtual void SetZsxmDm(const std::string& item) = 0;
  virtual void SetSsqq(const std::string& month) = 0;
  virtual void SetSsqz(const std::string& month) = 0;
  virtual void SetSort(bool ascending) = 0;
  // The criteria as a JSON object of the members set.
  virtual void GetCondition(nlohmann::json& condition) = 0;
};

// The common form of the batched declaration's items: named text members.
struct IFpsbRecord : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7AA06A9F-FC7F-4130-8CB4-D40D58990F9D}");

  virtual void GetField(const std::string& name, std::string& text) = 0;
  virtual void SetField(const std::string& name, const std::string& text) = 0;
  virtual void ToJson(nlohmann::json& record) = 0;
};

struct IFpsbZgxxItem : IFpsbRecord {  // an employee
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4C7B2466-FA59-4452-B593-DCD380D2CEFF}");
  using BaseInterface = IFpsbRecord;
};

struct IFpsbZgmxItem : IFpsbRecord {  // an employee's declaration line
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7701EC34-677C-4235-9180-0B5A23D6E549}");
  using BaseInterface = IFpsbRecord;
};

struct IFpsbList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{BD9B3958-989A-4ACD-87DA-5C4B532AB68B}");

  virtual int32_t GetCount() = 0;
  virtual rtl::ComPtr<IFpsbRecord> GetRecord(int32_t index) = 0;
  virtual int32_t Add(IFpsbRecord* record) = 0;
  virtual void Clear() = 0;
};

struct IFpsbZgxxItems : IFpsbList {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E65566EC-5164-4138-B19B-EA10A77424D8}");
  using BaseInterface = IFpsbList;
};

struct IFpsbZgmxItems : IFpsbList {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{DD2BE176-9E17-4BC9-91D9-AF8EEB2A0F67}");
  using BaseInterface = IFpsbList;
};

struct IFpsbItems : IFpsbList {  // rows of the kept declaration list
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6FE2AC84-7B1D-4942-BB06-7133EB655633}");
  using BaseInterface = IFpsbList;
};

struct IFpsbIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{918FB6C9-4CBB-42E3-9863-676A58E4A2EA}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  // New empty objects.
  virtual void NewFpsbQuery(rtl::ComPtr<IFpsbQuery>& query) = 0;
  virtual void NewFpsbItem(rtl::ComPtr<IFpsbZgmxItem>& item) = 0;
  virtual void NewFpsbItems(rtl::ComPtr<IFpsbItems>& items) = 0;
  virtual void NewFailureItems(rtl::ComPtr<IFpsbZgmxItems>& items) = 0;
  virtual void NewZgxxItems(rtl::ComPtr<IFpsbZgxxItems>& items) = 0;
  // Employees read from an import workbook.
  virtual bool ImportZgxx(const std::string& workbook, std::string& swjgDm, std::string& ssqq, std::string& ssqz,
                          IFpsbZgxxItems* employees, IProgressView* progress) = 0;
  virtual bool QueryZgxx(const nlohmann::json& condition, std::string& value, std::string& error,
                         IFpsbZgxxItems* employees) = 0;
  virtual bool QueryZgWsbxx(const std::string& swjgDm, const std::string& ssqq, const std::string& ssqz,
                            IFpsbZgxxItems* employees, IFpsbZgmxItems* found, IFpsbZgxxItems* notFound,
                            IProgressView* progress) = 0;
  // Replaces the kept list.
  virtual bool AddToFpsbList(IFpsbZgmxItems* lines, IProgressView* progress) = 0;
  virtual int32_t CountFpsbList(IFpsbQuery* query) = 0;
  virtual bool QueryFpsbList(IFpsbQuery* query, IFpsbItems* rows, IProgressView* progress) = 0;
  // 1 declared, 0 accepted and processing, -1 failed.
  virtual int32_t SubmitFpsb(IFpsbItems* rows, IFpsbZgmxItems* failed, IProgressView* progress) = 0;
  virtual int32_t FetchFpsbResult(const std::string& yblsh, void* reserved) = 0;
};

}  // namespace host

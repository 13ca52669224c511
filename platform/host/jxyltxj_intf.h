#pragma once
// The pension-amount service of retired employees (养老退休金): a person's recorded pension items are
// queried by name and identity document, added ("1") and revoked ("6") through Submit. An item is ten
// texts, read and written in the same order; its revocable flag is "Y" when it may be revoked. A failing
// operation keeps its reason for GetLastError. Conventions in progress_view_intf.h.

#include <cstdint>
#include <string>

#include "host/host_error_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct Ijxyltxj_item : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6F3E2B41-2C7D-4A8B-9E15-0B7C3D9A1E01}");

  virtual void GetHandlingTime(std::string& text) = 0;
  virtual void GetRevocable(std::string& flag) = 0;
  virtual void GetAmount(std::string& text) = 0;
  virtual void GetAgencyCode(std::string& code) = 0;
  virtual void GetReserved(std::string& text) = 0;
  virtual void GetName(std::string& text) = 0;
  virtual void GetMonthFrom(std::string& month) = 0;
  virtual void GetMonthTo(std::string& month) = 0;
  virtual void GetIdNumber(std::string& text) = 0;
  virtual void GetIdTypeCode(std::string& code) = 0;
  virtual void SetHandlingTime(const std::string& text) = 0;
  virtual void SetRevocable(const std::string& flag) = 0;
  virtual void SetAmount(const std::string& text) = 0;
  virtual void SetAgencyCode(const std::string& code) = 0;
  virtual void SetReserved(const std::string& text) = 0;
  virtual void SetName(const std::string& text) = 0;
  virtual void SetMonthFrom(const std::string& month) = 0;
  virtual void SetMonthTo(const std::string& month) = 0;
  virtual void SetIdNumber(const std::string& text) = 0;
  virtual void SetIdTypeCode(const std::string& code) = 0;
};

struct Ijxyltxj_items : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6F3E2B41-2C7D-4A8B-9E15-0B7C3D9A1E02}");

  virtual int32_t GetCount() = 0;
  virtual void Clear() = 0;
  // Null outside 0 .. count-1.
  virtual void GetItem(int32_t index, rtl::ComPtr<Ijxyltxj_item>& item) = 0;
};

struct Ijxyltxj_qc : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6F3E2B41-2C7D-4A8B-9E15-0B7C3D9A1E03}");

  virtual void SetName(const std::string& text) = 0;
  virtual void SetIdNumber(const std::string& text) = 0;
  virtual void SetIdTypeCode(const std::string& code) = 0;
};

struct IjxyltxjIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E75968A9-8486-4B83-ADD8-8F0DFD5C0E36}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual void NewItem(rtl::ComPtr<Ijxyltxj_item>& item) = 0;
  virtual void NewItems(rtl::ComPtr<Ijxyltxj_items>& items) = 0;
  virtual void NewCondition(rtl::ComPtr<Ijxyltxj_qc>& condition) = 0;
  // items receives the person's items.
  virtual bool Query(Ijxyltxj_qc* condition, Ijxyltxj_items* items, IProgressView* progress) = 0;
  // operation "1" adds the item, "6" revokes it.
  virtual bool Submit(const std::string& operation, Ijxyltxj_item* item, IProgressView* progress) = 0;
};

}  // namespace host

#pragma once
// The unit insurance registrations associated with a company (关联确认), as the company-account service
// gathers them: one item per registration, in a list of such items.

#include <cstdint>
#include <string>

#include "common/intf/items_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IGlqrItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9F2711D9-FA29-46DC-9E4E-A19904858BF0}");
  using BaseInterface = IItem;

  virtual std::string GetDwsbbm() = 0;  // unit insurance number
  virtual std::string GetJfrlxDm() = 0;  // payer kind "3", "4" or "C"
  virtual std::string GetJfrlxMc() = 0;
  virtual std::string GetSbjbjgDm() = 0;  // social-insurance agency
  virtual std::string GetSbjbjgMc() = 0;
  virtual std::string GetZgswjgDm() = 0;  // competent tax authority
  virtual std::string GetZgswjgMc() = 0;
  virtual void SetDwsbbm(const std::string& value) = 0;
  virtual void SetJfrlxDm(const std::string& value) = 0;
  virtual void SetJfrlxMc(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbjbjgMc(const std::string& value) = 0;
  virtual void SetZgswjgDm(const std::string& value) = 0;
  virtual void SetZgswjgMc(const std::string& value) = 0;
};

struct IGlqrItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{12A06B59-EE60-4527-8A5A-CBDCCF838174}");
  using BaseInterface = IItems;
  using IItems::SetItem;

  // Null for an index outside 0 .. count-1.
  virtual void GetGlqrItem(int32_t index, rtl::ComPtr<IGlqrItem>& item) = 0;
  virtual void SetGlqrItem(int32_t index, IGlqrItem* item) = 0;
};

}  // namespace common

/*
 * Holds the persons that an identity check sends and the outcome it writes back. An item keeps its
 * fields as strings in one array, which both the typed accessors and the published property table
 * use. The list hands items out through their interface, so a change made to a fetched item shows
 * in the list.
 */
#pragma once
// The persons of an identity check and their list (natural-person service).

#include <array>
#include <cstdint>
#include <string>

#include "common/business_object.h"
#include "common/intf/ryxx_service_intf.h"
#include "common/typed_items.h"

namespace carravel {

class TGzrksfxxItem : public common::BusinessObject<common::IGzrksfxxItem> {
public:
  // extra, xm, zjhm, errorCode, errorMessage.
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  std::string Get_errorCode() override { return values_[kErrorCode]; }
  std::string Get_errorMessage() override { return values_[kErrorMessage]; }
  std::string Get_extra() override { return values_[kExtra]; }
  std::string Get_xm() override { return values_[kXm]; }
  std::string Get_zjhm() override { return values_[kZjhm]; }
  void Set_errorCode(const std::string& value) override { values_[kErrorCode] = value; }
  void Set_errorMessage(const std::string& value) override { values_[kErrorMessage] = value; }
  void Set_extra(const std::string& value) override { values_[kExtra] = value; }
  void Set_xm(const std::string& value) override { values_[kXm] = value; }
  void Set_zjhm(const std::string& value) override { values_[kZjhm] = value; }

private:
  // Positions in values_. The order must match kNames in PublishedProperties, and kFieldCount must
  // stay last because it gives the array its size.
  enum Field { kExtra, kXm, kZjhm, kErrorCode, kErrorMessage, kFieldCount };
  // All fields start as empty strings, so errorCode is empty until something sets it.
  std::array<std::string, kFieldCount> values_;
};

class TGzrksfxxItems : public common::TypedItems<common::IGzrksfxxItems, common::IGzrksfxxItem> {
public:
  // ReadIdentityChecks relies on a null return to skip an id that has no item.
  rtl::ComPtr<common::IGzrksfxxItem> GetGzrksfxxItem(int32_t index) override { return Typed(index); }
};

}  // namespace carravel

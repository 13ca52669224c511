/*
 * Stores registrations as objects with seven text fields and keeps them in a list with typed
 * access. TGlqrItem holds strings that start empty and are returned as they were set, and
 * TGlqrItems adds only the step between IGlqrItem and the generic items that TItems handles.
 */
#pragma once
// TGlqrItem and TGlqrItems: the unit insurance registrations that the company-account service gathers.

#include <string>

#include "common/items.h"
#include "common/business_object.h"
#include "common/intf/glqr_item_intf.h"

namespace common {

class TGlqrItem : public BusinessObject<IGlqrItem> {
public:
  std::string GetDwsbbm() override { return dwsbbm_; }
  std::string GetJfrlxDm() override { return jfrlxDm_; }
  std::string GetJfrlxMc() override { return jfrlxMc_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbjbjgMc() override { return sbjbjgMc_; }
  std::string GetZgswjgDm() override { return zgswjgDm_; }
  std::string GetZgswjgMc() override { return zgswjgMc_; }
  void SetDwsbbm(const std::string& value) override { dwsbbm_ = value; }
  void SetJfrlxDm(const std::string& value) override { jfrlxDm_ = value; }
  void SetJfrlxMc(const std::string& value) override { jfrlxMc_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbjbjgMc(const std::string& value) override { sbjbjgMc_ = value; }
  void SetZgswjgDm(const std::string& value) override { zgswjgDm_ = value; }
  void SetZgswjgMc(const std::string& value) override { zgswjgMc_ = value; }

private:
  std::string zgswjgDm_, zgswjgMc_, dwsbbm_, sbjbjgDm_, sbjbjgMc_, jfrlxDm_, jfrlxMc_;
};

class TGlqrItems : public ItemsObject<IGlqrItems> {
public:
  // TItems returns a generic item, so As asks it for the IGlqrItem interface before the result
  // replaces what the caller's pointer held.
  void GetGlqrItem(int32_t index, rtl::ComPtr<IGlqrItem>& item) override {
    item = TItems::GetItem(index).As<IGlqrItem>();
  }
  // Needs no explicit conversion, as TItems accepts an IGlqrItem pointer directly.
  void SetGlqrItem(int32_t index, IGlqrItem* item) override { TItems::SetItem(index, item); }
};

}  // namespace common

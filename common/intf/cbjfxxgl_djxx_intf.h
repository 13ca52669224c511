#pragma once
// The registration header that the employing-unit, construction-project and platform-enterprise
// registration items share: the payer status and the tax office and section in charge.

#include <string>

#include "common/intf/items_intf.h"

namespace common {

struct IDjxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B645F7EA-21D4-409C-9A4F-02B522BA6559}");
  using BaseInterface = IItem;
  virtual std::string GetJfrztDm() = 0;
  virtual std::string GetZgswjgDm() = 0;
  virtual std::string GetZgswjgMc() = 0;
  virtual std::string GetZgswksDm() = 0;
  virtual std::string GetZgswksMc() = 0;
  virtual void SetJfrztDm(const std::string& value) = 0;
  virtual void SetZgswjgDm(const std::string& value) = 0;
  virtual void SetZgswjgMc(const std::string& value) = 0;
  virtual void SetZgswksDm(const std::string& value) = 0;
  virtual void SetZgswksMc(const std::string& value) = 0;
};

}  // namespace common

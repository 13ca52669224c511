#pragma once
// The natural-person service: finds residents in the tax authority's registry by identity document,
// reads a person's contribution registrations with their insurance types, asks which insurance types a
// person may be registered for, and has the identities of a list of persons checked. Each operation is
// one gateway task; a failure answers false and leaves its text for GetErrorMsg.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_intf.h"
#include "common/intf/items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// One person of an identity check: name and identity number going out, the check's answer coming back.
// (IItem adds no operation, so the positions are those after IBusinessObject's.)
struct IGzrksfxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3CAB3D17-C2A7-4637-B2A0-A41594295CCB}");
  using BaseInterface = IItem;

  virtual std::string Get_errorCode() = 0;
  virtual std::string Get_errorMessage() = 0;
  // A text of the caller's that the check neither sends nor fills.
  virtual std::string Get_extra() = 0;
  virtual std::string Get_xm() = 0;
  virtual std::string Get_zjhm() = 0;
  virtual void Set_errorCode(const std::string& value) = 0;
  virtual void Set_errorMessage(const std::string& value) = 0;
  virtual void Set_extra(const std::string& value) = 0;
  virtual void Set_xm(const std::string& value) = 0;
  virtual void Set_zjhm(const std::string& value) = 0;
};

struct IGzrksfxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{05AC01F2-4987-4B7A-85DA-F9A8C3B475C0}");
  using BaseInterface = IItems;
  using IItems::SetItem;

  // Null outside 0 .. count-1. (GetItem of the typed list.)
  virtual rtl::ComPtr<IGzrksfxxItem> GetGzrksfxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGzrksfxxItem* item) = 0;
};

struct IRyxxServiceIntf : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{713DA3B4-1C8F-4951-9AFC-E3D170821A80}");

  // 1, 2: GetErrorMsg, SetErrorMsg (IBaseIntf).

  // The persons of the identity document ("0159"): an array of their registry records, each with the
  // person's "djxh". True only when it holds a person. qydjxh is the company's registration number.
  virtual bool synCxZrrdjxx(const std::string& qydjxh, const std::string& xm, const std::string& zjzlDm,
                            const std::string& zjhm, const std::string& gjhdqszDm, nlohmann::json& result,
                            host::IProgressView* progress, int32_t span) = 0;  // 3
  // The person's contribution registrations ("0158"): the reply's members, "ryjfDjxxList" an array whose
  // records carry their insurance types as the array "ryjfDjxzList".
  virtual bool synRyshbxfjfdjxxCx(const std::string& qydjxh, const std::string& djxh, nlohmann::json& result,
                                  host::IProgressView* progress, int32_t span) = 0;  // 4
  // As synRyshbxfjfdjxxCx; a reply code found within acceptedCodes counts as success too.
  virtual bool synRyshbxfjfdjxxCxEx(const std::string& qydjxh, const std::string& djxh, nlohmann::json& result,
                                    host::IProgressView* progress, int32_t span,
                                    const std::string& acceptedCodes) = 0;  // 5
  // As synCxZrrdjxx, but true for no person too, and for a reply code found within acceptedCodes.
  virtual bool synCxZrrdjxxEx(const std::string& qydjxh, const std::string& xm, const std::string& zjzlDm,
                              const std::string& zjhm, const std::string& gjhdqszDm, nlohmann::json& result,
                              host::IProgressView* progress, int32_t span,
                              const std::string& acceptedCodes) = 0;  // 6
  // The insurance-type scopes granted for the entry under key ("0200"): result is its "xzFwList" less
  // the refused entries, whose reasons the error text lists (CR LF after each, last entry first). The
  // data's members go out in their order.
  virtual bool synJfdjxzfwCx(const std::string& djxh, const nlohmann::ordered_json& data, const std::string& key,
                             nlohmann::json& result, host::IProgressView* progress, int32_t span) = 0;  // 7
  virtual void NewGzrksfxxItem(rtl::ComPtr<IGzrksfxxItem>& item) = 0;     // 8
  virtual void NewGzrksfxxItems(rtl::ComPtr<IGzrksfxxItems>& list) = 0;  // 9
  // The identity check of the listed persons ("0236"): each item's errorCode and errorMessage filled.
  virtual bool synGzrksfxxhc(IGzrksfxxItems* list, host::IProgressView* progress) = 0;  // 10
};

}  // namespace common

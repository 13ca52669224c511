#pragma once
// The data objects of the fee-payment service: one deposit account of the company's deposit-account
// report, the report's header, and the items of the bank-side payment-voucher query. Each field is a
// plain text, empty in a new object; nothing is checked when it is set. The record and the header
// declare a read operation per field, then a write operation per field, both in the alphabetical order of
// the field names without regard to case (the report message writes them in its own order).

#include <cstdint>
#include <string>

#include "common/intf/items_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IDJNsrckzhzhxxVO : IBusinessObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8D4D3AF2-0330-4481-951B-96906F81CA34}");
  using BaseInterface = IBusinessObject;

  virtual std::string Get_bgrq() = 0;
  virtual std::string Get_bz() = 0;
  virtual std::string Get_cktszhbz() = 0;
  virtual std::string Get_ckzhuuid() = 0;
  virtual std::string Get_djkskzhbz() = 0;
  virtual std::string Get_djxh() = 0;
  virtual std::string Get_ffrq() = 0;
  virtual std::string Get_hbszDm() = 0;
  virtual std::string Get_khrq() = 0;
  virtual std::string Get_khyhhh() = 0;
  virtual std::string Get_lcslid() = 0;
  virtual std::string Get_lrrDm() = 0;
  virtual std::string Get_lrrq() = 0;
  virtual std::string Get_qsyhhh() = 0;
  virtual std::string Get_sbbm() = 0;
  virtual std::string Get_sbdjxh() = 0;
  virtual std::string Get_sbfzhbz() = 0;
  virtual std::string Get_sbjbjg() = 0;
  virtual std::string Get_sjgsdq() = 0;
  virtual std::string Get_sxjfzhbz() = 0;
  virtual std::string Get_sxjszhbz() = 0;
  virtual std::string Get_tfzhbz() = 0;
  virtual std::string Get_tszhbz() = 0;
  virtual std::string Get_xgrDm() = 0;
  virtual std::string Get_xgrq() = 0;
  virtual std::string Get_xzqhszDm() = 0;
  virtual std::string Get_yhhbDm() = 0;
  virtual std::string Get_yhkhdjzh() = 0;
  virtual std::string Get_yhyywdDm() = 0;
  virtual std::string Get_yhzh() = 0;
  virtual std::string Get_yhzhxzDm() = 0;
  virtual std::string Get_yxbz() = 0;
  virtual std::string Get_yxqq() = 0;
  virtual std::string Get_yxqz() = 0;
  virtual std::string Get_zhmc() = 0;
  virtual std::string Get_zxrq() = 0;
  virtual void Set_bgrq(const std::string& value) = 0;
  virtual void Set_bz(const std::string& value) = 0;
  virtual void Set_cktszhbz(const std::string& value) = 0;
  virtual void Set_ckzhuuid(const std::string& value) = 0;
  virtual void Set_djkskzhbz(const std::string& value) = 0;
  virtual void Set_djxh(const std::string& value) = 0;
  virtual void Set_ffrq(const std::string& value) = 0;
  virtual void Set_hbszDm(const std::string& value) = 0;
  virtual void Set_khrq(const std::string& value) = 0;
  virtual void Set_khyhhh(const std::string& value) = 0;
  virtual void Set_lcslid(const std::string& value) = 0;
  virtual void Set_lrrDm(const std::string& value) = 0;
  virtual void Set_lrrq(const std::string& value) = 0;
  virtual void Set_qsyhhh(const std::string& value) = 0;
  virtual void Set_sbbm(const std::string& value) = 0;
  virtual void Set_sbdjxh(const std::string& value) = 0;
  virtual void Set_sbfzhbz(const std::string& value) = 0;
  virtual void Set_sbjbjg(const std::string& value) = 0;
  virtual void Set_sjgsdq(const std::string& value) = 0;
  virtual void Set_sxjfzhbz(const std::string& value) = 0;
  virtual void Set_sxjszhbz(const std::string& value) = 0;
  virtual void Set_tfzhbz(const std::string& value) = 0;
  virtual void Set_tszhbz(const std::string& value) = 0;
  virtual void Set_xgrDm(const std::string& value) = 0;
  virtual void Set_xgrq(const std::string& value) = 0;
  virtual void Set_xzqhszDm(const std::string& value) = 0;
  virtual void Set_yhhbDm(const std::string& value) = 0;
  virtual void Set_yhkhdjzh(const std::string& value) = 0;
  virtual void Set_yhyywdDm(const std::string& value) = 0;
  virtual void Set_yhzh(const std::string& value) = 0;
  virtual void Set_yhzhxzDm(const std::string& value) = 0;
  virtual void Set_yxbz(const std::string& value) = 0;
  virtual void Set_yxqq(const std::string& value) = 0;
  virtual void Set_yxqz(const std::string& value) = 0;
  virtual void Set_zhmc(const std::string& value) = 0;
  virtual void Set_zxrq(const std::string& value) = 0;
};

// The header element "shbxfjfrCkzhzhjbxxForm" of the report (a data object, not a window).
struct IShbxfjfrCkzhzhjbxxForm : IBusinessObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5D90EB10-1154-4A2F-81EF-6BC4418CE111}");
  using BaseInterface = IBusinessObject;

  virtual std::string Get_bgrq1() = 0;
  virtual std::string Get_jbr() = 0;
  virtual std::string Get_nsrmc() = 0;
  virtual std::string Get_nsrsbh() = 0;
  virtual std::string Get_slrDm() = 0;
  virtual std::string Get_slrq() = 0;
  virtual std::string Get_slswjgDm() = 0;
  virtual void Set_bgrq1(const std::string& value) = 0;
  virtual void Set_jbr(const std::string& value) = 0;
  virtual void Set_nsrmc(const std::string& value) = 0;
  virtual void Set_nsrsbh(const std::string& value) = 0;
  virtual void Set_slrDm(const std::string& value) = 0;
  virtual void Set_slrq(const std::string& value) = 0;
  virtual void Set_slswjgDm(const std::string& value) = 0;
};

// A payment voucher the bank side knows: its e-tax-slip number and the gateway's pass-through kind.
// A list item (IItem adds no operation to IBusinessObject).
struct IJfpzyxxCxjgItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0910A4E0-4A93-41A4-B108-2A1C87179F2B}");
  using BaseInterface = IItem;

  virtual std::string Get_dzsphm() = 0;
  virtual std::string Get_tzlx_dm() = 0;
  virtual void Set_dzsphm(const std::string& value) = 0;
  virtual void Set_tzlx_dm(const std::string& value) = 0;
};

struct IJfpzyxxCxjgItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6CA3E6E2-6033-4260-83A8-7ECEDF18C72D}");
  using BaseInterface = IItems;
  using IItems::SetItem;

  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IJfpzyxxCxjgItem> GetJfpzyxxCxjgItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IJfpzyxxCxjgItem* item) = 0;
  // The first item whose dzsphm equals the text exactly (letter case counts), else null.
  virtual rtl::ComPtr<IJfpzyxxCxjgItem> FindByDzsphm(const std::string& dzsphm) = 0;
};

}  // namespace common

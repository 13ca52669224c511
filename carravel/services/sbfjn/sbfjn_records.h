/*
 * Implements the record interfaces by storing text as it is given, without checking or converting
 * it. A macro expands to reader, writer and member for one field, so a record class is little more
 * than its list of fields over the shared business-object base. Voucher items are gathered in a
 * typed list that can be searched by slip number; the service creates these objects and hands them
 * out through their interfaces.
 */
#pragma once
// The data objects of the fee-payment service: plain text fields, empty when made.

#include <cstdint>
#include <string>

#include "common/business_object.h"
#include "common/intf/sbfjn_records_intf.h"
#include "common/typed_items.h"

namespace carravel {

// The read and write operation of one text field and the field itself.
#define SBFJN_TEXT_FIELD(name)                                              \
 public:                                                                    \
  std::string Get_##name() override { return name##_; }                     \
  void Set_##name(const std::string& value) override { name##_ = value; }   \
                                                                            \
 private:                                                                   \
  std::string name##_;

// Each field name must match a Get_ and Set_ pair in the interface, since "override" stops the
// build otherwise. The macro ends in a private section, so a public member added after a field
// needs its own "public:". The order here does not fix the call positions; the interface does.
class TDJNsrckzhzhxxVO : public common::BusinessObject<common::IDJNsrckzhzhxxVO> {
  SBFJN_TEXT_FIELD(bgrq)
  SBFJN_TEXT_FIELD(bz)
  SBFJN_TEXT_FIELD(cktszhbz)
  SBFJN_TEXT_FIELD(ckzhuuid)
  SBFJN_TEXT_FIELD(djkskzhbz)
  SBFJN_TEXT_FIELD(djxh)
  SBFJN_TEXT_FIELD(ffrq)
  SBFJN_TEXT_FIELD(hbszDm)
  SBFJN_TEXT_FIELD(khrq)
  SBFJN_TEXT_FIELD(khyhhh)
  SBFJN_TEXT_FIELD(lcslid)
  SBFJN_TEXT_FIELD(lrrDm)
  SBFJN_TEXT_FIELD(lrrq)
  SBFJN_TEXT_FIELD(qsyhhh)
  SBFJN_TEXT_FIELD(sbbm)
  SBFJN_TEXT_FIELD(sbdjxh)
  SBFJN_TEXT_FIELD(sbfzhbz)
  SBFJN_TEXT_FIELD(sbjbjg)
  SBFJN_TEXT_FIELD(sjgsdq)
  SBFJN_TEXT_FIELD(sxjfzhbz)
  SBFJN_TEXT_FIELD(sxjszhbz)
  SBFJN_TEXT_FIELD(tfzhbz)
  SBFJN_TEXT_FIELD(tszhbz)
  SBFJN_TEXT_FIELD(xgrDm)
  SBFJN_TEXT_FIELD(xgrq)
  SBFJN_TEXT_FIELD(xzqhszDm)
  SBFJN_TEXT_FIELD(yhhbDm)
  SBFJN_TEXT_FIELD(yhkhdjzh)
  SBFJN_TEXT_FIELD(yhyywdDm)
  SBFJN_TEXT_FIELD(yhzh)
  SBFJN_TEXT_FIELD(yhzhxzDm)
  SBFJN_TEXT_FIELD(yxbz)
  SBFJN_TEXT_FIELD(yxqq)
  SBFJN_TEXT_FIELD(yxqz)
  SBFJN_TEXT_FIELD(zhmc)
  SBFJN_TEXT_FIELD(zxrq)
};

class TshbxfjfrCkzhzhjbxxForm : public common::BusinessObject<common::IShbxfjfrCkzhzhjbxxForm> {
  SBFJN_TEXT_FIELD(bgrq1)
  SBFJN_TEXT_FIELD(jbr)
  SBFJN_TEXT_FIELD(nsrmc)
  SBFJN_TEXT_FIELD(nsrsbh)
  SBFJN_TEXT_FIELD(slrDm)
  SBFJN_TEXT_FIELD(slrq)
  SBFJN_TEXT_FIELD(slswjgDm)
};

// The two members that ReadVouchers copies from each voucher of the reply.
class TJfpzyxxCxjgItem : public common::BusinessObject<common::IJfpzyxxCxjgItem> {
  SBFJN_TEXT_FIELD(dzsphm)
  SBFJN_TEXT_FIELD(tzlx_dm)
};

#undef SBFJN_TEXT_FIELD

// Typed(index) gives the element under its item interface and may be null, which is why
// FindByDzsphm tests it before reading.
class TJfpzyxxCxjgItems : public common::TypedItems<common::IJfpzyxxCxjgItems, common::IJfpzyxxCxjgItem> {
public:
  rtl::ComPtr<common::IJfpzyxxCxjgItem> GetJfpzyxxCxjgItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IJfpzyxxCxjgItem> FindByDzsphm(const std::string& dzsphm) override;
};

}  // namespace carravel

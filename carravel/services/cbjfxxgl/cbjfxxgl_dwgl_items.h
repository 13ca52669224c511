/*
 * Keeps an employing unit's records in memory as text fields and gives their lists lookup,
 * ordering and counting. The list classes leave the walking to the CbjfxxglItems base and supply
 * small lambdas, which see entries through the common interfaces and not through the item classes
 * further down. A TDwwgljcxxItem carries a nested list, while the other item types are flat.
 * Submission entries start with empty result fields, so SortFailuresFirst and CountFailed have
 * something to work from once results have been set.
 */
#pragma once
// The item and list classes of the insurance-registration service: an employing unit's unassociated records and its
// association and release submissions.

#include <cstdint>
#include <string>

#include "carravel/services/cbjfxxgl/cbjfxxgl_items.h"
#include "common/business_object.h"
#include "common/intf/cbjfxxgl_dwgl_intf.h"

namespace carravel {

// The class names itself as the third template argument, which tells the shared base the concrete
// list type at compile time. A new list class modelled on this one must change that argument as
// well as the two interfaces.
class TDwwgljcxxItems : public CbjfxxglItems<common::IDwwgljcxxItems, common::IDwwgljcxxItem, TDwwgljcxxItems> {
public:
  rtl::ComPtr<common::IDwwgljcxxItem> GetDwwgljcxxItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IDwwgljcxxItem> FindByCbuuid(const std::string& cbuuid) override {
    // The comparison is exact, and an empty argument matches an entry whose cbuuid was never set.
    // The lambda holds cbuuid by reference, so it must be used up within this call and not kept
    // for later.
    return First([&](common::IDwwgljcxxItem& e) { return e.GetCbuuid() == cbuuid; });
  }
};

class TDwwglcbxxItems : public CbjfxxglItems<common::IDwwglcbxxItems, common::IDwwglcbxxItem, TDwwglcbxxItems> {
public:
  rtl::ComPtr<common::IDwwglcbxxItem> GetDwwglcbxxItem(int32_t index) override { return Typed(index); }
};

class TDwgltjItems : public CbjfxxglItems<common::IDwgltjItems, common::IDwgltjItem, TDwgltjItems> {
public:
  rtl::ComPtr<common::IDwgltjItem> GetDwgltjItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IDwgltjItems> Clone() override {
    // The predicate accepts each entry, so no submission is dropped for its content.
    return ClonesWhere([](common::IDwgltjItem&) { return true; });
  }
  void SortFailuresFirst() override {
    // The lambda hands over cljgDm_ alone, so sbyy_ plays no part in the order.
    FailuresFirst([](common::IDwgltjItem& e) { return e.GetCljgDm(); });
  }
  rtl::ComPtr<common::IDwgltjItem> FindByCbuuid(const std::string& cbuuid) override {
    return First([&](common::IDwgltjItem& e) { return e.GetCbuuid() == cbuuid; });
  }
};

class TDwjcgltjItems : public CbjfxxglItems<common::IDwjcgltjItems, common::IDwjcgltjItem, TDwjcgltjItems> {
public:
  rtl::ComPtr<common::IDwjcgltjItem> GetDwjcgltjItem(int32_t index) override { return Typed(index); }
  void SortFailuresFirst() override {
    // The result is read with GetCode here and with GetCljgDm in TDwgltjItems, because the two
    // interfaces name that field differently.
    FailuresFirst([](common::IDwjcgltjItem& e) { return e.GetCode(); });
  }
  rtl::ComPtr<common::IDwjcgltjItem> FindByKeys(const std::string& sbywxtbm, const std::string& dwbh,
                                                const std::string& sbjbjgDm) override {
    // All three keys must be equal. An entry with the same sbywxtbm and dwbh but another sbjbjgDm
    // is passed over, and an empty key matches an empty field instead of acting as a wildcard.
    return First([&](common::IDwjcgltjItem& e) {
      return e.GetSbywxtbm() == sbywxtbm && e.GetDwbh() == dwbh && e.GetSbjbjgDm() == sbjbjgDm;
    });
  }
  int32_t CountFailed() override {
    // Whatever differs from the exact text 00000 counts as failed, an empty code included. With
    // the codes 00000, 00001 and one not yet set, two entries meet the test, so a count taken
    // before results are set includes the pending ones.
    return CountWhere([](common::IDwjcgltjItem& e) { return !IsSuccessCode(e.GetCode()); });
  }
};

class TDwwgljcxxItem : public common::BusinessObject<common::IDwwgljcxxItem> {
public:
  // Creates an empty child list, so a caller can fill GetDwCbxxList() without calling
  // SetDwCbxxList first.
  TDwwgljcxxItem();
  std::string GetCbuuid() override { return cbuuid_; }
  rtl::ComPtr<common::IDwwglcbxxItems> GetDwCbxxList() override { return dwCbxxList_; }
  std::string GetDjxh() override { return djxh_; }
  std::string GetDwbh() override { return dwbh_; }
  std::string GetDwMc() override { return dwMc_; }
  std::string GetLxdh() override { return lxdh_; }
  std::string GetLxdz() override { return lxdz_; }
  std::string GetLxrxm() override { return lxrxm_; }
  std::string GetPplx() override { return pplx_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbywxtbm() override { return sbywxtbm_; }
  std::string GetShxyDm() override { return shxyDm_; }
  std::string GetTsdwlbDm() override { return tsdwlbDm_; }
  std::string GetTsdwlbMc() override { return tsdwlbMc_; }
  std::string GetXzqhDm() override { return xzqhDm_; }
  std::string GetXzqhMc() override { return xzqhMc_; }
  std::string GetYzbm() override { return yzbm_; }
  std::string GetZzjgDm() override { return zzjgDm_; }
  void SetCbuuid(const std::string& value) override { cbuuid_ = value; }
  // Replaces the list made by the constructor and stores the pointer unchecked, so after a null
  // value GetDwCbxxList returns null. The getter hands out this same list and not a copy, so
  // changes made through it show in the item.
  void SetDwCbxxList(common::IDwwglcbxxItems* value) override { dwCbxxList_ = value; }
  void SetDjxh(const std::string& value) override { djxh_ = value; }
  void SetDwbh(const std::string& value) override { dwbh_ = value; }
  void SetDwMc(const std::string& value) override { dwMc_ = value; }
  void SetLxdh(const std::string& value) override { lxdh_ = value; }
  void SetLxdz(const std::string& value) override { lxdz_ = value; }
  void SetLxrxm(const std::string& value) override { lxrxm_ = value; }
  void SetPplx(const std::string& value) override { pplx_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbywxtbm(const std::string& value) override { sbywxtbm_ = value; }
  void SetShxyDm(const std::string& value) override { shxyDm_ = value; }
  void SetTsdwlbDm(const std::string& value) override { tsdwlbDm_ = value; }
  void SetTsdwlbMc(const std::string& value) override { tsdwlbMc_ = value; }
  void SetXzqhDm(const std::string& value) override { xzqhDm_ = value; }
  void SetXzqhMc(const std::string& value) override { xzqhMc_ = value; }
  void SetYzbm(const std::string& value) override { yzbm_ = value; }
  void SetZzjgDm(const std::string& value) override { zzjgDm_ = value; }

private:
  rtl::ComPtr<common::IDwwglcbxxItems> dwCbxxList_;
  std::string cbuuid_, djxh_, dwbh_, dwMc_, lxdh_, lxdz_, lxrxm_, pplx_, sbjbjgDm_, sbywxtbm_, shxyDm_, tsdwlbDm_,
      tsdwlbMc_, xzqhDm_, xzqhMc_, yzbm_, zzjgDm_;
};

// Entry type for the nested list of TDwwgljcxxItem. It has its own sbjbjgDm_ beside the parent's
// field of the same name, and nothing here keeps the two in step.
class TDwwglcbxxItem : public common::BusinessObject<common::IDwwglcbxxItem> {
public:
  std::string GetDwcbjfztDm() override { return dwcbjfztDm_; }
  std::string GetDwcbrq() override { return dwcbrq_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbjbjgMc() override { return sbjbjgMc_; }
  std::string GetTcqbm() override { return tcqbm_; }
  std::string GetTcqMc() override { return tcqMc_; }
  std::string GetXzlxDm() override { return xzlxDm_; }
  std::string GetXzlxMc() override { return xzlxMc_; }
  void SetDwcbjfztDm(const std::string& value) override { dwcbjfztDm_ = value; }
  void SetDwcbrq(const std::string& value) override { dwcbrq_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbjbjgMc(const std::string& value) override { sbjbjgMc_ = value; }
  void SetTcqbm(const std::string& value) override { tcqbm_ = value; }
  void SetTcqMc(const std::string& value) override { tcqMc_ = value; }
  void SetXzlxDm(const std::string& value) override { xzlxDm_ = value; }
  void SetXzlxMc(const std::string& value) override { xzlxMc_ = value; }

private:
  std::string dwcbjfztDm_, dwcbrq_, sbjbjgDm_, sbjbjgMc_, tcqbm_, tcqMc_, xzlxDm_, xzlxMc_;
};

class TDwgltjItem : public common::BusinessObject<common::IDwgltjItem> {
public:
  std::string GetCbuuid() override { return cbuuid_; }
  std::string GetCljgDm() override { return cljgDm_; }
  std::string GetSbyy() override { return sbyy_; }
  std::string GetZgswjgDm() override { return zgswjgDm_; }
  std::string GetZgswksDm() override { return zgswksDm_; }
  void SetCbuuid(const std::string& value) override { cbuuid_ = value; }
  void SetCljgDm(const std::string& value) override { cljgDm_ = value; }
  void SetSbyy(const std::string& value) override { sbyy_ = value; }
  void SetZgswjgDm(const std::string& value) override { zgswjgDm_ = value; }
  void SetZgswksDm(const std::string& value) override { zgswksDm_ = value; }
  // The copy receives cbuuid_, zgswjgDm_ and zgswksDm_ alone; a field added to this class reaches
  // copies only if this method is extended too.
  rtl::ComPtr<common::IDwgltjItem> Clone() override;

private:
  std::string cbuuid_, cljgDm_, sbyy_, zgswjgDm_, zgswksDm_;
};

// FindByKeys matches on sbywxtbm_, dwbh_ and sbjbjgDm_, while ordering and counting read code_;
// message_ is merely stored. There is no Clone for this type.
class TDwjcgltjItem : public common::BusinessObject<common::IDwjcgltjItem> {
public:
  std::string GetDwbh() override { return dwbh_; }
  std::string GetCode() override { return code_; }
  std::string GetMessage() override { return message_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbywxtbm() override { return sbywxtbm_; }
  void SetDwbh(const std::string& value) override { dwbh_ = value; }
  void SetCode(const std::string& value) override { code_ = value; }
  void SetMessage(const std::string& value) override { message_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbywxtbm(const std::string& value) override { sbywxtbm_ = value; }

private:
  std::string dwbh_, code_, message_, sbjbjgDm_, sbywxtbm_;
};

}  // namespace carravel

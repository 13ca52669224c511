/*
 * Keeps three kinds of flat construction project records, each with a list class that finds
 * entries by exact match on several text keys. The walking is left to the CbjfxxglItems base; the
 * list classes supply lambdas that read entries through the common interfaces. An unassociated
 * record has no result, while both submission types carry cljgDm_ and sbyy_, which stay empty
 * until set. Failure ordering reads cljgDm_, so it is meaningful after results have been written
 * into the entries.
 */
#pragma once
// The item and list classes of the insurance-registration service: a construction project's unassociated records and
// its association and release submissions.

#include <cstdint>
#include <string>

#include "carravel/services/cbjfxxgl/cbjfxxgl_items.h"
#include "common/business_object.h"
#include "common/intf/cbjfxxgl_gcxmgl_intf.h"

namespace carravel {

// The entries carry no result code, so this list has no failure ordering or count. It offers no
// Clone for the list as a whole, although a single entry can be cloned.
class TGcxmwgljcxxItems : public CbjfxxglItems<common::IGcxmwgljcxxItems, common::IGcxmwgljcxxItem, TGcxmwgljcxxItems> {
public:
  rtl::ComPtr<common::IGcxmwgljcxxItem> GetGcxmwgljcxxItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IGcxmwgljcxxItem> FindByKeys(const std::string& dwbh, const std::string& sbjbjgDm,
                                                   const std::string& gcxmid) override {
    // Three keys are compared, and sbywxtbm is not among them although the entries have that
    // field. Records that differ in sbywxtbm alone therefore all pass and cannot be told apart
    // here. Mind the argument order as well: dwbh comes first here but second in the submission
    // lists, and since all arguments are strings, a mix-up compiles and simply finds nothing or
    // the wrong entry.
    return First([&](common::IGcxmwgljcxxItem& e) {
      return e.GetDwbh() == dwbh && e.GetSbjbjgDm() == sbjbjgDm && e.GetGcxmid() == gcxmid;
    });
  }
};

class TGcxmgltjItems : public CbjfxxglItems<common::IGcxmgltjItems, common::IGcxmgltjItem, TGcxmgltjItems> {
public:
  rtl::ComPtr<common::IGcxmgltjItem> GetGcxmgltjItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IGcxmgltjItems> Clone() override {
    return ClonesWhere([](common::IGcxmgltjItem&) { return true; });
  }
  void SortFailuresFirst() override {
    // Only the result code is handed over; sbyy_ and the keys do not influence the order through
    // this lambda.
    FailuresFirst([](common::IGcxmgltjItem& e) { return e.GetCljgDm(); });
  }
  rtl::ComPtr<common::IGcxmgltjItem> FindByKeys(const std::string& sbywxtbm, const std::string& dwbh,
                                                const std::string& sbjbjgDm, const std::string& gcxmId) override {
    // The four keys must all be equal, and an empty argument matches an empty field instead of
    // standing for any value. For example, two submissions for the same unit and project but with
    // different sbjbjgDm stay distinct.
    return First([&](common::IGcxmgltjItem& e) {
      return e.GetSbywxtbm() == sbywxtbm && e.GetDwbh() == dwbh && e.GetSbjbjgDm() == sbjbjgDm &&
             e.GetGcxmId() == gcxmId;
    });
  }
};

// Close to TGcxmgltjItems, but its interface spells the project key GetGcxmid instead of
// GetGcxmId, so lambdas cannot be moved between the two unchanged. It adds CountFailed and has no
// Clone.
class TGcxmjcgltjItems : public CbjfxxglItems<common::IGcxmjcgltjItems, common::IGcxmjcgltjItem, TGcxmjcgltjItems> {
public:
  rtl::ComPtr<common::IGcxmjcgltjItem> GetGcxmjcgltjItem(int32_t index) override { return Typed(index); }
  void SortFailuresFirst() override {
    FailuresFirst([](common::IGcxmjcgltjItem& e) { return e.GetCljgDm(); });
  }
  rtl::ComPtr<common::IGcxmjcgltjItem> FindByKeys(const std::string& sbywxtbm, const std::string& dwbh,
                                                  const std::string& sbjbjgDm, const std::string& gcxmid) override {
    return First([&](common::IGcxmjcgltjItem& e) {
      return e.GetSbywxtbm() == sbywxtbm && e.GetDwbh() == dwbh && e.GetSbjbjgDm() == sbjbjgDm &&
             e.GetGcxmid() == gcxmid;
    });
  }
  int32_t CountFailed() override {
    // The code must be exactly 00000 to count as a success. With the codes 00000, 0 and empty, two
    // entries meet the failure test, so entries still waiting for a result are included.
    return CountWhere([](common::IGcxmjcgltjItem& e) { return !IsSuccessCode(e.GetCljgDm()); });
  }
};

// A flat record whose setters store text unchecked, so values such as htje_ and jfbl_ come back
// exactly as they were given.
class TGcxmwgljcxxItem : public common::BusinessObject<common::IGcxmwgljcxxItem> {
public:
  std::string GetDjxh() override { return djxh_; }
  std::string GetDwbh() override { return dwbh_; }
  std::string GetDwmc() override { return dwmc_; }
  std::string GetGcxmid() override { return gcxmid_; }
  std::string GetGcxmmc() override { return gcxmmc_; }
  std::string GetHtje() override { return htje_; }
  std::string GetJfbl() override { return jfbl_; }
  std::string GetJsjfje() override { return jsjfje_; }
  std::string GetLxdh() override { return lxdh_; }
  std::string GetLxdz() override { return lxdz_; }
  std::string GetLxrxm() override { return lxrxm_; }
  std::string GetPplx() override { return pplx_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbywxtbm() override { return sbywxtbm_; }
  std::string GetShxydm() override { return shxydm_; }
  std::string GetXmdz() override { return xmdz_; }
  std::string GetXmhtbh() override { return xmhtbh_; }
  std::string GetXmjsrq() override { return xmjsrq_; }
  std::string GetXmksrq() override { return xmksrq_; }
  std::string GetXmszdxzqhDm() override { return xmszdxzqhDm_; }
  std::string GetXmszdxzqhMc() override { return xmszdxzqhMc_; }
  std::string GetZzjgdm() override { return zzjgdm_; }
  void SetDjxh(const std::string& value) override { djxh_ = value; }
  void SetDwbh(const std::string& value) override { dwbh_ = value; }
  void SetDwmc(const std::string& value) override { dwmc_ = value; }
  void SetGcxmid(const std::string& value) override { gcxmid_ = value; }
  void SetGcxmmc(const std::string& value) override { gcxmmc_ = value; }
  void SetHtje(const std::string& value) override { htje_ = value; }
  void SetJfbl(const std::string& value) override { jfbl_ = value; }
  void SetJsjfje(const std::string& value) override { jsjfje_ = value; }
  void SetLxdh(const std::string& value) override { lxdh_ = value; }
  void SetLxdz(const std::string& value) override { lxdz_ = value; }
  void SetLxrxm(const std::string& value) override { lxrxm_ = value; }
  void SetPplx(const std::string& value) override { pplx_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbywxtbm(const std::string& value) override { sbywxtbm_ = value; }
  void SetShxydm(const std::string& value) override { shxydm_ = value; }
  void SetXmdz(const std::string& value) override { xmdz_ = value; }
  void SetXmhtbh(const std::string& value) override { xmhtbh_ = value; }
  void SetXmjsrq(const std::string& value) override { xmjsrq_ = value; }
  void SetXmksrq(const std::string& value) override { xmksrq_ = value; }
  void SetXmszdxzqhDm(const std::string& value) override { xmszdxzqhDm_ = value; }
  void SetXmszdxzqhMc(const std::string& value) override { xmszdxzqhMc_ = value; }
  void SetZzjgdm(const std::string& value) override { zzjgdm_ = value; }
  // Copies all the fields, unlike TGcxmgltjItem::Clone, which drops the result. The copy is
  // independent, so a setter called on one does not affect the other.
  rtl::ComPtr<common::IGcxmwgljcxxItem> Clone() override;

private:
  std::string djxh_, dwbh_, dwmc_, gcxmid_, gcxmmc_, htje_, jfbl_, jsjfje_, lxdh_, lxdz_, lxrxm_, pplx_, sbjbjgDm_,
      sbywxtbm_, shxydm_, xmdz_, xmhtbh_, xmjsrq_, xmksrq_, xmszdxzqhDm_, xmszdxzqhMc_, zzjgdm_;
};

// Holds the four lookup keys, the office codes zgswjgDm_ and zgswksDm_, and the result in cljgDm_
// and sbyy_ in one entry. An empty cljgDm_ can mean that no result has been set yet, so it should
// not be read as success.
class TGcxmgltjItem : public common::BusinessObject<common::IGcxmgltjItem> {
public:
  std::string GetDwbh() override { return dwbh_; }
  std::string GetCljgDm() override { return cljgDm_; }
  std::string GetSbyy() override { return sbyy_; }
  std::string GetGcxmId() override { return gcxmId_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbywxtbm() override { return sbywxtbm_; }
  std::string GetZgswjgDm() override { return zgswjgDm_; }
  std::string GetZgswksDm() override { return zgswksDm_; }
  void SetDwbh(const std::string& value) override { dwbh_ = value; }
  void SetCljgDm(const std::string& value) override { cljgDm_ = value; }
  void SetSbyy(const std::string& value) override { sbyy_ = value; }
  void SetGcxmId(const std::string& value) override { gcxmId_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbywxtbm(const std::string& value) override { sbywxtbm_ = value; }
  void SetZgswjgDm(const std::string& value) override { zgswjgDm_ = value; }
  void SetZgswksDm(const std::string& value) override { zgswksDm_ = value; }
  // Leaves out cljgDm_ and sbyy_: a submission that ended with code 00001 gives a copy with no
  // code, ready for a result of its own. A new field has to be added to this method by hand if
  // copies should carry it.
  rtl::ComPtr<common::IGcxmgltjItem> Clone() override;

private:
  std::string dwbh_, cljgDm_, sbyy_, gcxmId_, sbjbjgDm_, sbywxtbm_, zgswjgDm_, zgswksDm_;
};

// Carries the same four lookup keys and result fields as TGcxmgltjItem, but no zgswjgDm_ or
// zgswksDm_ and no Clone.
class TGcxmjcgltjItem : public common::BusinessObject<common::IGcxmjcgltjItem> {
public:
  std::string GetDwbh() override { return dwbh_; }
  std::string GetCljgDm() override { return cljgDm_; }
  std::string GetSbyy() override { return sbyy_; }
  std::string GetGcxmid() override { return gcxmid_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbywxtbm() override { return sbywxtbm_; }
  void SetDwbh(const std::string& value) override { dwbh_ = value; }
  // The code is stored without trimming, and IsSuccessCode compares it exactly, so 00000 with a
  // leading blank would be counted as failed.
  void SetCljgDm(const std::string& value) override { cljgDm_ = value; }
  void SetSbyy(const std::string& value) override { sbyy_ = value; }
  void SetGcxmid(const std::string& value) override { gcxmid_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbywxtbm(const std::string& value) override { sbywxtbm_ = value; }

private:
  std::string dwbh_, cljgDm_, sbyy_, gcxmid_, sbjbjgDm_, sbywxtbm_;
};

}  // namespace carravel

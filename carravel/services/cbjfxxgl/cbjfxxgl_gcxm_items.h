/*
 * Keeps a construction project's registrations as a four-level tree: a TGcxmdjxxItem holds a list
 * of insured projects, each project a list of insurance types, and each type a list of amount
 * records. The item and the list class at each level both offer Clone, so a copy can be taken from
 * any point downwards. The list classes pass predicates to the CbjfxxglItems base, which does the
 * walking. Lookups exist on the two upper levels; the lower two are reached by index through their
 * parent. All values other than the child lists are held as text.
 */
#pragma once
// The item and list classes of the insurance-registration service: a construction project's registrations: tax offices,
// insured projects, insurance types and amount records.

#include <cstdint>
#include <string>

#include "carravel/services/cbjfxxgl/cbjfxxgl_items.h"
#include "common/business_object.h"
#include "common/intf/cbjfxxgl_gcxm_intf.h"

namespace carravel {

class TGcxmdjxxItems : public CbjfxxglItems<common::IGcxmdjxxItems, common::IGcxmdjxxItem, TGcxmdjxxItems> {
public:
  rtl::ComPtr<common::IGcxmdjxxItem> GetGcxmdjxxItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IGcxmdjxxItems> Clone() override {
    // The predicate is true for each entry, so the copy is not filtered by content;
    // SelectByProject in TGcxmcbxxItems makes the same call with a narrower test.
    return ClonesWhere([](common::IGcxmdjxxItem&) { return true; });
  }
  rtl::ComPtr<common::IGcxmdjxxItem> FindByTaxOfficeAndSection(const std::string& zgswjgDm,
                                                               const std::string& zgswksDm) override {
    // Both codes must be equal, so an empty zgswksDm finds an entry without a section and not one
    // with any section. Both finders of this class go through Last, while
    // TGcxmcbxxItems::FindByKeys goes through First; exchanging them matters once two entries
    // share the same keys.
    return Last([&](common::IGcxmdjxxItem& e) { return e.GetZgswjgDm() == zgswjgDm && e.GetZgswksDm() == zgswksDm; });
  }
  rtl::ComPtr<common::IGcxmdjxxItem> FindByTaxOffice(const std::string& zgswjgDm) override {
    // The section is ignored: entries for the same office with sections 01 and 02 both pass this
    // test. Use the two-key finder where the section matters.
    return Last([&](common::IGcxmdjxxItem& e) { return e.GetZgswjgDm() == zgswjgDm; });
  }
};

class TGcxmcbxxItems : public CbjfxxglItems<common::IGcxmcbxxItems, common::IGcxmcbxxItem, TGcxmcbxxItems> {
public:
  rtl::ComPtr<common::IGcxmcbxxItem> GetGcxmcbxxItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IGcxmcbxxItems> Clone() override {
    return ClonesWhere([](common::IGcxmcbxxItem&) { return true; });
  }
  // A part that is given must occur in its field, and an empty part sets no condition. With idPart
  // 12 and an empty namePart, a project with id A123 is taken whatever its name. If both parts are
  // empty, MatchesParts returns false and nothing is selected, so a caller that wants the full
  // list has to use Clone.
  rtl::ComPtr<common::IGcxmcbxxItems> SelectByProject(const std::string& idPart, const std::string& namePart) override {
    return ClonesWhere(
        [&](common::IGcxmcbxxItem& e) { return MatchesParts(e.GetGcxmId(), idPart, e.GetGcxmMc(), namePart); });
  }
  rtl::ComPtr<common::IGcxmcbxxItem> FindByKeys(const std::string& sbywxtbm, const std::string& sbjbjgDm,
                                                const std::string& dwbh, const std::string& gcxmId) override {
    // The id is compared in full here, unlike in SelectByProject, so A12 does not find A123. The
    // comparisons stop at the first key that differs, and the lambda borrows all four arguments by
    // reference for the length of this call.
    return First([&](common::IGcxmcbxxItem& e) {
      return e.GetSbywxtbm() == sbywxtbm && e.GetSbjbjgDm() == sbjbjgDm && e.GetDwbh() == dwbh &&
             e.GetGcxmId() == gcxmId;
    });
  }
  int32_t CountValid() override {
    // An empty flag does not count as valid: of three projects flagged Y, N and empty, one meets
    // the test.
    return CountWhere([](common::IGcxmcbxxItem& e) { return IsValidFlag(e.GetYxbz()); });
  }
};

class TGcxmcbxzItems : public CbjfxxglItems<common::IGcxmcbxzItems, common::IGcxmcbxzItem, TGcxmcbxzItems> {
public:
  rtl::ComPtr<common::IGcxmcbxzItem> GetGcxmcbxzItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IGcxmcbxzItems> Clone() override {
    return ClonesWhere([](common::IGcxmcbxzItem&) { return true; });
  }
};

class TGcxmcbxzjeItems : public CbjfxxglItems<common::IGcxmcbxzjeItems, common::IGcxmcbxzjeItem, TGcxmcbxzjeItems> {
public:
  rtl::ComPtr<common::IGcxmcbxzjeItem> GetGcxmcbxzjeItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IGcxmcbxzjeItems> Clone() override {
    return ClonesWhere([](common::IGcxmcbxzjeItem&) { return true; });
  }
};

class TGcxmdjxxItem : public common::BusinessObject<common::IGcxmdjxxItem> {
public:
  // Creates an empty project list, so the item can be filled through GetGcxmCbxxList() straight
  // away.
  TGcxmdjxxItem();
  std::string GetJfrztDm() override { return jfrztDm_; }
  std::string GetZgswjgDm() override { return zgswjgDm_; }
  std::string GetZgswjgMc() override { return zgswjgMc_; }
  std::string GetZgswksDm() override { return zgswksDm_; }
  std::string GetZgswksMc() override { return zgswksMc_; }
  rtl::ComPtr<common::IGcxmcbxxItems> GetGcxmCbxxList() override { return gcxmCbxxList_; }
  void SetJfrztDm(const std::string& value) override { jfrztDm_ = value; }
  void SetZgswjgDm(const std::string& value) override { zgswjgDm_ = value; }
  void SetZgswjgMc(const std::string& value) override { zgswjgMc_ = value; }
  void SetZgswksDm(const std::string& value) override { zgswksDm_ = value; }
  void SetZgswksMc(const std::string& value) override { zgswksMc_ = value; }
  // Stores the pointer as given, so the caller and the item then work on one list. Null is
  // accepted, which is why Clone tests the list before going a level down.
  void SetGcxmCbxxList(common::IGcxmcbxxItems* value) override { gcxmCbxxList_ = value; }
  rtl::ComPtr<common::IGcxmdjxxItem> Clone() override;

private:
  rtl::ComPtr<common::IGcxmcbxxItems> gcxmCbxxList_;
  std::string jfrztDm_, zgswjgDm_, zgswjgMc_, zgswksDm_, zgswksMc_;
};

// The lookups of TGcxmcbxxItems rest on these fields: sbywxtbm_, sbjbjgDm_, dwbh_ and gcxmId_ for
// FindByKeys, gcxmId_ and gcxmMc_ for SelectByProject, and yxbz_ for CountValid. No index is kept
// in the list class, so a changed key takes effect at the next lookup.
class TGcxmcbxxItem : public common::BusinessObject<common::IGcxmcbxxItem> {
public:
  TGcxmcbxxItem();
  rtl::ComPtr<common::IGcxmcbxzItems> GetGcxmCbxzList() override { return gcxmCbxzList_; }
  std::string GetDwbh() override { return dwbh_; }
  std::string GetGcxmId() override { return gcxmId_; }
  std::string GetGcxmMc() override { return gcxmMc_; }
  std::string GetHtje() override { return htje_; }
  std::string GetLxdh() override { return lxdh_; }
  std::string GetLxdz() override { return lxdz_; }
  std::string GetLxrxm() override { return lxrxm_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbjbjgMc() override { return sbjbjgMc_; }
  std::string GetSbywxtbm() override { return sbywxtbm_; }
  std::string GetXmfzrdh() override { return xmfzrdh_; }
  std::string GetXmfzrMc() override { return xmfzrMc_; }
  std::string GetXmhtbh() override { return xmhtbh_; }
  std::string GetXmszdxzq() override { return xmszdxzq_; }
  std::string GetYxbz() override { return yxbz_; }
  std::string GetYzbm() override { return yzbm_; }
  void SetGcxmCbxzList(common::IGcxmcbxzItems* value) override { gcxmCbxzList_ = value; }
  void SetDwbh(const std::string& value) override { dwbh_ = value; }
  void SetGcxmId(const std::string& value) override { gcxmId_ = value; }
  void SetGcxmMc(const std::string& value) override { gcxmMc_ = value; }
  // The value is kept as text without a numeric check, so 100.50 comes back with its trailing
  // zero, and an empty or malformed value is stored too.
  void SetHtje(const std::string& value) override { htje_ = value; }
  void SetLxdh(const std::string& value) override { lxdh_ = value; }
  void SetLxdz(const std::string& value) override { lxdz_ = value; }
  void SetLxrxm(const std::string& value) override { lxrxm_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbjbjgMc(const std::string& value) override { sbjbjgMc_ = value; }
  void SetSbywxtbm(const std::string& value) override { sbywxtbm_ = value; }
  void SetXmfzrdh(const std::string& value) override { xmfzrdh_ = value; }
  void SetXmfzrMc(const std::string& value) override { xmfzrMc_ = value; }
  void SetXmhtbh(const std::string& value) override { xmhtbh_ = value; }
  void SetXmszdxzq(const std::string& value) override { xmszdxzq_ = value; }
  void SetYxbz(const std::string& value) override { yxbz_ = value; }
  void SetYzbm(const std::string& value) override { yzbm_ = value; }
  rtl::ComPtr<common::IGcxmcbxxItem> Clone() override;

private:
  rtl::ComPtr<common::IGcxmcbxzItems> gcxmCbxzList_;
  // Clone names each of these fields by hand. A field added here but forgotten there still
  // compiles, and copies then have it empty.
  std::string dwbh_, gcxmId_, gcxmMc_, htje_, lxdh_, lxdz_, lxrxm_, sbjbjgDm_, sbjbjgMc_, sbywxtbm_, xmfzrdh_, xmfzrMc_,
      xmhtbh_, xmszdxzq_, yxbz_, yzbm_;
};

class TGcxmcbxzItem : public common::BusinessObject<common::IGcxmcbxzItem> {
public:
  TGcxmcbxzItem();
  std::string GetJfbl() override { return jfbl_; }
  std::string GetXmjsrq() override { return xmjsrq_; }
  std::string GetXmksrq() override { return xmksrq_; }
  rtl::ComPtr<common::IGcxmcbxzjeItems> GetGcxmCbxzJeList() override { return gcxmCbxzJeList_; }
  std::string GetXzlxDm() override { return xzlxDm_; }
  std::string GetZspmDm() override { return zspmDm_; }
  std::string GetZsxmDm() override { return zsxmDm_; }
  std::string GetZszmDm() override { return zszmDm_; }
  void SetJfbl(const std::string& value) override { jfbl_ = value; }
  void SetXmjsrq(const std::string& value) override { xmjsrq_ = value; }
  void SetXmksrq(const std::string& value) override { xmksrq_ = value; }
  // One list set on two items is shared by both, and a change made through either shows in the
  // other. Cloning an item ends the sharing for the copy, which gets a list of its own.
  void SetGcxmCbxzJeList(common::IGcxmcbxzjeItems* value) override { gcxmCbxzJeList_ = value; }
  void SetXzlxDm(const std::string& value) override { xzlxDm_ = value; }
  void SetZspmDm(const std::string& value) override { zspmDm_ = value; }
  void SetZsxmDm(const std::string& value) override { zsxmDm_ = value; }
  void SetZszmDm(const std::string& value) override { zszmDm_ = value; }
  // Copies the text fields and asks the amount list for its own Clone, so setting a field on the
  // copy leaves this item as it was.
  rtl::ComPtr<common::IGcxmcbxzItem> Clone() override;

private:
  rtl::ComPtr<common::IGcxmcbxzjeItems> gcxmCbxzJeList_;
  std::string jfbl_, xmjsrq_, xmksrq_, xzlxDm_, zspmDm_, zsxmDm_, zszmDm_;
};

// The lowest level of the tree. Having no child list, it needs no constructor of its own, and its
// Clone is a plain copy of the five text fields.
class TGcxmcbxzjeItem : public common::BusinessObject<common::IGcxmcbxzjeItem> {
public:
  std::string GetDjlx() override { return djlx_; }
  std::string GetGczzj() override { return gczzj_; }
  std::string GetSbrq() override { return sbrq_; }
  std::string GetZjje() override { return zjje_; }
  std::string GetZjjeId() override { return zjjeId_; }
  void SetDjlx(const std::string& value) override { djlx_ = value; }
  void SetGczzj(const std::string& value) override { gczzj_ = value; }
  void SetSbrq(const std::string& value) override { sbrq_ = value; }
  void SetZjje(const std::string& value) override { zjje_ = value; }
  void SetZjjeId(const std::string& value) override { zjjeId_ = value; }
  rtl::ComPtr<common::IGcxmcbxzjeItem> Clone() override;

private:
  std::string djlx_, gczzj_, sbrq_, zjje_, zjjeId_;
};

}  // namespace carravel

/*
 * Holds a three-level tree: a TDwdjxxItem owns a list of TDwcbxxItem entries, and each of those
 * owns a list of TDwcbxzItem entries. The list classes add typed access and lookups by passing
 * small tests to helpers inherited from CbjfxxglItems, while the item classes store plain texts
 * behind getters and setters. Lists and items refer to one another through the common interfaces,
 * so the lists can be defined before the items. Nested list getters hand out the held list itself;
 * Clone is the way to get a separate one.
 */
#pragma once
// The item and list classes of the insurance-registration service: an employing unit's registrations with the tax
// authority, their insurance registrations and insurance types.

#include <cstdint>
#include <string>

#include "carravel/services/cbjfxxgl/cbjfxxgl_items.h"
#include "common/business_object.h"
#include "common/intf/cbjfxxgl_dw_intf.h"

namespace carravel {

// The class passes itself as the last template argument, so the shared base knows the concrete
// list type. Unlike the two lists below, it declares no Clone, and no item in this header holds
// such a list.
class TDwdjxxItems : public CbjfxxglItems<common::IDwdjxxItems, common::IDwdjxxItem, TDwdjxxItems> {
public:
  rtl::ComPtr<common::IDwdjxxItem> GetDwdjxxItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IDwdjxxItem> FindByTaxOfficeAndSection(const std::string& zgswjgDm,
                                                             const std::string& zgswksDm) override {
    // Both codes must be equal, compared exactly and with letter case. The test captures the
    // arguments by reference, so it is valid only during this call.
    return First([&](common::IDwdjxxItem& e) { return e.GetZgswjgDm() == zgswjgDm && e.GetZgswksDm() == zgswksDm; });
  }
  rtl::ComPtr<common::IDwdjxxItem> FindByTaxOffice(const std::string& zgswjgDm) override {
    // Ignores the section. With entries A/1 and A/2, a search for A fits both, while the two-key
    // search for A and 2 fits only the second.
    return First([&](common::IDwdjxxItem& e) { return e.GetZgswjgDm() == zgswjgDm; });
  }
};

class TDwcbxxItems : public CbjfxxglItems<common::IDwcbxxItems, common::IDwcbxxItem, TDwcbxxItems> {
public:
  rtl::ComPtr<common::IDwcbxxItem> GetDwcbxxItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IDwcbxxItems> Clone() override {
    // A test that accepts every entry turns the filtered copy into a full one. TDwcbxxItem entries
    // bring their own nested lists along through their Clone.
    return ClonesWhere([](common::IDwcbxxItem&) { return true; });
  }
  rtl::ComPtr<common::IDwcbxxItems> SelectByDwsbbm(const std::string& dwsbbm) override {
    // Uses the same helper as Clone, with the test narrowed to one number. An empty argument fits
    // entries whose number is still unset.
    return ClonesWhere([&](common::IDwcbxxItem& e) { return e.GetDwsbbm() == dwsbbm; });
  }
  void DeleteByDwsbbmAndAgency(const std::string& dwsbbm, const std::string& sbjbjgDm) override {
    // Both values must fit: deleting number 100 at agency A leaves number 100 at agency B in
    // place.
    DeleteWhere([&](common::IDwcbxxItem& e) { return e.GetDwsbbm() == dwsbbm && e.GetSbjbjgDm() == sbjbjgDm; });
  }
  // Looks for the text inside the number, so 002 fits 10023, where SelectByDwsbbm would need the
  // whole 10023.
  rtl::ComPtr<common::IDwcbxxItems> SelectByDwsbbmPart(const std::string& text) override {
    return ClonesWhere([&](common::IDwcbxxItem& e) { return Contains(e.GetDwsbbm(), text); });
  }
  // The agency comes first here, but second in DeleteByDwsbbmAndAgency. Both parameters are
  // strings, so swapped arguments would compile and simply look for the wrong pair.
  rtl::ComPtr<common::IDwcbxxItem> FindByAgencyAndDwsbbm(const std::string& sbjbjgDm,
                                                         const std::string& dwsbbm) override {
    return First([&](common::IDwcbxxItem& e) { return e.GetSbjbjgDm() == sbjbjgDm && e.GetDwsbbm() == dwsbbm; });
  }
  int32_t CountValid() override {
    // IsValidFlag alone decides which flag texts count. The number is worked out on each call and
    // not stored here, so a later SetYxbz shows in the next count.
    return CountWhere([](common::IDwcbxxItem& e) { return IsValidFlag(e.GetYxbz()); });
  }
};

// The innermost list. Its Clone is what TDwcbxxItem::Clone calls to copy the nested entries.
class TDwcbxzItems : public CbjfxxglItems<common::IDwcbxzItems, common::IDwcbxzItem, TDwcbxzItems> {
public:
  rtl::ComPtr<common::IDwcbxzItem> GetDwcbxzItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<common::IDwcbxzItems> Clone() override {
    return ClonesWhere([](common::IDwcbxzItem&) { return true; });
  }
  rtl::ComPtr<common::IDwcbxzItem> FindByCbxzId(const std::string& cbxzId) override {
    // Nothing in this class keeps ids unique; if two entries carry the same id, both pass this
    // test.
    return First([&](common::IDwcbxzItem& e) { return e.GetCbxzId() == cbxzId; });
  }
};

// The top level of the tree. Its texts start empty and its list starts as an empty TDwcbxxItems,
// so a new item can be filled at once.
class TDwdjxxItem : public common::BusinessObject<common::IDwdjxxItem> {
public:
  TDwdjxxItem();
  std::string GetJfrztDm() override { return jfrztDm_; }
  std::string GetZgswjgDm() override { return zgswjgDm_; }
  std::string GetZgswjgMc() override { return zgswjgMc_; }
  std::string GetZgswksDm() override { return zgswksDm_; }
  std::string GetZgswksMc() override { return zgswksMc_; }
  // Returns the item's own list, not a copy: entries added or removed through it change this item.
  rtl::ComPtr<common::IDwcbxxItems> GetDwCbxxList() override { return dwCbxxList_; }
  std::string GetDwlxDm() override { return dwlxDm_; }
  void SetJfrztDm(const std::string& value) override { jfrztDm_ = value; }
  void SetZgswjgDm(const std::string& value) override { zgswjgDm_ = value; }
  void SetZgswjgMc(const std::string& value) override { zgswjgMc_ = value; }
  void SetZgswksDm(const std::string& value) override { zgswksDm_ = value; }
  void SetZgswksMc(const std::string& value) override { zgswksMc_ = value; }
  // Keeps the very list it is given, so one list set on two items is shared by both. After a null,
  // GetDwCbxxList returns null, and callers must check for it.
  void SetDwCbxxList(common::IDwcbxxItems* value) override { dwCbxxList_ = value; }
  void SetDwlxDm(const std::string& value) override { dwlxDm_ = value; }
  rtl::ComPtr<common::IDwdjxxItem> Clone() override;

private:
  rtl::ComPtr<common::IDwcbxxItems> dwCbxxList_;
  // Code and name fields such as zgswjgDm_ and zgswjgMc_ are independent: setting one does not
  // update the other.
  std::string jfrztDm_, zgswjgDm_, zgswjgMc_, zgswksDm_, zgswksMc_, dwlxDm_;
};

// The middle level, with a nested list handled as in TDwdjxxItem. The list lookups read three of
// its texts: Dwsbbm, SbjbjgDm and Yxbz.
class TDwcbxxItem : public common::BusinessObject<common::IDwcbxxItem> {
public:
  TDwcbxxItem();
  rtl::ComPtr<common::IDwcbxzItems> GetDwCbxzlist() override { return dwCbxzlist_; }
  std::string GetDjzclxDm() override { return djzclxDm_; }
  std::string GetDjzclxMc() override { return djzclxMc_; }
  std::string GetDwcbztDm() override { return dwcbztDm_; }
  std::string GetDwcbztMc() override { return dwcbztMc_; }
  std::string GetDwsbbm() override { return dwsbbm_; }
  std::string GetLxdh() override { return lxdh_; }
  std::string GetLxdz() override { return lxdz_; }
  std::string GetLxrxm() override { return lxrxm_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbjbjgMc() override { return sbjbjgMc_; }
  std::string GetSshyDm() override { return sshyDm_; }
  std::string GetSshyMc() override { return sshyMc_; }
  std::string GetTsdwlbDm() override { return tsdwlbDm_; }
  std::string GetTsdwlbMc() override { return tsdwlbMc_; }
  std::string GetXzqhDm() override { return xzqhDm_; }
  std::string GetXzqhMc() override { return xzqhMc_; }
  std::string GetYxbz() override { return yxbz_; }
  std::string GetYzbm() override { return yzbm_; }
  std::string GetSbdjxh() override { return sbdjxh_; }
  // The list is stored without copying; pass a clone if the caller goes on changing its own.
  void SetDwCbxzlist(common::IDwcbxzItems* value) override { dwCbxzlist_ = value; }
  void SetDjzclxDm(const std::string& value) override { djzclxDm_ = value; }
  void SetDjzclxMc(const std::string& value) override { djzclxMc_ = value; }
  void SetDwcbztDm(const std::string& value) override { dwcbztDm_ = value; }
  void SetDwcbztMc(const std::string& value) override { dwcbztMc_ = value; }
  void SetDwsbbm(const std::string& value) override { dwsbbm_ = value; }
  void SetLxdh(const std::string& value) override { lxdh_ = value; }
  void SetLxdz(const std::string& value) override { lxdz_ = value; }
  void SetLxrxm(const std::string& value) override { lxrxm_ = value; }
  // Together with Dwsbbm this forms the pair that finding and deleting go by. Changing it while
  // the item is in a list changes which searches fit it.
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbjbjgMc(const std::string& value) override { sbjbjgMc_ = value; }
  void SetSshyDm(const std::string& value) override { sshyDm_ = value; }
  void SetSshyMc(const std::string& value) override { sshyMc_ = value; }
  void SetTsdwlbDm(const std::string& value) override { tsdwlbDm_ = value; }
  void SetTsdwlbMc(const std::string& value) override { tsdwlbMc_ = value; }
  void SetXzqhDm(const std::string& value) override { xzqhDm_ = value; }
  void SetXzqhMc(const std::string& value) override { xzqhMc_ = value; }
  void SetYxbz(const std::string& value) override { yxbz_ = value; }
  void SetYzbm(const std::string& value) override { yzbm_ = value; }
  void SetSbdjxh(const std::string& value) override { sbdjxh_ = value; }
  rtl::ComPtr<common::IDwcbxxItem> Clone() override;

private:
  rtl::ComPtr<common::IDwcbxzItems> dwCbxzlist_;
  std::string djzclxDm_, djzclxMc_, dwcbztDm_, dwcbztMc_, dwsbbm_, lxdh_, lxdz_, lxrxm_, sbjbjgDm_, sbjbjgMc_, sshyDm_,
      sshyMc_, tsdwlbDm_, tsdwlbMc_, xzqhDm_, xzqhMc_, yxbz_, yzbm_, sbdjxh_;
};

// The innermost level: it holds texts only, so it needs no constructor of its own and its Clone
// has no list to follow.
class TDwcbxzItem : public common::BusinessObject<common::IDwcbxzItem> {
public:
  std::string GetDwcbjfztDm() override { return dwcbjfztDm_; }
  std::string GetDwcbjfztMc() override { return dwcbjfztMc_; }
  std::string GetDwcbtslbDm() override { return dwcbtslbDm_; }
  std::string GetDwcbtslbMc() override { return dwcbtslbMc_; }
  std::string GetJsbzDm() override { return jsbzDm_; }
  std::string GetKsjfyf() override { return ksjfyf_; }
  std::string GetTcqBm() override { return tcqBm_; }
  std::string GetTcqMc() override { return tcqMc_; }
  std::string GetTzjfyf() override { return tzjfyf_; }
  std::string GetZspmDm() override { return zspmDm_; }
  std::string GetZsxmDm() override { return zsxmDm_; }
  std::string GetZszmDm() override { return zszmDm_; }
  std::string GetCbxzId() override { return cbxzId_; }
  std::string GetXzlxDm() override { return xzlxDm_; }
  void SetDwcbjfztDm(const std::string& value) override { dwcbjfztDm_ = value; }
  void SetDwcbjfztMc(const std::string& value) override { dwcbjfztMc_ = value; }
  void SetDwcbtslbDm(const std::string& value) override { dwcbtslbDm_ = value; }
  void SetDwcbtslbMc(const std::string& value) override { dwcbtslbMc_ = value; }
  void SetJsbzDm(const std::string& value) override { jsbzDm_ = value; }
  // Stored as given, with no check of format or range; the same holds for the other setters of
  // this class.
  void SetKsjfyf(const std::string& value) override { ksjfyf_ = value; }
  void SetTcqBm(const std::string& value) override { tcqBm_ = value; }
  void SetTcqMc(const std::string& value) override { tcqMc_ = value; }
  void SetTzjfyf(const std::string& value) override { tzjfyf_ = value; }
  void SetZspmDm(const std::string& value) override { zspmDm_ = value; }
  void SetZsxmDm(const std::string& value) override { zsxmDm_ = value; }
  void SetZszmDm(const std::string& value) override { zszmDm_ = value; }
  void SetCbxzId(const std::string& value) override { cbxzId_ = value; }
  void SetXzlxDm(const std::string& value) override { xzlxDm_ = value; }
  rtl::ComPtr<common::IDwcbxzItem> Clone() override;

private:
  // Each of these starts as an empty string, so a getter returns "" until its setter has run.
  std::string dwcbjfztDm_, dwcbjfztMc_, dwcbtslbDm_, dwcbtslbMc_, jsbzDm_, ksjfyf_, tcqBm_, tcqMc_, tzjfyf_, zspmDm_,
      zsxmDm_, zszmDm_, cbxzId_, xzlxDm_;
};

}  // namespace carravel

/*
 * Keeps a platform enterprise's registration reply in memory as a tree of three levels, each with
 * an item class and a list class. A parent item holds its child list, which its constructor
 * creates, so a reader can walk down and append without making lists itself. ReadPtqyDjxx and
 * ReadPtqyCbxx fill the tree from the top. The setters store text exactly as given, with no
 * parsing or checking, so any filtering has to happen before an item is filled.
 */
#pragma once
// The item and list classes of the insurance-registration service: a platform enterprise's occupational-injury
// registrations: tax offices, insurance registrations and types.

#include <cstdint>
#include <string>

#include "carravel/services/cbjfxxgl/cbjfxxgl_items.h"
#include "common/business_object.h"
#include "common/intf/cbjfxxgl_ptqy_intf.h"

namespace carravel {

// Passes itself as Self, so a selection made through ClonesWhere would come back as this class.
// The helpers of CbjfxxglItems are protected, and of what that base offers this class uses only
// Typed.
class TPtqydjxxItems : public CbjfxxglItems<common::IPtqydjxxItems, common::IPtqydjxxItem, TPtqydjxxItems> {
public:
  // CbjfxxglItems tests the result of Typed for null before using it, and a caller of this getter
  // needs the same check.
  rtl::ComPtr<common::IPtqydjxxItem> GetPtqydjxxItem(int32_t index) override { return Typed(index); }
};

class TPtqycbxxItems : public CbjfxxglItems<common::IPtqycbxxItems, common::IPtqycbxxItem, TPtqycbxxItems> {
public:
  rtl::ComPtr<common::IPtqycbxxItem> GetPtqycbxxItem(int32_t index) override { return Typed(index); }
};

class TPtqycbxzItems : public CbjfxxglItems<common::IPtqycbxzItems, common::IPtqycbxzItem, TPtqycbxzItems> {
public:
  rtl::ComPtr<common::IPtqycbxzItem> GetPtqycbxzItem(int32_t index) override { return Typed(index); }
};

// Top level of the tree, one item for each registration entry in the reply. The first five fields
// are those FillDjxxHeader sets through the interface shared with the other registration kinds.
class TPtqydjxxItem : public common::BusinessObject<common::IPtqydjxxItem> {
public:
  // Must leave the child list non-null, because ReadPtqyDjxx dereferences it straight after
  // creating the item.
  TPtqydjxxItem();
  std::string GetJfrztDm() override { return jfrztDm_; }
  std::string GetZgswjgDm() override { return zgswjgDm_; }
  std::string GetZgswjgMc() override { return zgswjgMc_; }
  std::string GetZgswksDm() override { return zgswksDm_; }
  std::string GetZgswksMc() override { return zgswksMc_; }
  // Hands out the list itself and not a copy, so entries added through the result become part of
  // this item.
  rtl::ComPtr<common::IPtqycbxxItems> GetPtqyCbxxList() override { return ptqyCbxxList_; }
  void SetJfrztDm(const std::string& value) override { jfrztDm_ = value; }
  void SetZgswjgDm(const std::string& value) override { zgswjgDm_ = value; }
  void SetZgswjgMc(const std::string& value) override { zgswjgMc_ = value; }
  void SetZgswksDm(const std::string& value) override { zgswksDm_ = value; }
  void SetZgswksMc(const std::string& value) override { zgswksMc_ = value; }
  // Swaps the whole list object and copies no entries. Passing null drops the list the constructor
  // made, and the getter then returns null.
  void SetPtqyCbxxList(common::IPtqycbxxItems* value) override { ptqyCbxxList_ = value; }

private:
  rtl::ComPtr<common::IPtqycbxxItems> ptqyCbxxList_;
  std::string jfrztDm_, zgswjgDm_, zgswjgMc_, zgswksDm_, zgswksMc_;
};

// Middle level: one insurance registration with its contact and office details. Those read from a
// reply carry yxbz "Y", since ReadPtqyCbxx skips the others, but the class itself does not enforce
// that.
class TPtqycbxxItem : public common::BusinessObject<common::IPtqycbxxItem> {
public:
  TPtqycbxxItem();
  rtl::ComPtr<common::IPtqycbxzItems> GetPtqyCbxzList() override { return ptqyCbxzList_; }
  std::string GetDwbh() override { return dwbh_; }
  std::string GetDwclrq() override { return dwclrq_; }
  std::string GetDwdz() override { return dwdz_; }
  std::string GetLxdhhm() override { return lxdhhm_; }
  std::string GetLxrxm() override { return lxrxm_; }
  std::string GetSbjbjgDm() override { return sbjbjgDm_; }
  std::string GetSbjbjgMc() override { return sbjbjgMc_; }
  std::string GetSsxzqhDm() override { return ssxzqhDm_; }
  std::string GetSsxzqhMc() override { return ssxzqhMc_; }
  std::string GetTsdwlbDm() override { return tsdwlbDm_; }
  std::string GetTsdwlbMc() override { return tsdwlbMc_; }
  std::string GetYxbz() override { return yxbz_; }
  std::string GetZgbm() override { return zgbm_; }
  // As with the parent's list setter, the object is exchanged rather than its entries, and null is
  // stored as null.
  void SetPtqyCbxzList(common::IPtqycbxzItems* value) override { ptqyCbxzList_ = value; }
  void SetDwbh(const std::string& value) override { dwbh_ = value; }
  void SetDwclrq(const std::string& value) override { dwclrq_ = value; }
  void SetDwdz(const std::string& value) override { dwdz_ = value; }
  void SetLxdhhm(const std::string& value) override { lxdhhm_ = value; }
  void SetLxrxm(const std::string& value) override { lxrxm_ = value; }
  void SetSbjbjgDm(const std::string& value) override { sbjbjgDm_ = value; }
  void SetSbjbjgMc(const std::string& value) override { sbjbjgMc_ = value; }
  void SetSsxzqhDm(const std::string& value) override { ssxzqhDm_ = value; }
  void SetSsxzqhMc(const std::string& value) override { ssxzqhMc_ = value; }
  void SetTsdwlbDm(const std::string& value) override { tsdwlbDm_ = value; }
  void SetTsdwlbMc(const std::string& value) override { tsdwlbMc_ = value; }
  void SetYxbz(const std::string& value) override { yxbz_ = value; }
  void SetZgbm(const std::string& value) override { zgbm_ = value; }

private:
  rtl::ComPtr<common::IPtqycbxzItems> ptqyCbxzList_;
  std::string dwbh_, dwclrq_, dwdz_, lxdhhm_, lxrxm_, sbjbjgDm_, sbjbjgMc_, ssxzqhDm_, ssxzqhMc_, tsdwlbDm_, tsdwlbMc_,
      yxbz_, zgbm_;
};

// Leaf level, with no child list and so no constructor of its own. Its yxbz is independent of the
// parent's: a valid registration can hold types with another flag.
class TPtqycbxzItem : public common::BusinessObject<common::IPtqycbxzItem> {
public:
  std::string GetXzlxDm() override { return xzlxDm_; }
  std::string GetYxbz() override { return yxbz_; }
  void SetXzlxDm(const std::string& value) override { xzlxDm_ = value; }
  void SetYxbz(const std::string& value) override { yxbz_ = value; }

private:
  std::string xzlxDm_, yxbz_;
};

}  // namespace carravel

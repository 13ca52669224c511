/*
 * Builds the nested lists of the unit items and copies items field by field. Cloning runs
 * downwards: an item calls Clone on the list it holds, so a copied TDwdjxxItem does not share its
 * list object with the source. The fields are copied by hand, so a new one must also be added to
 * its class's Clone.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_dw_items.h"

namespace carravel {

TDwdjxxItem::TDwdjxxItem() : dwCbxxList_(rtl::MakeCom<TDwcbxxItems>()) {}

rtl::ComPtr<common::IDwdjxxItem> TDwdjxxItem::Clone() {
  auto copy = rtl::MakeCom<TDwdjxxItem>();
  copy->jfrztDm_ = jfrztDm_;
  copy->zgswjgDm_ = zgswjgDm_;
  copy->zgswjgMc_ = zgswjgMc_;
  copy->zgswksDm_ = zgswksDm_;
  copy->zgswksMc_ = zgswksMc_;
  // The copy's constructor has already made an empty list, so a source whose list is null yields a
  // copy with an empty list, not a null one.
  if (dwCbxxList_ != nullptr) copy->dwCbxxList_ = dwCbxxList_->Clone();
  copy->dwlxDm_ = dwlxDm_;
  return copy;
}

TDwcbxxItem::TDwcbxxItem() : dwCbxzlist_(rtl::MakeCom<TDwcbxzItems>()) {}

rtl::ComPtr<common::IDwcbxxItem> TDwcbxxItem::Clone() {
  auto copy = rtl::MakeCom<TDwcbxxItem>();
  // As above, a null source list becomes an empty one in the copy.
  if (dwCbxzlist_ != nullptr) copy->dwCbxzlist_ = dwCbxzlist_->Clone();
  copy->djzclxDm_ = djzclxDm_;
  copy->djzclxMc_ = djzclxMc_;
  copy->dwcbztDm_ = dwcbztDm_;
  copy->dwcbztMc_ = dwcbztMc_;
  copy->dwsbbm_ = dwsbbm_;
  copy->lxdh_ = lxdh_;
  copy->lxdz_ = lxdz_;
  copy->lxrxm_ = lxrxm_;
  copy->sbjbjgDm_ = sbjbjgDm_;
  copy->sbjbjgMc_ = sbjbjgMc_;
  copy->sshyDm_ = sshyDm_;
  copy->sshyMc_ = sshyMc_;
  copy->tsdwlbDm_ = tsdwlbDm_;
  copy->tsdwlbMc_ = tsdwlbMc_;
  copy->xzqhDm_ = xzqhDm_;
  copy->xzqhMc_ = xzqhMc_;
  copy->yxbz_ = yxbz_;
  copy->yzbm_ = yzbm_;
  copy->sbdjxh_ = sbdjxh_;
  return copy;
}

rtl::ComPtr<common::IDwcbxzItem> TDwcbxzItem::Clone() {
  auto copy = rtl::MakeCom<TDwcbxzItem>();
  copy->dwcbjfztDm_ = dwcbjfztDm_;
  copy->dwcbjfztMc_ = dwcbjfztMc_;
  copy->dwcbtslbDm_ = dwcbtslbDm_;
  copy->dwcbtslbMc_ = dwcbtslbMc_;
  copy->jsbzDm_ = jsbzDm_;
  copy->ksjfyf_ = ksjfyf_;
  copy->tcqBm_ = tcqBm_;
  copy->tcqMc_ = tcqMc_;
  copy->tzjfyf_ = tzjfyf_;
  copy->zspmDm_ = zspmDm_;
  copy->zsxmDm_ = zsxmDm_;
  copy->zszmDm_ = zszmDm_;
  copy->cbxzId_ = cbxzId_;
  copy->xzlxDm_ = xzlxDm_;
  return copy;
}

}  // namespace carravel

/*
 * Copies construction project registrations level by level, from TGcxmdjxxItem through
 * TGcxmcbxxItem and TGcxmcbxzItem to TGcxmcbxzjeItem, which has no child list and so ends the
 * chain. The constructors give the three upper types an empty child list to start with. A field
 * added to one of these types must also be added to its Clone, or copies come out with it empty.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_gcxm_items.h"

namespace carravel {

TGcxmdjxxItem::TGcxmdjxxItem() : gcxmCbxxList_(rtl::MakeCom<TGcxmcbxxItems>()) {}

rtl::ComPtr<common::IGcxmdjxxItem> TGcxmdjxxItem::Clone() {
  auto copy = rtl::MakeCom<TGcxmdjxxItem>();
  copy->jfrztDm_ = jfrztDm_;
  copy->zgswjgDm_ = zgswjgDm_;
  copy->zgswjgMc_ = zgswjgMc_;
  copy->zgswksDm_ = zgswksDm_;
  copy->zgswksMc_ = zgswksMc_;
  // The list is cloned because assigning the pointer would leave both items sharing one list. When
  // the source list is null, the copy keeps the empty list from its constructor, so the null does
  // not carry over.
  if (gcxmCbxxList_ != nullptr) copy->gcxmCbxxList_ = gcxmCbxxList_->Clone();
  return copy;
}

TGcxmcbxxItem::TGcxmcbxxItem() : gcxmCbxzList_(rtl::MakeCom<TGcxmcbxzItems>()) {}

rtl::ComPtr<common::IGcxmcbxxItem> TGcxmcbxxItem::Clone() {
  auto copy = rtl::MakeCom<TGcxmcbxxItem>();
  if (gcxmCbxzList_ != nullptr) copy->gcxmCbxzList_ = gcxmCbxzList_->Clone();
  copy->dwbh_ = dwbh_;
  copy->gcxmId_ = gcxmId_;
  copy->gcxmMc_ = gcxmMc_;
  copy->htje_ = htje_;
  copy->lxdh_ = lxdh_;
  copy->lxdz_ = lxdz_;
  copy->lxrxm_ = lxrxm_;
  copy->sbjbjgDm_ = sbjbjgDm_;
  copy->sbjbjgMc_ = sbjbjgMc_;
  copy->sbywxtbm_ = sbywxtbm_;
  copy->xmfzrdh_ = xmfzrdh_;
  copy->xmfzrMc_ = xmfzrMc_;
  copy->xmhtbh_ = xmhtbh_;
  copy->xmszdxzq_ = xmszdxzq_;
  copy->yxbz_ = yxbz_;
  copy->yzbm_ = yzbm_;
  return copy;
}

TGcxmcbxzItem::TGcxmcbxzItem() : gcxmCbxzJeList_(rtl::MakeCom<TGcxmcbxzjeItems>()) {}

rtl::ComPtr<common::IGcxmcbxzItem> TGcxmcbxzItem::Clone() {
  auto copy = rtl::MakeCom<TGcxmcbxzItem>();
  copy->jfbl_ = jfbl_;
  copy->xmjsrq_ = xmjsrq_;
  copy->xmksrq_ = xmksrq_;
  if (gcxmCbxzJeList_ != nullptr) copy->gcxmCbxzJeList_ = gcxmCbxzJeList_->Clone();
  copy->xzlxDm_ = xzlxDm_;
  copy->zspmDm_ = zspmDm_;
  copy->zsxmDm_ = zsxmDm_;
  copy->zszmDm_ = zszmDm_;
  return copy;
}

rtl::ComPtr<common::IGcxmcbxzjeItem> TGcxmcbxzjeItem::Clone() {
  auto copy = rtl::MakeCom<TGcxmcbxzjeItem>();
  copy->djlx_ = djlx_;
  copy->gczzj_ = gczzj_;
  copy->sbrq_ = sbrq_;
  copy->zjje_ = zjje_;
  copy->zjjeId_ = zjjeId_;
  return copy;
}

}  // namespace carravel

/*
 * Copies the flat project records field by field: an unassociated record in full, a submission
 * without its result.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_gcxmgl_items.h"

namespace carravel {

rtl::ComPtr<common::IGcxmwgljcxxItem> TGcxmwgljcxxItem::Clone() {
  auto copy = rtl::MakeCom<TGcxmwgljcxxItem>();
  copy->djxh_ = djxh_;
  copy->dwbh_ = dwbh_;
  copy->dwmc_ = dwmc_;
  copy->gcxmid_ = gcxmid_;
  copy->gcxmmc_ = gcxmmc_;
  copy->htje_ = htje_;
  copy->jfbl_ = jfbl_;
  copy->jsjfje_ = jsjfje_;
  copy->lxdh_ = lxdh_;
  copy->lxdz_ = lxdz_;
  copy->lxrxm_ = lxrxm_;
  copy->pplx_ = pplx_;
  copy->sbjbjgDm_ = sbjbjgDm_;
  copy->sbywxtbm_ = sbywxtbm_;
  copy->shxydm_ = shxydm_;
  copy->xmdz_ = xmdz_;
  copy->xmhtbh_ = xmhtbh_;
  copy->xmjsrq_ = xmjsrq_;
  copy->xmksrq_ = xmksrq_;
  copy->xmszdxzqhDm_ = xmszdxzqhDm_;
  copy->xmszdxzqhMc_ = xmszdxzqhMc_;
  copy->zzjgdm_ = zzjgdm_;
  return copy;
}

rtl::ComPtr<common::IGcxmgltjItem> TGcxmgltjItem::Clone() {
  // cljgDm_ and sbyy_ are not copied, so the new submission starts with both empty. IsSuccessCode
  // rejects an empty code, so the copy does not pass for a success before its own result is set.
  auto copy = rtl::MakeCom<TGcxmgltjItem>();
  copy->dwbh_ = dwbh_;
  copy->gcxmId_ = gcxmId_;
  copy->sbjbjgDm_ = sbjbjgDm_;
  copy->sbywxtbm_ = sbywxtbm_;
  copy->zgswjgDm_ = zgswjgDm_;
  copy->zgswksDm_ = zgswksDm_;
  return copy;
}

}  // namespace carravel

/*
 * Fetches the base dictionary service and, from it, the agency items and the tree. Only the
 * accessor is kept between calls; the items and the tree are requested anew each time.
 */
#include "ostrane/bootstrap/base_dict_access.h"

#include "common/service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::IBaseDictService> GetBaseDict() {
  static common::ServiceAccessor<common::IBaseDictService> accessor("创建BaseDict接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IBaseDictItems> GetAgencyDict() {
  rtl::ComPtr<common::IBaseDictItems> items;
  GetBaseDict()->GetGzItems("sbjbjgGz", items);
  return items;
}

rtl::ComPtr<common::ISwjgTreeIntf> GetDictTreeSource() {
  rtl::ComPtr<common::ISwjgTreeIntf> tree;
  GetBaseDict()->GetSwjgTree(tree);
  return tree;
}

}  // namespace ostrane

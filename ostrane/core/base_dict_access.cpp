/*
 * Fetches the dictionary service anew on each call and asks it for the agencies or the tax-office
 * tree.
 */
#include "ostrane/core/base_dict_access.h"

#include "common/released_service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::IBaseDictService> GetBaseDict() {
  return common::AccessReleasedService<common::IBaseDictService>("创建BaseDict接口失败！");
}

rtl::ComPtr<common::IBaseDictItems> GetAgencyDict() {
  rtl::ComPtr<common::IBaseDictItems> items;
  // The result comes back through items, which stays null if the service sets nothing.
  GetBaseDict()->GetGzItems("sbjbjgGz", items);
  return items;
}

rtl::ComPtr<common::ISwjgTreeIntf> GetDictTreeSource() {
  rtl::ComPtr<common::ISwjgTreeIntf> tree;
  GetBaseDict()->GetSwjgTree(tree);
  return tree;
}

}  // namespace ostrane

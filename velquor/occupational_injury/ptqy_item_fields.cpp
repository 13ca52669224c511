/*
 * Reads item fields as text, builds the descriptions used in messages from them, and checks a
 * whole list before it is saved or submitted. The caller picks the description function, so one
 * check serves views that word an item differently.
 */
#include "velquor/occupational_injury/ptqy_item_fields.h"

#include "rtl/format.h"
#include "velquor/core/row_names.h"
#include "velquor/occupational_injury/order_amount.h"

namespace velquor {

std::string RecordFieldText(host::IFpsbRecord& record, const char* name) {
  std::string text;
  record.GetField(name, text);
  return text;
}

std::array<std::string, 3> LevyNamesOf(host::IFpsbRecord& item) {
  HdsbRowNames names;
  return names.LevyNames(RecordFieldText(item, kLevyItem), RecordFieldText(item, kLevySubItem),
                         RecordFieldText(item, kLevySubSubItem));
}

std::string LevyDescription(host::IFpsbRecord& item) {
  const auto levy = LevyNamesOf(item);
  return rtl::Format("征收项目【%s】，征收品目【%s】，征收子目【%s】", {levy[0], levy[1], levy[2]});
}

std::string DeclarationDescription(host::IFpsbRecord& item) {
  return rtl::Format("单位编号【%s】，社保经办机构【%s】，",
                     {RecordFieldText(item, kUnitNumber), RecordFieldText(item, kAgency)}) +
         LevyDescription(item);
}

// Per item, the missing standard is reported before the zero count, and duplicates are looked for
// once every item has passed. A count that OrderCount cannot read is 0 and fails here too.
std::string CheckPtqyItems(host::IPtqySbItemList& items, std::string (*describe)(host::IFpsbRecord&),
                           const std::string& duplicateText) {
  if (items.GetCount() == 0) return "请选择险种";
  for (int32_t i = 0; i < items.GetCount(); ++i) {
    rtl::ComPtr<host::IPtqySbItem> item = items.GetItem(i);
    if (RecordFieldText(*item, kStandard).empty())
      return describe(*item) + "不存在有效的缴费基准额和浮动比例信息，无法办理申报";
    if (ItemOrderCount(*item) == 0) return describe(*item) + "总单量须大于0";
  }
  const int32_t duplicate = items.FindDuplicate();
  // FindDuplicate gives an item index; a negative result means there is none.
  if (duplicate >= 0) return describe(*items.GetItem(duplicate)) + duplicateText;
  return "";
}

}  // namespace velquor

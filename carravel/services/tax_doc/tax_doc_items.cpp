#include "carravel/services/tax_doc/tax_doc_items.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/key_order.h"

namespace carravel {

const common::BusinessPropertyTableBase& TTaxDocContentItem::PublishedProperties() const {
  // The property names in the order of the item's values.
  static constexpr const char* kNames[] = {"YBLSH", "HZZZRDM", "TFJGDM", "HZZZRQ", "LCSLID", "WSUUID", "SSDR", "SDWSUUID", "GYWSUUID", "DZBZDSZLDM", "DZBZDSZLMC", "AJXXUUID", "DJXH", "NSRSBH", "NSRMC", "SDHZUUID", "SDWSWSZG", "ZG", "NH", "WH", "WSSDDZ", "WSZZRQ", "HZBH", "NEWSWWSWSZG", "QYFR", "SCJYDZ", "SDZTDM", "SWJGJG", "WSSDFSDM", "LRRQ", "XZZT"};
  static const auto table = [] {
    common::BusinessPropertyTable<TTaxDocContentItem> t("TTaxDocContentItem", TBusinessObject::Table());
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (std::string_view(kNames[i]) == "NEWSWWSWSZG") continue;
      t.AddString(kNames[i], [i](const TTaxDocContentItem& item) { return item.values_[i]; },
                  [i](TTaxDocContentItem& item, std::string value) { item.values_[i] = std::move(value); });
    }
    return t;
  }();
  return table;
}

rtl::ComPtr<common::ITaxDocContentItem> TTaxDocContentItem::Clone() {
  auto copy = rtl::MakeCom<TTaxDocContentItem>();
  copy->values_ = values_;
  return copy;
}

namespace {

// The key that orders by LCSLID, then NSRSBH, then DJXH: byte by byte, a NUL between the texts (which
// hold none) keeps a shorter text before a longer one that begins with it.
std::string SortKey(common::ITaxDocContentItem& item) {
  return item.GetLCSLID() + '\0' + item.GetNSRSBH() + '\0' + item.GetDJXH();
}

std::string DatePart(const std::string& text) { return text.substr(0, 10); }

}  // namespace

void TTaxDocContentItems::Sort() {
  const int32_t count = GetCount();
  if (count < 2) return;
  std::vector<rtl::ComPtr<common::ITaxDocContentItem>> items;
  std::vector<std::string> keys;
  for (int32_t i = 0; i < count; ++i) {
    items.push_back(Typed(i));
    keys.push_back(SortKey(*items.back()));
  }
  // Descending by the list's quicksort: items with equal keys end where its partitions leave them.
  const std::vector<size_t> order = common::QuickSortOrder({keys.begin(), keys.end()}, false);
  for (int32_t i = 0; i < count; ++i) common::TItems::SetItem(i, items[order[static_cast<size_t>(i)]].Get());
}

void TTaxDocContentItems::Filter(const std::string& from, const std::string& to,
                                 rtl::ComPtr<common::ITaxDocContentItems>& list) {
  auto kept = rtl::MakeCom<TTaxDocContentItems>();
  const std::string first = DatePart(from);
  const std::string last = DatePart(to);
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<common::ITaxDocContentItem> item = Typed(i);
    const std::string date = DatePart(item->GetWSZZRQ());
    if ((first.empty() || date >= first) && (last.empty() || date <= last)) kept->Add(item.Get());
  }
  list = kept;
}

void TTaxDocContentItems::Clone(rtl::ComPtr<common::ITaxDocContentItems>& list) {
  auto copy = rtl::MakeCom<TTaxDocContentItems>();
  for (int32_t i = 0; i < GetCount(); ++i) copy->Add(Typed(i)->Clone().Get());
  list = copy;
}

}  // namespace carravel

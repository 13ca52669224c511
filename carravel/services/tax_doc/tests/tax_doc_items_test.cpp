// The order of the delivered-document list: descending by LCSLID, NSRSBH and DJXH, texts compared by their
// bytes, as the list's quicksort leaves it (equal items included).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carravel/services/tax_doc/tax_doc_items.h"

namespace {

// The first three fields are the sort keys, and an empty text is a valid key.
struct DocKeys {
  std::string lcslid, nsrsbh, djxh, wsuuid;  // wsuuid only tells the items apart
};

// Adds the documents in the given order, sorts once and reads the WSUUIDs back, so a case can
// state its expected order as a plain list of ids.
std::vector<std::string> IdsAfterSort(const std::vector<DocKeys>& docs) {
  auto list = rtl::MakeCom<carravel::TTaxDocContentItems>();
  for (const DocKeys& doc : docs) {
    auto item = rtl::MakeCom<carravel::TTaxDocContentItem>();
    item->SetLCSLID(doc.lcslid);
    item->SetNSRSBH(doc.nsrsbh);
    item->SetDJXH(doc.djxh);
    item->SetWSUUID(doc.wsuuid);
    list->Add(item.Get());
  }
  list->Sort();
  std::vector<std::string> ids;
  for (int32_t i = 0; i < list->GetCount(); ++i) ids.push_back(list->GetDocItem(i)->GetWSUUID());
  return ids;
}

TEST(TaxDocSortTest, DescendingByTheThreeKeysInTheQuicksortsOrder) {
  struct Case {
    const char* name;
    std::vector<DocKeys> docs;
    std::vector<std::string> ids;
  };
  // In the second case B leads by LCSLID, c follows with NSRSBH 2 and d beats a by DJXH 2 against
  // 1. In the third, "A9" comes last although its NSRSBH is 9, because the shorter LCSLID "A" has
  // already lost to "AB".
  const Case cases[] = {
      {"one item", {{"A", "1", "1", "a"}}, {"a"}},
      {"then NSRSBH, then DJXH",
       {{"A", "1", "1", "a"}, {"B", "1", "1", "b"}, {"A", "2", "1", "c"}, {"A", "1", "2", "d"}},
       {"b", "c", "d", "a"}},
      {"case-sensitive bytes: small letters after capitals, a longer text after its beginning",
       {{"B", "", "", "B"}, {"a", "", "", "a"}, {"AB", "", "", "AB"}, {"A", "9", "", "A9"}},
       {"a", "B", "AB", "A9"}},
      {"equal items are swapped around the middle one", {{"L", "", "", "1"}, {"L", "", "", "2"}, {"L", "", "", "3"}},
       {"3", "2", "1"}},
      {"equal items among others",
       {{"B", "", "", "p1"}, {"A", "", "", "q"}, {"B", "", "", "p2"}, {"C", "", "", "r"}, {"B", "", "", "p3"}},
       {"r", "p3", "p2", "p1", "q"}},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so the name is what tells a failing one.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IdsAfterSort(c.docs), c.ids);
  }
}

}  // namespace

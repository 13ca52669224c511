/*
 * Runs the association queries and submissions against scripted replies and checks what reaches
 * the caller's lists. A test queues a reply with Answer, calls the service and reads the list
 * back, so replies must be queued in the order of the posts. The queries are checked for which
 * records they keep; the submissions for how reply rows find their items, which items count as
 * failed and where the sort puts them.
 */
#include <gtest/gtest.h>

#include "carravel/services/cbjfxxgl/tests/cbjfxxgl_fixture.h"

namespace {

using carravel::testing::CbjfxxglTest;
using carravel::testing::CodedTaxMlReplyData;

// The cbuuids of the list in order, with their outcome codes.
std::string Outcomes(common::IDwgltjItems& list) {
  // An item without an outcome shows as its cbuuid and a bare equals sign, so one string pins
  // order and codes together.
  std::string text;
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    text += list.GetDwgltjItem(i)->GetCbuuid() + "=" + list.GetDwgltjItem(i)->GetCljgDm() + " ";
  }
  return text;
}

TEST_F(CbjfxxglTest, UnassociatedUnitRecordsAreThoseOfMatchTypeOne) {
  // Three rows, one kept: match type 2 is dropped, and so is "1 " with its trailing blank, since
  // the value is compared untrimmed.
  Answer(CodedTaxMlReplyData("00000", R"(<dwJcxxList>
      <r><pplx>2</pplx><cbuuid>skip</cbuuid></r>
      <r><pplx>1</pplx><cbuuid>U1</cbuuid><dwMc>单位</dwMc><lxrxm>联系人</lxrxm><dwCbxxList>
        <c><xzlxDm>110</xzlxDm><tcqbm>440300</tcqbm><dwcbjfztDm>1</dwcbjfztDm></c></dwCbxxList></r>
      <r><pplx>1 </pplx></r></dwJcxxList>)"));
  rtl::ComPtr<common::IDwwgljcxxItems> list;
  ASSERT_TRUE(service_->synYrdwwglcbxxCx("1", list, nullptr)) << Error();
  ASSERT_EQ(list->GetCount(), 1);
  auto record = list->FindByCbuuid("U1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetPplx(), "1");
  EXPECT_EQ(record->GetDwMc(), "单位");
  auto registration = record->GetDwCbxxList()->GetDwwglcbxxItem(0);
  EXPECT_EQ(registration->GetTcqbm(), "440300");
  EXPECT_EQ(service_->GetDwcbjfztMc(registration->GetDwcbjfztDm()), "参保缴费");
  EXPECT_EQ(list->FindByCbuuid("skip"), nullptr);

  // This code counts as success here, and the U1 entry of the first call is cleared from the
  // reused list.
  Answer(CodedTaxMlReplyData("3C069"));
  EXPECT_TRUE(service_->synYrdwwglcbxxCx("1", list, nullptr));
  EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(CbjfxxglTest, AssociationWritesOutcomesByCbuuidAndPutsFailuresFirst) {
  auto list = service_->NewDwgltjItems();
  // U1 stands at indexes 0 and 3; a reply row goes to the first match, which leaves the second one
  // without an outcome.
  for (const char* cbuuid : {"U1", "U2", "U3", "U1", "U4"}) {
    auto item = service_->NewDwgltjItem();
    item->SetCbuuid(cbuuid);
    list->Add(item.Get());
  }
  list->GetDwgltjItem(4)->SetCljgDm("E9");  // an earlier outcome the reply does not touch
  // The differing zgswjgDm does not stop the match for U1, and the row for nobody finds no item
  // and is passed over.
  Answer(CodedTaxMlReplyData("00000", R"(<SbfResponseDwcbxxList>
      <r><cbuuid>U1</cbuuid><zgswjgDm>other</zgswjgDm><cljgDm>00000</cljgDm></r>
      <r><cbuuid>U2</cbuuid><cljgDm>10001</cljgDm><sbyy>已关联</sbyy></r>
      <r><cbuuid>U3</cbuuid><cljgDm>00000</cljgDm></r>
      <r><cbuuid>nobody</cbuuid><cljgDm>10001</cljgDm></r></SbfResponseDwcbxxList>)"));
  // Before the sort the codes are 00000, 10001, 00000, empty, E9. With U3 as the pivot, U4 swaps
  // with the first U1 and the second U1 with U3, which leaves U4, U2, U1 ahead of U3, U1; each
  // part is then partitioned again and its ends swap.
  ASSERT_TRUE(service_->synYrdwcbjfxxgltj("1", list.Get(), nullptr)) << Error();
  // The second U1 was never answered: it counts as failed, like the unnamed U4. Each group in the order
  // the lists' quicksort leaves it.
  EXPECT_EQ(Outcomes(*list), "U1= U2=10001 U4=E9 U1=00000 U3=00000 ");
  EXPECT_EQ(list->FindByCbuuid("U2")->GetSbyy(), "已关联");

  // A refused submission leaves every item as it was.
  Answer(CodedTaxMlReplyData("10002"));
  EXPECT_FALSE(service_->synYrdwcbjfxxgltj("1", list.Get(), nullptr));
  // Sorting again would swap the first and third entries, so the same string also shows that no
  // sort ran.
  EXPECT_EQ(Outcomes(*list), "U1= U2=10001 U4=E9 U1=00000 U3=00000 ");
  EXPECT_EQ(Error(), "【10002】说明");
}

TEST_F(CbjfxxglTest, ReleaseMatchesThreeKeysAndCountsFailures) {
  auto list = service_->NewDwjcgltjItems();
  for (const char* dwbh : {"D1", "D2"}) {
    auto item = service_->NewDwjcgltjItem();
    item->SetSbywxtbm("S");
    item->SetDwbh(dwbh);
    item->SetSbjbjgDm("44030001");
    list->Add(item.Get());
  }
  // Items not yet submitted have an empty code, and that counts as failed.
  EXPECT_EQ(list->CountFailed(), 2);
  // D2's row differs in sbjbjgDm alone, 44030002 against 44030001, so its success reaches no item
  // and D2 stays failed.
  Answer(CodedTaxMlReplyData("00000", R"(<cbxxRespList>
      <r><sbywxtbm>S</sbywxtbm><dwbh>D1</dwbh><sbjbjgDm>44030001</sbjbjgDm><code>00000</code><message>成功</message></r>
      <r><sbywxtbm>S</sbywxtbm><dwbh>D2</dwbh><sbjbjgDm>44030002</sbjbjgDm><code>00000</code></r></cbxxRespList>)"));
  ASSERT_TRUE(service_->synYrdwcbjfxxgljctj("1", list.Get(), nullptr)) << Error();
  EXPECT_EQ(list->CountFailed(), 1);
  EXPECT_EQ(list->GetDwjcgltjItem(0)->GetDwbh(), "D2");
  EXPECT_EQ(list->FindByKeys("S", "D1", "44030001")->GetMessage(), "成功");
}

TEST_F(CbjfxxglTest, UnassociatedProjectsFromTaxMlAndFromJsonRows) {
  Answer(CodedTaxMlReplyData("00000", R"(<gcxmxxList><r><pplx>0</pplx></r>
      <r><pplx>1</pplx><gcxmid>G1</gcxmid><djxh>9</djxh><xmszdxzqhMc>南山</xmszdxzqhMc><htje>100</htje></r></gcxmxxList>)"));
  rtl::ComPtr<common::IGcxmwgljcxxItems> list;
  ASSERT_TRUE(service_->synGcxmgsbxwglcbxxCx("1", list, nullptr)) << Error();
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetGcxmwgljcxxItem(0)->GetXmszdxzqhMc(), "南山");
  EXPECT_EQ(list->GetGcxmwgljcxxItem(0)->GetHtje(), "100");

  // The JSON number 0.5 must come out as the text "0.5", while pplx and djxh are given in the row
  // but not taken over into the item.
  Answer(R"([{"gcxmid":"G2","dwbh":"D","sbjbjgDm":"44030001","pplx":"2","djxh":"9","jfbl":0.5},{"gcxmid":"G3"}])");
  ASSERT_TRUE(service_->synGcxmgsbxdglcbxxCx("D", "H", list, nullptr)) << Error();
  ASSERT_EQ(list->GetCount(), 2);  // no match-type filter, and the TaxML entry is gone
  auto row = list->FindByKeys("D", "44030001", "G2");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetPplx(), "");
  EXPECT_EQ(row->GetDjxh(), "");
  EXPECT_EQ(row->GetJfbl(), "0.5");
}

TEST_F(CbjfxxglTest, ProjectSubmissionsMatchExactlyAndCountFailures) {
  auto list = service_->NewGcxmgltjItems();
  // g1 against the reply's G1 shows that the key match heeds letter case; the extra zgswjgDm on
  // G2's row plays no part.
  for (const char* id : {"g1", "G2"}) {
    auto item = service_->NewGcxmgltjItem();
    item->SetSbywxtbm("S");
    item->SetDwbh("D");
    item->SetSbjbjgDm("J");
    item->SetGcxmId(id);
    list->Add(item.Get());
  }
  Answer(CodedTaxMlReplyData("00000", R"(<gcxmCbxxResList>
      <r><sbywxtbm>S</sbywxtbm><dwbh>D</dwbh><sbjbjgDm>J</sbjbjgDm><gcxmId>G1</gcxmId><cljgDm>00000</cljgDm></r>
      <r><zgswjgDm>x</zgswjgDm><sbywxtbm>S</sbywxtbm><dwbh>D</dwbh><sbjbjgDm>J</sbjbjgDm><gcxmId>G2</gcxmId><cljgDm>00000</cljgDm></r>
      </gcxmCbxxResList>)"));
  ASSERT_TRUE(service_->synGcxmgldjsqxxtj("1", list.Get(), nullptr)) << Error();
  EXPECT_EQ(list->GetGcxmgltjItem(0)->GetGcxmId(), "g1");
  EXPECT_EQ(list->GetGcxmgltjItem(0)->GetCljgDm(), "");
  EXPECT_EQ(list->GetGcxmgltjItem(1)->GetCljgDm(), "00000");

  auto release = service_->NewGcxmjcgltjItems();
  for (const char* id : {"G1", "G2", "G3"}) {
    auto item = service_->NewGcxmjcgltjItem();
    item->SetGcxmid(id);
    release->Add(item.Get());
  }
  Answer(CodedTaxMlReplyData("00000", R"(<gcxmCbxxResultList>
      <r><gcxmid>G1</gcxmid><cljgDm>00000</cljgDm></r><r><gcxmid>G2</gcxmid><cljgDm>20002</cljgDm><sbyy>不允许</sbyy></r>
      </gcxmCbxxResultList>)"));
  ASSERT_TRUE(service_->synGcxmjcglsqxxtj("1", release.Get(), nullptr)) << Error();
  EXPECT_EQ(release->CountFailed(), 2);
  // The failed G2 and the unnamed G3 first, in the order the lists' quicksort leaves them.
  EXPECT_EQ(release->GetGcxmjcgltjItem(0)->GetGcxmid(), "G3");
  EXPECT_EQ(release->GetGcxmjcgltjItem(1)->GetSbyy(), "不允许");
  EXPECT_EQ(release->GetGcxmjcgltjItem(2)->GetGcxmid(), "G1");
}

}  // namespace

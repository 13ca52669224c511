/*
 * Checks the items and lists on their own: the service serves as their factory and status-text
 * lookup, and no operation posts a request. Lists are built by hand, then searched, counted, cut
 * down, cloned or sorted. The expected values pin details that differ between the kinds of list,
 * such as which of two matching entries a find returns and which fields a clone leaves out.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "carravel/services/cbjfxxgl/cbjfxxgl_service.h"
#include "carravel/services/cbjfxxgl/tests/cbjfxxgl_fixture.h"

namespace {

using carravel::testing::CreateService;

class CbjfxxglItemsTest : public ::testing::Test {
protected:
  // yxbz defaults to valid, so a test spells it out where validity is what it varies.
  rtl::ComPtr<common::IDwcbxxItem> Insurance(const std::string& dwsbbm, const std::string& agency,
                                             const std::string& yxbz = "Y") {
    auto item = service_->NewDwcbxxItem();
    item->SetDwsbbm(dwsbbm);
    item->SetSbjbjgDm(agency);
    item->SetYxbz(yxbz);
    return item;
  }
  // The items passed in can be temporaries of the caller, so the list has to keep its entries
  // alive past this call.
  rtl::ComPtr<common::IDwcbxxItems> Insurances(std::initializer_list<rtl::ComPtr<common::IDwcbxxItem>> items) {
    auto list = service_->NewDwcbxxItems();
    for (const auto& item : items) list->Add(item.Get());
    return list;
  }
  static std::string Dwsbbms(common::IDwcbxxItems& list) {
    std::string text;
    for (int32_t i = 0; i < list.GetCount(); ++i) text += list.GetDwcbxxItem(i)->GetDwsbbm() + " ";
    return text;
  }

  rtl::ComPtr<common::ICbjfxxglIntf> service_ = CreateService<common::ICbjfxxglIntf>(carravel::kCbjfxxglImplClass);
};

TEST_F(CbjfxxglItemsTest, StatusTexts) {
  const std::pair<const char*, const char*> cases[] = {{"1", "参保缴费"}, {"2", "暂停缴费"}, {"3", "终止缴费"},
                                                       {" 1", ""},        {"", ""},          {"4", ""}};
  for (const auto& [code, text] : cases) EXPECT_EQ(service_->GetDwcbjfztMc(code), text) << code;
}

TEST_F(CbjfxxglItemsTest, InsuranceRegistrationSelectionsDeletionsAndCounts) {
  auto list = Insurances({Insurance("0100", "A"), Insurance("2013", "A", "y"), Insurance("3000", "A", ""),
                          Insurance("3000", "A", "N"), Insurance("0100", "B")});
  // The part may stand anywhere: 0100 starts with 01 and 2013 has it in the middle.
  EXPECT_EQ(Dwsbbms(*list->SelectByDwsbbmPart("01")), "0100 2013 0100 ");
  // An empty part selects nothing, though every string contains it.
  EXPECT_EQ(list->SelectByDwsbbmPart("")->GetCount(), 0);
  EXPECT_EQ(Dwsbbms(*list->SelectByDwsbbm("0100")), "0100 0100 ");
  EXPECT_NE(list->SelectByDwsbbm("0100")->GetDwcbxxItem(0).Get(), list->GetDwcbxxItem(0).Get());  // clones
  EXPECT_EQ(list->CountValid(), 3);                                                               // "Y", "y", "Y"
  // Takes the agency first, while DeleteByDwsbbmAndAgency takes it second; both are strings, so
  // swapped arguments compile unnoticed.
  EXPECT_EQ(list->FindByAgencyAndDwsbbm("B", "0100").Get(), list->GetDwcbxxItem(4).Get());
  // Adjacent matches matter: a forward loop that removes index 2 and goes on to 3 would skip the
  // second 3000, which has moved to 2.
  list->DeleteByDwsbbmAndAgency("3000", "A");  // two adjacent entries
  EXPECT_EQ(Dwsbbms(*list), "0100 2013 0100 ");
}

TEST_F(CbjfxxglItemsTest, RegistrationFindsTakeTheFirstForUnitsAndTheLastForProjects) {
  auto units = service_->NewDwdjxxItems();
  auto projects = service_->NewGcxmdjxxItems();
  // Two entries share office A, so a find by office alone has to choose: units give S1, projects
  // S2. With the section added the match is unique.
  for (const char* section : {"S1", "S2"}) {
    auto unit = service_->NewDwdjxxItem();
    unit->SetZgswjgDm("A");
    unit->SetZgswksDm(section);
    units->Add(unit.Get());
    auto project = service_->NewGcxmdjxxItem();
    project->SetZgswjgDm("A");
    project->SetZgswksDm(section);
    projects->Add(project.Get());
  }
  EXPECT_EQ(units->FindByTaxOffice("A")->GetZgswksDm(), "S1");
  EXPECT_EQ(projects->FindByTaxOffice("A")->GetZgswksDm(), "S2");
  EXPECT_EQ(units->FindByTaxOfficeAndSection("A", "S2")->GetZgswksDm(), "S2");
  EXPECT_EQ(projects->FindByTaxOfficeAndSection("A", "S1")->GetZgswksDm(), "S1");
  // Office codes are compared with regard to letter case.
  EXPECT_EQ(units->FindByTaxOffice("a"), nullptr);
}

TEST_F(CbjfxxglItemsTest, ProjectSelection) {
  auto list = service_->NewGcxmcbxxItems();
  const std::pair<const char*, const char*> projects[] = {{"G12", "大桥"}, {"G3", "隧道"}, {"X123", "桥梁"}};
  for (const auto& [id, name] : projects) {
    auto item = service_->NewGcxmcbxxItem();
    item->SetGcxmId(id);
    item->SetGcxmMc(name);
    list->Add(item.Get());
  }
  // One empty part sets no condition, but two empty ones select nothing. Given together, both must
  // match: 12 is in G12 and X123, and 梁 then leaves X123 alone.
  const struct {
    const char* idPart;
    const char* namePart;
    int32_t count;
  } cases[] = {{"", "", 0}, {"12", "", 2}, {"", "桥", 2}, {"12", "梁", 1}, {"3", "隧", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(list->SelectByProject(c.idPart, c.namePart)->GetCount(), c.count) << c.idPart << c.namePart;
}

TEST_F(CbjfxxglItemsTest, ClonesAreDeepAndSubmissionClonesDropTheOutcome) {
  auto registration = service_->NewDwdjxxItem();
  registration->SetZgswjgMc("南山");
  auto insurance = Insurance("0100", "A");
  insurance->SetSbdjxh("SB");
  registration->GetDwCbxxList()->Add(insurance.Get());
  auto copy = registration->Clone();
  EXPECT_EQ(copy->GetZgswjgMc(), "南山");
  ASSERT_EQ(copy->GetDwCbxxList()->GetCount(), 1);
  auto copied = copy->GetDwCbxxList()->GetDwcbxxItem(0);
  EXPECT_NE(copied.Get(), insurance.Get());
  EXPECT_EQ(copied->GetSbdjxh(), "SB");
  // Changes the copy alone; the original keeps 0100, so the nested list was cloned entry by entry.
  copied->SetDwsbbm("changed");
  EXPECT_EQ(insurance->GetDwsbbm(), "0100");

  auto submitted = service_->NewDwgltjItem();
  submitted->SetCbuuid("U");
  submitted->SetZgswjgDm("A");
  submitted->SetCljgDm("00000");
  submitted->SetSbyy("x");
  // A submission's clone keeps the identifying fields and drops the outcome code and text, so it
  // counts as failed until a reply answers it.
  auto fresh = submitted->Clone();
  EXPECT_EQ(fresh->GetCbuuid(), "U");
  EXPECT_EQ(fresh->GetZgswjgDm(), "A");
  EXPECT_EQ(fresh->GetCljgDm(), "");
  EXPECT_EQ(fresh->GetSbyy(), "");

  auto project = service_->NewGcxmgltjItem();
  project->SetGcxmId("G");
  project->SetCljgDm("00000");
  EXPECT_EQ(project->Clone()->GetGcxmId(), "G");
  EXPECT_EQ(project->Clone()->GetCljgDm(), "");

  auto record = service_->NewGcxmwgljcxxItem();
  record->SetZzjgdm("Z");
  record->SetXmszdxzqhMc("南山");
  EXPECT_EQ(record->Clone()->GetZzjgdm(), "Z");
  EXPECT_EQ(record->Clone()->GetXmszdxzqhMc(), "南山");
}

// Failed submissions come first by the lists' quicksort (pivot at the middle index): each group ends where
// the partitions leave it, traced by hand from the sort for these lists.
TEST_F(CbjfxxglItemsTest, FailuresFirstInTheQuicksortsOrder) {
  // In the first case pivot a swaps with c, giving E1 E2 c b a; the left part then swaps E1 with
  // its pivot E2. In the second, the trailing blank in "00000 " makes E1 a failure, and it trades
  // places with a while the pivot b stays.
  const struct {
    std::vector<std::pair<const char*, const char*>> entries;  // cbuuid, cljgDm
    const char* sorted;
  } cases[] = {
      {{{"E1", "E"}, {"E2", ""}, {"a", "00000"}, {"b", "00000"}, {"c", "00000"}}, "E2 E1 c b a "},
      {{{"a", "00000"}, {"b", "00000"}, {"E1", "00000 "}}, "E1 b a "},
      {{{"a", "00000"}, {"E1", "10001"}}, "E1 a "},
      {{{"a", "00000"}}, "a "},
  };
  for (const auto& c : cases) {
    auto list = service_->NewDwgltjItems();
    for (const auto& [cbuuid, code] : c.entries) {
      auto item = service_->NewDwgltjItem();
      item->SetCbuuid(cbuuid);
      item->SetCljgDm(code);
      list->Add(item.Get());
    }
    list->SortFailuresFirst();
    std::string order;
    for (int32_t i = 0; i < list->GetCount(); ++i) order += list->GetDwgltjItem(i)->GetCbuuid() + " ";
    EXPECT_EQ(order, c.sorted);
  }
}

}  // namespace

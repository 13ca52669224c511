// The by-type wage grid keeps what each shown entry allows with the texts it wrote: a person written again
// (after an edit, a fee choice, or a fresh person from the service) shows its new texts and edit rights,
// and the other persons keep theirs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "host/scripted/wage_type_items.h"
#include "vcl/controls/form.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/wage/wage_type_grid.h"

namespace velquor {
namespace {

const host::WageFee kTwoChoices{{{"A", "480.00", "按基数"}, {"B", "960.00", "按工资"}}, "A"};

host::WageTypeEntry InsuredEntry(const std::string& code, double wage) {
  host::WageTypeEntry entry;
  entry.typeCode = code;
  entry.insured = 1;
  entry.wage = wage;
  entry.unitFee = kTwoChoices;
  return entry;
}

host::WageTypePerson GridPerson(const std::string& id, const std::string& idType) {
  host::WageTypePerson person;
  person.person.personId = id;
  person.person.name = "职工" + id;
  person.person.idType = idType;
  person.person.idNumber = "ID" + id;
  person.entries = {InsuredEntry("110", 6000), InsuredEntry("210", 6000)};
  return person;
}

class WageTypeGridTest : public ::testing::Test {
protected:
  WageTypeGridTest() {
    form = vcl::Create<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, 1200, 600);
    WageTypeGridLayout layout;
    layout.withMonths = false;
    layout.typeColumnWidth = 150;
    typeGrid = new TWageTypeGrid(form, form, WageTypeNames("110;210"), layout);
  }
  ~WageTypeGridTest() override {
    delete typeGrid;
    form->Free();
  }
  grid::TAdvStringGrid& Grid() { return typeGrid->Grid(); }

  testing::ViewServices services;
  vcl::TForm* form = nullptr;
  TWageTypeGrid* typeGrid = nullptr;
};

TEST_F(WageTypeGridTest, APersonWrittenAgainShowsItsNewTextsAndEditRights) {
  host::WageTypePerson first = GridPerson("P1", "201");
  host::WageTypePerson second = GridPerson("P2", "202");
  second.entries[1].insured = 0;
  typeGrid->Show(rtl::MakeCom<host::WageTypePersonList>(std::vector{first, second}).Get(), 3, nullptr);
  grid::TAdvStringGrid& grid = Grid();
  // Columns: 6 = "110", 7 = "210"; P1 on rows 1-3, P2 on rows 4-6.
  EXPECT_EQ(grid.Cells(2, 1), "居民身份证");
  EXPECT_EQ(grid.Cells(2, 4), "军官证");
  EXPECT_EQ(grid.Cells(6, 1), "6,000.00");
  EXPECT_EQ(grid.Cells(6, 2), "480.00|按基数");
  EXPECT_EQ(grid.Cells(6, 3), "--");  // the personal share offers no choice
  EXPECT_TRUE(grid.CanEditCell(6, 2));
  EXPECT_FALSE(grid.CanEditCell(6, 3));
  EXPECT_TRUE(grid.CanEditCell(7, 1));
  EXPECT_FALSE(grid.CanEditCell(7, 4));

  // The service hands back a new object for P1: another wage and unit choice, choices for the personal
  // share, and no longer insured in 210.
  first.entries[0].wage = 7000.5;
  first.entries[0].unitFee.selected = "B";
  first.entries[0].personalFee = kTwoChoices;
  first.entries[1].insured = 0;
  auto changed = rtl::MakeCom<host::WageTypePersonItem>(first);
  typeGrid->WritePerson(0, *changed);
  EXPECT_EQ(typeGrid->PersonAt(0).Get(), changed.Get());
  EXPECT_EQ(grid.Cells(6, 1), "7,000.50");
  EXPECT_EQ(grid.Cells(6, 2), "960.00|按工资");
  EXPECT_EQ(grid.Cells(6, 3), "480.00|按基数");
  EXPECT_TRUE(grid.CanEditCell(6, 3));
  for (int row : {1, 2, 3}) {
    EXPECT_EQ(grid.Cells(7, row), "--") << row;
    EXPECT_FALSE(grid.CanEditCell(7, row)) << row;
  }
  // P2 is as it was.
  EXPECT_EQ(grid.Cells(6, 4), "6,000.00");
  EXPECT_TRUE(grid.CanEditCell(6, 5));
  EXPECT_FALSE(grid.CanEditCell(7, 4));

  // A new page forgets the old one's persons.
  typeGrid->Show(rtl::MakeCom<host::WageTypePersonList>(std::vector{second}).Get(), 3, nullptr);
  EXPECT_EQ(grid.Cells(2, 1), "军官证");
  EXPECT_TRUE(grid.CanEditCell(6, 1));
  EXPECT_FALSE(grid.CanEditCell(7, 1));
  EXPECT_FALSE(grid.CanEditCell(6, 3));
}

}  // namespace
}  // namespace velquor

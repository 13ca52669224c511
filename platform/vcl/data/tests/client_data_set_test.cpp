/*
 * Drives a client dataset through its public interface: moving, inserting, posting, cancelling,
 * deleting, events, searching, filtering and closing. The fixture gives each test a fresh, open
 * and empty dataset with two string fields and an integer one, and AddPeople fills in four records
 * whose order and repeated values the expectations count on. Names walks the visible records and
 * so moves the cursor; the position has to be set again before a test goes on from a known record.
 */
#include "vcl/data/client_data_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/exception.h"
#include "vcl/data/database_error.h"

namespace vcl {
namespace {

class DataSetTest : public ::testing::Test {
protected:
  // The definitions must be in place before CreateDataSet, which builds the fields from them.
  void SetUp() override {
    data.FieldDefs().Add("NAME", TFieldType::ftString, 20);
    data.FieldDefs().Add("CITY", TFieldType::ftString, 20);
    data.FieldDefs().Add("AGE", TFieldType::ftInteger);
    data.CreateDataSet();
  }

  void Add(const std::string& name, const std::string& city, int age) {
    data.Append();
    data.FieldByName("NAME").SetAsString(name);
    data.FieldByName("CITY").SetAsString(city);
    data.FieldByName("AGE").SetAsInteger(age);
    data.Post();
  }

  // Beijing and the age 30 occur twice, and Zhang and Zhao share the prefix Zha, so searches and
  // filters meet several candidates.
  void AddPeople() {
    Add("Zhang", "Beijing", 30);
    Add("Li", "Shanghai", 25);
    Add("Wang", "Beijing", 41);
    Add("Zhao", "Beihai", 30);
  }

  // The names of the records seen, first to last.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // Next on the last record stays there and sets Eof, so the loop ends once the last name has
    // been taken; an empty view is at Eof from the start and gives an empty list.
    for (data.First(); !data.Eof(); data.Next()) names.push_back(data.FieldByName("name").AsString());
    return names;
  }

  std::string Current() { return data.FieldByName("NAME").AsString(); }

  TClientDataSet data;
};

TEST_F(DataSetTest, NavigationSetsBofEofAndRecNo) {
  EXPECT_TRUE(data.Bof());
  EXPECT_TRUE(data.Eof());
  EXPECT_EQ(data.RecNo(), 0);
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(Current(), "");  // fields of an empty dataset read as null

  Add("A", "x", 1);
  Add("B", "x", 2);
  Add("C", "x", 3);
  EXPECT_EQ(data.RecordCount(), 3);
  EXPECT_EQ(data.RecNo(), 3);  // standing on the record just posted
  data.First();
  EXPECT_TRUE(data.Bof());
  EXPECT_FALSE(data.Eof());
  EXPECT_EQ(Current(), "A");
  data.Next();
  data.Next();
  EXPECT_EQ(data.RecNo(), 3);
  EXPECT_FALSE(data.Eof());
  data.Next();  // past the last record: Eof, still on it
  EXPECT_TRUE(data.Eof());
  EXPECT_EQ(Current(), "C");
  // Eof is a flag and not a position past the end: from record 3, Prior goes straight to record 2.
  data.Prior();
  EXPECT_EQ(Current(), "B");
  EXPECT_FALSE(data.Bof());
  data.Prior();
  // The first Prior reached A; this one finds nothing before it and sets Bof without moving.
  data.Prior();
  EXPECT_TRUE(data.Bof());
  EXPECT_EQ(data.RecNo(), 1);
  data.Last();
  EXPECT_TRUE(data.Eof());
  EXPECT_EQ(Current(), "C");
  data.SetRecNo(2);
  EXPECT_EQ(Current(), "B");
  // Record numbers run from 1 to RecordCount, so with three records both 4 and 0 are refused.
  EXPECT_THROW(data.SetRecNo(4), rtl::EOutOfRange);
  EXPECT_THROW(data.SetRecNo(0), rtl::EOutOfRange);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(DataSetTest, InsertGoesBeforeTheCurrentRecordAppendAfterTheLast) {
  Add("A", "x", 1);
  Add("C", "x", 3);
  data.First();
  data.Next();
  data.Insert();
  EXPECT_EQ(data.State(), TDataSetState::dsInsert);
  // A record being inserted has no number yet; once posted it is record 2, in front of C, where
  // the cursor stood.
  EXPECT_EQ(data.RecNo(), -1);
  data.FieldByName("NAME").SetAsString("B");
  data.Post();
  EXPECT_EQ(data.RecNo(), 2);
  EXPECT_EQ(Current(), "B");
  // Standing on the first record shows that Append does not depend on the current position.
  data.First();
  data.Append();
  data.FieldByName("NAME").SetAsString("D");
  data.Post();
  EXPECT_EQ(data.RecNo(), 4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(DataSetTest, PostCancelAndMovingInEditMode) {
  AddPeople();
  EXPECT_THROW(data.Post(), EDatabaseError);  // not editing

  data.First();
  data.Edit();
  data.FieldByName("AGE").SetAsInteger(31);
  data.Cancel();
  EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
  // The 31 is gone and the field reads 30 again, the age posted by AddPeople.
  EXPECT_EQ(data.FieldByName("AGE").AsInteger(), 30);

  data.Edit();
  data.FieldByName("AGE").SetAsInteger(32);
  data.Next();  // moving posts the change
  EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
  data.First();
  EXPECT_EQ(data.FieldByName("AGE").AsInteger(), 32);

  data.Append();  // an untouched new record is dropped when moving on
  data.First();
  EXPECT_EQ(data.RecordCount(), 4);
  data.Append();
  data.FieldByName("NAME").SetAsString("Sun");
  data.Append();  // a changed one is posted first
  // The untouched second record is dropped, so the count goes from 4 to 5 for Sun alone, and the
  // cursor returns to Sun.
  data.Cancel();
  EXPECT_EQ(data.RecordCount(), 5);
  EXPECT_EQ(Current(), "Sun");

  data.Insert();
  data.Delete();  // deleting a record being inserted cancels it
  EXPECT_EQ(data.RecordCount(), 5);
}

TEST_F(DataSetTest, DeleteStaysOnTheNextRecord) {
  AddPeople();
  data.SetRecNo(2);
  data.Delete();
  // Li was record 2; Wang moves up from 3 to 2, so the number stays while the record changes.
  EXPECT_EQ(Current(), "Wang");
  EXPECT_EQ(data.RecNo(), 2);
  data.Last();
  data.Edit();
  data.FieldByName("NAME").SetAsString("changed");
  data.Delete();  // deleting in Edit drops the change with the record
  // Zhao was last, so with no next record the cursor falls back to Wang; four records less Li and
  // Zhao leave two.
  EXPECT_EQ(Current(), "Wang");
  EXPECT_EQ(data.RecordCount(), 2);
  data.Delete();
  data.Delete();
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_TRUE(data.Eof());
  EXPECT_THROW(data.Delete(), EDatabaseError);
  data.Edit();  // editing an empty dataset inserts
  EXPECT_EQ(data.State(), TDataSetState::dsInsert);
}

TEST_F(DataSetTest, EventsAndRequiredFields) {
  TClientDataSet orders;
  orders.FieldDefs().Add("ID", TFieldType::ftInteger, 0, true);
  orders.FieldDefs().Add("STATUS", TFieldType::ftString, 10);
  orders.CreateDataSet();
  std::vector<std::string> calls;
  int nextId = 1;
  orders.OnNewRecord = [&](TClientDataSet& d) {
    calls.push_back("new");
    d.FieldByName("STATUS").SetAsString("draft");
  };
  orders.BeforePost = [&](TClientDataSet& d) {
    calls.push_back("before");
    // Abort raises EAbort inside the event, and Post lets it through to the caller without storing
    // the record.
    if (d.FieldByName("STATUS").AsString() == "locked") rtl::Abort();
  };
  orders.AfterPost = [&](TClientDataSet&) { calls.push_back("after"); };
  orders.AfterScroll = [&](TClientDataSet&) { calls.push_back("scroll"); };

  orders.Append();
  EXPECT_EQ(orders.FieldByName("STATUS").AsString(), "draft");
  try {
    orders.Post();
    ADD_FAILURE() << "posted without the required ID";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'ID' must have a value");
  }
  // A failed Post keeps the record in insert mode, so the ID can be filled in and the same record
  // posted again.
  EXPECT_EQ(orders.State(), TDataSetState::dsInsert);
  orders.FieldByName("ID").SetAsInteger(nextId++);
  orders.Post();
  // There are two "before" entries because BeforePost had already run in the Post that failed for
  // want of an ID; that attempt has no "after".
  EXPECT_EQ(calls, (std::vector<std::string>{"new", "scroll", "before", "before", "after"}));

  orders.Edit();
  orders.FieldByName("STATUS").SetAsString("locked");
  EXPECT_THROW(orders.Post(), rtl::EAbort);
  EXPECT_EQ(orders.State(), TDataSetState::dsEdit);
  // Without this the pending "locked" would be posted by the next Append, and BeforePost would
  // abort again.
  orders.Cancel();

  // Defaults from OnNewRecord are not a change: moving on drops the record.
  orders.Append();
  orders.First();
  EXPECT_EQ(orders.RecordCount(), 1);

  calls.clear();
  orders.Next();  // already on the last record: no scroll
  orders.First();
  // First reports a scroll even though the single record stays current, while Next, which could
  // not move, reports none.
  EXPECT_EQ(calls, (std::vector<std::string>{"scroll"}));
}

TEST_F(DataSetTest, LocateByOneOrMoreFields) {
  AddPeople();
  data.First();
  // Field names are separated by semicolons and paired with the keys by position. Beijing alone
  // would stop at Zhang; the age 41 leads on to Wang.
  EXPECT_TRUE(data.Locate("CITY;AGE", {"Beijing", 41}));
  EXPECT_EQ(Current(), "Wang");
  EXPECT_FALSE(data.Locate("name", {"li"}));
  EXPECT_EQ(Current(), "Wang");  // stays put
  EXPECT_TRUE(data.Locate("name", {"li"}, {loCaseInsensitive}));
  EXPECT_EQ(Current(), "Li");
  // The search begins at the first record and not at the cursor: from Li onward the first match
  // would be Zhao, yet Zhang is found.
  EXPECT_TRUE(data.Locate("NAME", {"Zha"}, {loPartialKey}));
  EXPECT_EQ(Current(), "Zhang");
  // Spaces around the field names are ignored, and the text "30" is converted to match an integer
  // field. Zhang and Zhao both fit, and the earlier one wins.
  EXPECT_TRUE(data.Locate(" city ; age ", {"bei", "30"}, {loPartialKey, loCaseInsensitive}));
  EXPECT_EQ(Current(), "Zhang");
  EXPECT_TRUE(data.Locate("AGE", {25}));
  EXPECT_EQ(data.RecNo(), 2);
  try {
    data.Locate("PHONE", {"1"});
    ADD_FAILURE() << "unknown field accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'PHONE' not found");
  }
  // Two fields with one key are refused; the search does not fall back to NAME alone.
  EXPECT_THROW(data.Locate("NAME;AGE", {"Li"}), EDatabaseError);
}

TEST_F(DataSetTest, FilterTextAndFilterEvent) {
  AddPeople();
  data.SetFilter("CITY = 'Beijing'");
  EXPECT_EQ(data.RecordCount(), 4);  // not filtered yet
  data.SetFiltered(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Zhang", "Wang"}));
  EXPECT_EQ(data.RecordCount(), 2);
  // A trailing asterisk compares the prefix, so Beijing and Beihai both pass, and AGE = 30 then
  // removes Wang, who is 41. New text takes effect at once while the filter is on.
  data.SetFilter("CITY = 'Bei*' and AGE = 30");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Zhang", "Zhao"}));
  data.SetFilter("[CITY] <> 'Beijing'");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Li", "Zhao"}));
  data.SetFilter("");
  data.OnFilterRecord = [](TClientDataSet& d, bool& accept) { accept = d.FieldByName("AGE").AsInteger() >= 30; };
  // Switching the filter off and on applies the event just assigned: ages 30, 41 and 30 pass, and
  // Li with 25 does not.
  data.SetFiltered(false);
  data.SetFiltered(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Zhang", "Wang", "Zhao"}));

  // A record changed so that it no longer passes leaves the view; the next one is current.
  data.First();
  data.Edit();
  data.FieldByName("AGE").SetAsInteger(20);
  data.Post();
  EXPECT_EQ(data.RecordCount(), 2);
  EXPECT_EQ(Current(), "Wang");
  // Zhang was hidden, not deleted, so all four records are counted again.
  data.SetFiltered(false);
  EXPECT_EQ(data.RecordCount(), 4);
}

TEST_F(DataSetTest, BadFiltersRaiseAndChangeNothing) {
  AddPeople();
  // In order: no operator, an unclosed quote, the unsupported OR, no field name, and a bare word
  // as a value. They are refused on assignment, although filtering is off.
  for (const char* text : {"CITY 'Beijing'", "CITY = 'Bei", "CITY = 'a' OR AGE = 1", "= 1", "AGE = abc"}) {
    EXPECT_THROW(data.SetFilter(text), EDatabaseError) << text;
  }
  // An unknown field name passes here and is noticed when the filter is switched on; that failure
  // leaves Filtered off and all records visible.
  data.SetFilter("PHONE = '1'");
  EXPECT_THROW(data.SetFiltered(true), EDatabaseError);
  EXPECT_FALSE(data.Filtered());
  EXPECT_EQ(data.RecordCount(), 4);
}

TEST_F(DataSetTest, OpeningClosingAndEmptying) {
  AddPeople();
  // Emptying removes the records but leaves the dataset open, so CreateDataSet is refused until
  // Close.
  data.EmptyDataSet();
  EXPECT_EQ(data.RecordCount(), 0);
  EXPECT_TRUE(data.Active());
  EXPECT_THROW(data.CreateDataSet(), EDatabaseError);
  data.Close();
  EXPECT_FALSE(data.Active());
  EXPECT_EQ(data.State(), TDataSetState::dsInactive);
  EXPECT_EQ(data.FindField("NAME"), nullptr);
  EXPECT_THROW(data.First(), EDatabaseError);
  EXPECT_THROW(data.Append(), EDatabaseError);
  EXPECT_THROW(data.RecordCount(), EDatabaseError);
  EXPECT_THROW(data.SetActive(true), EDatabaseError);  // nothing to open
  // Close drops the fields but keeps the definitions, so the same three fields are built again
  // without new Add calls.
  data.CreateDataSet();
  EXPECT_EQ(data.FieldCount(), 3);
  EXPECT_EQ(data.Fields(2).FieldName(), "AGE");
  EXPECT_THROW(data.Fields(3), rtl::EOutOfRange);

  TClientDataSet bad;
  EXPECT_THROW(bad.CreateDataSet(), EDatabaseError);
  bad.FieldDefs().Add("CODE", TFieldType::ftString);
  EXPECT_THROW(bad.CreateDataSet(), EDatabaseError);  // a string field needs a size
  EXPECT_THROW(bad.FieldDefs().Add("code", TFieldType::ftInteger), EDatabaseError);
}

TEST_F(DataSetTest, ControlsDisabledNests) {
  EXPECT_FALSE(data.ControlsDisabled());
  data.DisableControls();
  data.DisableControls();
  data.EnableControls();
  // The calls are counted: after two disables a single enable is not enough.
  EXPECT_TRUE(data.ControlsDisabled());
  data.EnableControls();
  EXPECT_FALSE(data.ControlsDisabled());
}

}  // namespace
}  // namespace vcl

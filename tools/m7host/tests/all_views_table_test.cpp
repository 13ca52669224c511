/*
 * Feeds small tables to ParseViewSweepTable as text and checks the entry built for each menu code,
 * then the messages for lines it refuses. A table line is a menu code followed by an action: area,
 * dialog, params and asks fill fields of their own in the code's entry, while click and wait
 * become its steps. Lines of one code need not stand together, but they keep their order.
 */
#include "all_views_table.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"

namespace {

using m7host::ParseViewSweepTable;
using m7host::ScriptVerb;

TEST(ViewSweepTableTest, GathersEachCodesAreasDialogButtonsAndStepsInOrder) {
  const m7host::ViewSweepTable table = ParseViewSweepTable(
      "# comment\n"
      "01-04-02-00 click btnSearch\n"
      "\n"
      "01-06-07-00 area 45\n"
      "01-04-02-00 wait 500\n"
      "01-03-01-05 dialog btnOK\n"
      "01-06-07-00 area 4403\n"
      "01-16-03-00 params param={\"yblsh\":\"DWGZZE2026120101\",\"tjsj\":\"2026-12-01 09:20:00\"}\n"
      "01-16-03-00 click btnSearch\n"
      "01-14-01-00 asks yes\n",
      "table.txt");
  // Ten lines, one a comment and one blank, leave eight actions on five different codes.
  ASSERT_EQ(table.size(), 5u);
  const m7host::ViewSweepEntry& records = table.at("01-04-02-00");
  ASSERT_EQ(records.steps.size(), 2u);
  EXPECT_EQ(records.steps[0].verb, ScriptVerb::Click);
  EXPECT_EQ(records.steps[0].name, "btnSearch");
  EXPECT_EQ(records.steps[1].verb, ScriptVerb::Wait);
  EXPECT_EQ(records.steps[1].number, 500);
  EXPECT_TRUE(records.areas.empty());
  EXPECT_EQ(table.at("01-06-07-00").areas, (std::vector<std::string>{"45", "4403"}));
  EXPECT_TRUE(table.at("01-06-07-00").steps.empty());
  EXPECT_EQ(table.at("01-03-01-05").dialogButtons, std::vector<std::string>{"btnOK"});
  EXPECT_TRUE(records.params.empty());
  // The parameter string is taken as written, blanks inside it too, and is no step.
  const m7host::ViewSweepEntry& detail = table.at("01-16-03-00");
  EXPECT_EQ(detail.params, "param={\"yblsh\":\"DWGZZE2026120101\",\"tjsj\":\"2026-12-01 09:20:00\"}");
  ASSERT_EQ(detail.steps.size(), 1u);
  EXPECT_EQ(detail.steps[0].verb, ScriptVerb::Click);
  // The answer to the question asked as the view loads is queued before it opens, not a step after.
  const m7host::ViewSweepEntry& asking = table.at("01-14-01-00");
  EXPECT_TRUE(asking.steps.empty());
  ASSERT_EQ(asking.openingAnswers.size(), 1u);
  EXPECT_EQ(asking.openingAnswers[0].verb, ScriptVerb::Answer);
  // The expected number is taken from parsing answer yes, so the test holds asks and answer to one
  // meaning of yes.
  EXPECT_EQ(asking.openingAnswers[0].number, m7host::ParseScript("answer yes", "script")[0].number);
}

TEST(ViewSweepTableTest, RefusesALineWithoutACodeOrAStepTheScriptCannotTake) {
  struct Case {
    const char* text;
    const char* message;
  };
  // 01-04-02 has three groups where a code has four, and 01-04-02-00 alone has no action; both get
  // the same message.
  const Case cases[] = {
      {"click btnSearch\n", "table.txt line 1: needs a menu code"},
      {"01-04-02\n", "table.txt line 1: needs a menu code"},
      {"01-04-02-00\n", "table.txt line 1: needs a menu code"},
      {"# one\n01-04-02-00 press btnSearch\n", "table.txt line 2: unknown action \"press\""},
      {"01-04-02-00 wait soon\n", "table.txt line 1: wait needs a number"},
      {"01-03-03-00 params\n", "table.txt line 1: params needs a key=value text"},
      {"\n01-14-01-00 asks perhaps\n", "table.txt line 2: "},
      {"01-03-03-00 params yblsh=A\n01-03-03-00 params yblsh=B\n",
       "table.txt line 2: the code has its parameters already"},
  };
  for (const Case& c : cases) {
    try {
      ParseViewSweepTable(c.text, "table.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const rtl::Exception& e) {
      // rfind from position 0 matches at the very start alone, so a case may give just a prefix,
      // as asks perhaps does.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace

// The home page's item lists: adding, replacing, deleting, letter case, bad messages, the new flag and
// the navigation icon's settings.

#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "velquor/home/homepage/home_items.h"

namespace velquor {
namespace {

using nlohmann::json;

// Exercises the functions that keep a home page list as a JSON array: ApplyItemMessage reads a
// message text and adds or deletes by function code, ClearNewFlag marks an entry as opened, and
// HasNewItem and HasPendingItem query the result. The array handed in is the state the calls
// share, so the order of calls within a test matters. Item builds such a message by joining
// strings without escaping, so its arguments must not contain quotes or backslashes.
std::string Item(const std::string& code, const std::string& message, const std::string& action) {
  return R"({"funccode":")" + code + R"(","funcparam":"p=1;","message":")" + message + R"(","action":")" + action +
         R"("})";
}

// Joins code and message in list order, so that one comparison covers the order, the codes and the
// texts.
std::vector<std::string> Codes(const json& items) {
  std::vector<std::string> codes;
  for (const auto& item : items) codes.push_back(item["funccode"].get<std::string>() + ":" + item["message"].get<std::string>());
  return codes;
}

TEST(HomeItemsTest, AddingAPresentCodeMovesItToTheEndWithTheNewMessageAndKeepsItsOldNewFlag) {
  json items = json::array();
  ASSERT_EQ(ApplyItemMessage(items, Item("A", "one", "add"), "2026-01-01 08:00:00"), ItemChange::Added);
  ASSERT_EQ(ApplyItemMessage(items, Item("B", "two", "add"), "2026-01-01 08:00:01"), ItemChange::Added);
  ASSERT_TRUE(ClearNewFlag(items, 0));  // A opened
  // Replacing is reported as Added too; there is no separate result for it.
  EXPECT_EQ(ApplyItemMessage(items, Item("A", "three", "add"), "2026-01-01 09:30:00"), ItemChange::Added);
  EXPECT_EQ(Codes(items), (std::vector<std::string>{"B:two", "A:three"}));
  EXPECT_FALSE(items[1]["isNew"].get<bool>());  // opened before: no red point again
  EXPECT_TRUE(items[0]["isNew"].get<bool>());
  EXPECT_EQ(items[1]["time"], "2026-01-01 09:30:00");
  EXPECT_EQ(items[1]["funcparam"], "p=1;");
  EXPECT_TRUE(HasNewItem(items));
  // Index 0 is B by now, since A moved to the end; with B's flag gone no new entry is left.
  ClearNewFlag(items, 0);
  EXPECT_FALSE(HasNewItem(items));
}

TEST(HomeItemsTest, DeleteRemovesOnlyAPresentCodeAndOtherActionsChangeNothing) {
  json items = json::array();
  ApplyItemMessage(items, Item("M7300-01-02-01-00", "x", "add"), "t");
  struct Case {
    const char* text;
    ItemChange change;
    size_t size;
  };
  // The cases run one after another on the same list: the first four must leave the single entry
  // alone so that the last can delete it. Codes and actions are compared with their letter case,
  // and a delete needs no message.
  const Case cases[] = {
      {R"({"funccode":"m7300-01-02-01-00","message":"","action":"delete"})", ItemChange::Unchanged, 1},  // case differs
      {R"({"funccode":"M7300-01-02-01-00","message":"y","action":"ADD"})", ItemChange::Unchanged, 1},
      {R"({"funccode":"M7300-01-02-01-00","message":"y","action":""})", ItemChange::Unchanged, 1},
      {R"({"funccode":"M7300-01-05-01-00","action":"delete"})", ItemChange::Unchanged, 1},
      {R"({"funccode":"M7300-01-02-01-00","funcparam":"","message":"","action":"delete"})", ItemChange::Deleted, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyItemMessage(items, c.text, "t"), c.change) << c.text;
    EXPECT_EQ(items.size(), c.size) << c.text;
  }
  // The list is empty again, so the lower-case code is simply a new entry.
  EXPECT_EQ(ApplyItemMessage(items, R"({"funccode":"m7300-01-02-01-00","action":"add"})", "t"), ItemChange::Added);
  EXPECT_EQ(items[0]["message"], "");  // a missing message is an empty one
}

TEST(HomeItemsTest, BadMessagesAreRefusedWithoutTheirContentAndLeaveTheList) {
  json items = json::array();
  ApplyItemMessage(items, Item("A", "kept", "add"), "t");
  // Broken or empty text, JSON that is not an object, a missing code, and fields of the wrong
  // type. The last one is cut off inside a string, with personal-looking content before the break.
  const char* bad[] = {"not json {", "", "[1,2]", "\"text\"", R"({"action":"add"})", R"({"funccode":5,"action":"add"})",
                       R"({"funccode":"A","action":true})", R"({"funccode":"A","message":3,"action":"add"})",
                       R"({"funccode":"A","message":"secret-430521199001011234","action":"add)"};
  for (const char* text : bad) {
    try {
      ApplyItemMessage(items, text, "t");
      // Reached just when no exception came, which would mean the message was taken.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const rtl::Exception& e) {
      // A parser's error text may quote its input, so the exception's text is searched for the
      // number in the message.
      EXPECT_EQ(std::string(e.what()).find("430521199001011234"), std::string::npos);
    }
  }
  EXPECT_EQ(Codes(items), std::vector<std::string>{"A:kept"});
}

TEST(HomeItemsTest, ManyItemsAreAllKept) {
  json items = json::array();
  // More entries than the panel could show at once; the list itself sets no limit at this size.
  for (int i = 0; i < 60; ++i) ApplyItemMessage(items, Item("F" + std::to_string(i), "m", "add"), "t");
  ASSERT_EQ(items.size(), 60u);
  EXPECT_EQ(items[59]["funccode"], "F59");
  // Valid indexes run from 0 to 59; the size itself and a negative index return false instead of
  // touching the array.
  EXPECT_FALSE(ClearNewFlag(items, 60));
  EXPECT_FALSE(ClearNewFlag(items, -1));
}

TEST(HomeItemsTest, PendingItemsOfEitherListAndTheTextsProducersAndTheHostGet) {
  json todo = json::array(), reminders = json::array();
  ApplyItemMessage(reminders, Item("jfgzyc4403", "m", "add"), "t");
  // The to-do list is empty, so the hit comes from the reminders; the next check shows that letter
  // case counts.
  EXPECT_TRUE(HasPendingItem(todo, reminders, "jfgzyc4403"));
  EXPECT_FALSE(HasPendingItem(todo, reminders, "JFGZYC4403"));
  // Compared as text and not as parsed JSON, so the order of the keys is fixed as well, and the
  // empty parameter is still written.
  EXPECT_EQ(ItemMessageText("M7300-01-02-01-00", "", "您还未下载职工参保数据，请及时下载。", "add"),
            R"({"funccode":"M7300-01-02-01-00","funcparam":"","message":"您还未下载职工参保数据，请及时下载。","action":"add"})");
  // The flag picks the picture, top_dbsx2 for new items and top_dbsx1 without, and the same
  // picture serves the normal, focused and selected states.
  EXPECT_EQ(NavMessageIconSettings("M7", true),
            "AppCode=M7;NormalIcoImg=\\Images\\Navbar\\top_dbsx2.png;FocusedIcoImg=\\Images\\Navbar\\top_dbsx2.png;"
            "SelectedIcoImg=\\Images\\Navbar\\top_dbsx2.png;");
  EXPECT_EQ(NavMessageIconSettings("M7", false),
            "AppCode=M7;NormalIcoImg=\\Images\\Navbar\\top_dbsx1.png;FocusedIcoImg=\\Images\\Navbar\\top_dbsx1.png;"
            "SelectedIcoImg=\\Images\\Navbar\\top_dbsx1.png;");
  // The argument is a zero-based index, the shown number starts at one.
  EXPECT_EQ(ItemCaptionPrefix(0), "1. ");
}

}  // namespace
}  // namespace velquor

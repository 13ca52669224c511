/*
 * Checks that UpdateScope pairs each BeginUpdate with one EndUpdate, whether the scope ends
 * normally, early through End or by an exception. A small counting list shows the calls
 * themselves, and a real StringList shows their effect on its change notification.
 */
#include "rtl/update_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rtl/string_list.h"

namespace rtl {
namespace {

// Counts the open updates; EndUpdate raises when asked to, as a list whose OnChange raises does.
struct CountingList {
  int open = 0;
  int ended = 0;
  bool endRaises = false;
  void BeginUpdate() { ++open; }
  // The counts change before the exception is raised, so an update whose end fails still counts as
  // closed.
  void EndUpdate() {
    --open;
    ++ended;
    if (endRaises) throw std::runtime_error("end");
  }
};

TEST(UpdateScopeTest, TheUpdateEndsWhenAnExceptionLeavesTheScope) {
  CountingList list;
  try {
    UpdateScope update(list);
    UpdateScope inner(list);
    EXPECT_EQ(list.open, 2);
    throw std::runtime_error("fill");
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "fill");
  }
  EXPECT_EQ(list.open, 0);
  EXPECT_EQ(list.ended, 2);
}

TEST(UpdateScopeTest, EndClosesTheUpdateOnceBeforeTheScopeEnds) {
  CountingList list;
  {
    UpdateScope update(list);
    update.End();
    EXPECT_EQ(list.open, 0);
    // The second End and the destructor must both do nothing, which leaves ended at 1.
    update.End();
  }
  EXPECT_EQ(list.ended, 1);
}

// When the scope ends normally, the destructor lets the exception of EndUpdate out. While another
// exception unwinds the stack, a second one leaving the destructor would end the program, so
// "fill" arrives alone.
TEST(UpdateScopeTest, AFailureToEndTheUpdateReachesTheCallerUnlessAnotherExceptionIsInFlight) {
  CountingList list{.endRaises = true};
  EXPECT_THROW({ UpdateScope update(list); }, std::runtime_error);
  try {
    UpdateScope update(list);
    throw std::logic_error("fill");
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "fill");
  }
  EXPECT_EQ(list.open, 0);
}

TEST(UpdateScopeTest, AStringListNotifiesOnceWhenTheScopeEnds) {
  StringList list;
  int changes = 0;
  list.SetOnChange([&](StringList&) { ++changes; });
  {
    UpdateScope update(list);
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(changes, 0);
  }
  EXPECT_EQ(changes, 1);
  // The body's exception passes through WithinUpdate, and the update still ends, so adding "c"
  // raises the count from 1 to 2.
  EXPECT_THROW(WithinUpdate(list, [&] {
                 list.Add("c");
                 throw std::runtime_error("fill");
               }),
               std::runtime_error);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace rtl

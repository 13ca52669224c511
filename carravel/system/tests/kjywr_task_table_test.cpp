// The shipped task table enters every task of the company-account service so that the transport gives
// the result that the service accepts: answered later (2), answered at once (1), or either.

#include <gtest/gtest.h>

#include <string>

#include "carravel/transport/gateway/task_table.h"
#include "rtl/tests/test_files.h"

namespace {

TEST(KjywrTaskTableTest, TasksAnsweredLaterAreEnteredWithTheirFollowUp) {
  carravel::TTaskObj table;
  table.LoadXml(rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml"));
  struct Row {
    const char* accepts;
    std::vector<const char*> tasks;
    bool autoResponse;
  };
  const std::vector<Row> rows = {
      {"2 only",
       {"0001", "0024", "0025", "0026", "0041", "0073", "0092", "0110", "0113", "0141", "0142", "0169", "0184", "0201",
        "0203", "0225", "0226", "0251"},
       true},
      {"1 only", {"0027", "0029", "0064", "0139", "0140", "0185", "0227", "0320"}, false},
      {"1 or 2, entered as answered at once",
       {"0093", "0094", "0108", "0109", "0111", "0121", "0122", "0123", "0124"},
       false},
  };
  for (const Row& row : rows) {
    for (const char* id : row.tasks) {
      SCOPED_TRACE(std::string(row.accepts) + " " + id);
      carravel::TTaskInfo task;
      ASSERT_TRUE(table.Find(id, task));
      EXPECT_FALSE(task.request.url.empty());
      EXPECT_EQ(task.autoResponse, row.autoResponse);
      if (row.autoResponse) {
        EXPECT_GT(task.autoRep.attempt, 0);
        EXPECT_FALSE(task.autoRep.request.url.empty());
      }
    }
  }
}

}  // namespace

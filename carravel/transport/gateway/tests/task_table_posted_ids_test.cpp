// Every task id that the plug-ins post is in the shipped task table. The ids are read from the plug-ins'
// sources at test time (posted_task_ids.h); each is looked up in the stored table of the bin folder through
// the loader the product uses.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "carravel/core/tests/service_host.h"
#include "carravel/transport/gateway/task_table.h"
#include "carravel/transport/gateway/tests/posted_task_ids.h"
#include "host/base_funcs.h"
#include "host/host_config.h"

namespace carravel {
namespace {

using carravel::testing::CodeStringLiterals;
using carravel::testing::PostedTaskIds;

TEST(TaskTablePostedIdsTest, TheLiteralScanSeesCodeOnly) {
  const auto literals = CodeStringLiterals(
      "// \"0001\" in a comment\nPost(\"0002\", R\"({\"0003\": 1})\");\n"
      "/* \"0004\"\n */ f('\"', \"a\\\"b\", \"0005\");");
  const std::multimap<std::string, int> expected = {{"0002", 2}, {"a\\\"b", 4}, {"0005", 4}};
  EXPECT_EQ(literals, expected);
}

TEST(TaskTablePostedIdsTest, EveryTaskThePlugInsPostIsInTheShippedTable) {
  const std::map<std::string, std::string> posted = PostedTaskIds();
  // The scan finds the forms in use: a designated initialiser, named constants, helper arguments, a
  // five-digit id.
  for (const char* id : {"0193", "0235", "0217", "0290", "0126", "0321", "00130"}) {
    EXPECT_EQ(posted.count(id), 1u) << id;
  }
  EXPECT_GT(posted.size(), 120u);

  carravel::testing::ServiceHost& services = carravel::testing::ServiceHost::Instance();
  const host::HostConfig config =
      host::LoadHostConfig(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini", std::string(M7_BIN_DIR));
  services.library->instances[{host::IBaseFuncs::IID, "Default"}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(rtl::MakeCom<host::BaseFuncs>(config).Get()));
  services.Prepare(std::string(M7_BIN_DIR) + "/AppModules/MIREX/");
  FreeSharedTaskTable();
  const TTaskObj& table = SharedTaskTable();
  std::string missing;
  for (const auto& [id, place] : posted) {
    TTaskInfo task;
    if (!table.Find(id, task) || task.request.url.empty()) missing += "\n  " + id + " (" + place + ")";
  }
  FreeSharedTaskTable();
  EXPECT_TRUE(missing.empty()) << "posted but not in the shipped task table:" << missing;
}

}  // namespace
}  // namespace carravel

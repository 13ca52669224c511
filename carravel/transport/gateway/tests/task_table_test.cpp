#include "carravel/transport/gateway/task_table.h"

#include <gtest/gtest.h>

#include <string>

#include "carravel/core/tests/service_host.h"
#include "host/base_funcs.h"
#include "host/host_config.h"
#include "rtl/exception.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace carravel {
namespace {

using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;

constexpr char kTable[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Whatever>
  <!-- a comment before the first task -->
  <Task>
    <TaskID> 0001 </TaskID>
    <Describe> 即时 </Describe>
    <Request><URL> /dkdj/a/once </URL></Request>
  </Task>
  <!-- comments between tasks do not shift the lookup -->
  <Task>
    <TaskID>0144</TaskID>
    <Request><URL>dkdj/b/later</URL></Request>
    <AutoResponse><Delay>100</Delay><Attempt>5</Attempt><Interval>300</Interval><URL>/dkdj/b/fk</URL></AutoResponse>
  </Task>
  <Task>
    <TaskID>0145</TaskID>
    <Request><URL>dkdj/c</URL></Request>
    <AutoResponse><Delay>soon</Delay><Attempt>3.5</Attempt><URL>dkdj/c/fk</URL></AutoResponse>
  </Task>
  <Task><TaskID>0001</TaskID><Request><URL>dkdj/second</URL></Request></Task>
  <Task><TaskID>ab01</TaskID></Task>
</Whatever>)";

TEST(TaskTableTest, TasksReadWithTheirDefaults) {
  TTaskObj table;
  table.LoadXml(kTable);
  EXPECT_EQ(table.Count(), 5u);

  TTaskInfo task;
  ASSERT_TRUE(table.Find("0001", task));
  // Blanks trimmed, one leading "/" dropped, the first of two equal ids wins.
  EXPECT_EQ(task.taskId, "0001");
  EXPECT_EQ(task.describe, "即时");
  EXPECT_EQ(task.request.url, "dkdj/a/once");
  EXPECT_FALSE(task.autoResponse);
  EXPECT_EQ(task.autoRep.delay, 0);
  EXPECT_EQ(task.autoRep.attempt, 0);
  EXPECT_EQ(task.autoRep.interval, 0);
  // Every task is coded gzip + AES both ways, in record order.
  EXPECT_EQ(task.request.responseZip, "gzip");
  EXPECT_EQ(task.request.responseEncryption, "AES");
  EXPECT_EQ(task.request.requestEncryption, "AES");
  EXPECT_EQ(task.request.requestZip, "gzip");

  ASSERT_TRUE(table.Find("0144", task));
  EXPECT_TRUE(task.autoResponse);
  EXPECT_EQ(task.autoRep.delay, 100);
  EXPECT_EQ(task.autoRep.attempt, 5);
  EXPECT_EQ(task.autoRep.interval, 300);
  EXPECT_EQ(task.autoRep.request.url, "dkdj/b/fk");
  EXPECT_EQ(task.autoRep.request.requestEncryption, "AES");

  // Not integers, or missing: 2000, 3, 2000.
  ASSERT_TRUE(table.Find("0145", task));
  EXPECT_EQ(task.autoRep.delay, 2000);
  EXPECT_EQ(task.autoRep.attempt, 3);
  EXPECT_EQ(task.autoRep.interval, 2000);

  // Ids compare without regard to case; missing elements read empty.
  ASSERT_TRUE(table.Find("AB01", task));
  EXPECT_EQ(task.request.url, "");
  EXPECT_FALSE(table.Find("9999", task));
}

TEST(TaskTableTest, MalformedXmlIsLoggedNotRaised) {
  carravel::testing::ServiceHost& host = carravel::testing::ServiceHost::Instance();
  host.Prepare("/nowhere/");
  TTaskObj table;
  table.LoadXml("<Tasks><Task><TaskID>0001</TaskID></Task><Task>");
  ASSERT_EQ(host.Errors().size(), 1u);
  EXPECT_EQ(host.Errors()[0].rfind("[TNetCommBase.Init]异常：", 0), 0u) << host.Errors()[0];
}

// The stored file: a missing one and one with a broken digest raise their texts after logging them.
class StoredTaskTableTest : public ::testing::Test {
protected:
  StoredTaskTableTest() { host_.Prepare(folder_.Path() + "/"); }

  // The plain table stored under the key with the tool that stores the shipped one.
  std::string Store(const std::string& plain, const std::string& key) {
    const std::string target = folder_.File("Task.xml");
    auto run = RunCommand(std::string(M7_BIN_DIR) + "/m7prep des-store-text --key " + ShellQuote(key) + " " +
                          ShellQuote(plain) + " " + ShellQuote(target));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return target;
  }

  static std::string FailureOf(const std::string& path, const std::string& key) {
    try {
      TTaskObj().Load(path, key);
    } catch (const rtl::Exception& error) {
      return error.what();
    }
    return "";
  }

  rtl::testing::TempFolder folder_;
  carravel::testing::ServiceHost& host_ = carravel::testing::ServiceHost::Instance();
};

TEST_F(StoredTaskTableTest, StoredTableLoadsAndFailuresRaiseTheirTexts) {
  const std::string path = Store("<T><Task><TaskID>0002</TaskID><Request><URL>dkdj/x</URL></Request></Task></T>",
                                 "Tk7key01");
  TTaskObj table;
  table.Load(path, "Tk7key01");
  TTaskInfo task;
  ASSERT_TRUE(table.Find("0002", task));
  EXPECT_EQ(task.request.url, "dkdj/x");

  // Under another key the digest still holds, but the text is no XML: logged, nothing read.
  TTaskObj wronglyKeyed;
  wronglyKeyed.Load(path, "Other-01");
  EXPECT_EQ(wronglyKeyed.Count(), 0u);
  ASSERT_EQ(host_.Errors().size(), 1u);
  EXPECT_EQ(host_.Errors()[0].rfind("[TNetCommBase.Init]异常：", 0), 0u) << host_.Errors()[0];
  host_.library->debugger->lines.clear();

  const std::string missing = folder_.File("none.xml");
  EXPECT_EQ(FailureOf(missing, "Tk7key01"), "缺少关键文件：" + missing);
  std::string stored = rtl::testing::ReadBytes(path);
  stored[0] = stored[0] == '0' ? '1' : '0';
  rtl::testing::WriteBytes(path, stored);
  EXPECT_EQ(FailureOf(path, "Tk7key01"), "解密" + path + "异常");
  const std::vector<std::string> errors = host_.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "缺少关键文件：" + missing);
  EXPECT_EQ(errors[1], "解密" + path + "异常");
}

// The shipped table, stored by the build beside the program, opened with the key of the plug-in's
// settings; a failed first load is tried again at the next lookup.
TEST_F(StoredTaskTableTest, SharedTableLoadsTheShippedTableAndRetriesAfterAFailure) {
  const host::HostConfig config =
      host::LoadHostConfig(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini", std::string(M7_BIN_DIR));
  host_.library->instances[{host::IBaseFuncs::IID, "Default"}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(rtl::MakeCom<host::BaseFuncs>(config).Get()));
  FreeSharedTaskTable();
  EXPECT_THROW(SharedTaskTable(), rtl::Exception);

  host_.Prepare(std::string(M7_BIN_DIR) + "/AppModules/MIREX/");
  TTaskInfo task;
  ASSERT_TRUE(SharedTaskTable().Find("0232", task));
  EXPECT_EQ(task.request.url.rfind("dkdj/", 0), 0u) << task.request.url;
  ASSERT_TRUE(SharedTaskTable().Find("0144", task));
  EXPECT_TRUE(task.autoResponse);
  FreeSharedTaskTable();
}

}  // namespace
}  // namespace carravel

// What the base-views plug-in asks of the host: parameter texts, input checks, dates, the folder dialog and
// the requests the platform manager records.

#include <gtest/gtest.h>

#include "host/base_funcs.h"
#include "host/platform_manager.h"
#include "host/ui_service.h"
#include "host_test_support.h"
#include "rtl/date_time.h"
#include "rtl/exception.h"
#include "vcl/controls/open_dialog.h"

namespace host {
namespace {

class ClientRequestsTest : public ::testing::Test {
protected:
  testing::HostFolder folder_;
  // Built from folder_'s settings, so folder_ has to stay declared above it: members are
  // initialised in declaration order and destroyed in reverse.
  rtl::ComPtr<BaseFuncs> funcs_ = rtl::MakeCom<BaseFuncs>(folder_.Config());
};

// A new name is appended after a single separator and gets no trailing one, so "a=1;" and "a=1"
// both become "a=1;b=2". Replacing a name rewrites the list: the name matches whatever its case
// and keeps its stored spelling, empty parts are dropped, and each pair ends in a semicolon, so
// "A=1;b=2" with a set to 3 becomes "A=3;b=2;". Inside a value "=" is written as "&eq%" and ";" as
// "&lim%", which keeps them from being read as separators.
TEST_F(ClientRequestsTest, ParameterTextsAreSetAndReadInTheSharedFormat) {
  struct Case {
    std::string text, name, value, expected;
  } cases[] = {
      {"", "ExecuteRet", "True", "ExecuteRet=True"},
      {"a=1;", "b", "2", "a=1;b=2"},
      {"a=1", "b", "2", "a=1;b=2"},
      {"A=1;b=2", "a", "3", "A=3;b=2;"},
      {"a=1;;ExecuteRet=True", "ExecuteRet", "False", "a=1;ExecuteRet=False;"},
      {"", "v", "x=y;z", "v=x&eq%y&lim%z"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    funcs_->SetParamValue(text, c.name, c.value);
    EXPECT_EQ(text, c.expected) << c.text;
  }
  std::string value = "stale";
  funcs_->GetParamValue("v=x&eq%y&lim%z", "V", value);
  EXPECT_EQ(value, "x=y;z");
  // An empty value does not end the search: the first k has none, so the later K=5 answers.
  funcs_->GetParamValue("k=;K=5", "k", value);
  EXPECT_EQ(value, "5");
  // With no other k to fall back on, the result is cleared and does not keep the 5 of the previous
  // call.
  funcs_->GetParamValue("k=", "k", value);
  EXPECT_EQ(value, "");
}

// The last character follows from the first 17 digits: their weighted sum here is 167, which
// leaves 2 when divided by 11, and 2 stands for X. The same digits ending in 1 are therefore
// refused, while a small x is accepted.
TEST_F(ClientRequestsTest, IdentityNumbersAreCheckedByTheirCheckCharacter) {
  std::string message;
  EXPECT_EQ(funcs_->CheckIdNumber("11010519491231002X", message), 0);
  EXPECT_EQ(message, "");
  EXPECT_EQ(funcs_->CheckIdNumber("11010519491231002x", message), 0);
  for (const char* bad : {"110105194912310021", "11010519491231002", "1101051949123100A2", "110105194913310029", ""}) {
    EXPECT_EQ(funcs_->CheckIdNumber(bad, message), 1) << bad;
    EXPECT_FALSE(message.empty()) << bad;
  }
}

TEST_F(ClientRequestsTest, MailMobileAndPostcodeChecks) {
  EXPECT_TRUE(funcs_->IsValidEmail("li.ming+1@example.com.cn"));
  // Each text breaks one rule: something before a single @, a dot in the domain, no empty part
  // between dots, and no space.
  for (const char* bad : {"", "a@b", "@b.cn", "a@@b.cn", "a@b..cn", "a b@c.cn", "a@.cn"}) {
    EXPECT_FALSE(funcs_->IsValidEmail(bad)) << bad;
  }
  EXPECT_TRUE(funcs_->IsValidMobile("13812345678"));
  for (const char* bad : {"23812345678", "1381234567", "138123456789", "1381234567a"}) {
    EXPECT_FALSE(funcs_->IsValidMobile(bad)) << bad;
  }
  EXPECT_TRUE(funcs_->IsValidPostcode("518000"));
  EXPECT_FALSE(funcs_->IsValidPostcode("51800"));
  EXPECT_FALSE(funcs_->IsValidPostcode("51800a"));
}

// StrToDateValue throws on a text that is no date, while ParseDate answers 0, so its callers have
// to test for 0.
TEST_F(ClientRequestsTest, DatesParseOrFailAsAsked) {
  EXPECT_EQ(funcs_->StrToDateValue("2024-03-01"), rtl::EncodeDate(2024, 3, 1));
  EXPECT_THROW(funcs_->StrToDateValue("2024-13-01"), rtl::EConvertError);
  EXPECT_EQ(funcs_->ParseDate("2024-03-01", nullptr, 0), rtl::EncodeDate(2024, 3, 1));
  EXPECT_EQ(funcs_->ParseDate("no date", nullptr, 0), 0);
}

TEST_F(ClientRequestsTest, TheFolderDialogIsAnsweredFromItsQueueAndJournaled) {
  auto ui = rtl::MakeCom<UIService>();
  std::string folder = "kept";
  EXPECT_THROW(ui->ChooseFolder(folder, "选择文件夹", "/home"), EUnansweredQuestion);
  ui->QueueFolder(std::string("/data/out"));
  // nullopt stands for a cancelled dialog: ChooseFolder then returns false and leaves the caller's
  // folder as it was.
  ui->QueueFolder(std::nullopt);
  EXPECT_TRUE(ui->ChooseFolder(folder, "选择文件夹", "/home"));
  EXPECT_EQ(folder, "/data/out");
  EXPECT_FALSE(ui->ChooseFolder(folder, "选择文件夹", "/home"));
  EXPECT_EQ(folder, "/data/out");
  // Two entries for three calls: the one that threw for want of an answer is not journaled.
  ASSERT_EQ(ui->Journal().size(), 2u);
  EXPECT_EQ(ui->Journal()[0].kind, MessageKind::ChooseFolder);
  EXPECT_EQ(ui->Journal()[1].answer, 0);
}

// With a person at the screen and nothing queued, the folder is the person's, chosen in the folder chooser.
TEST_F(ClientRequestsTest, AFolderDialogWithNothingQueuedIsThePersons) {
  auto ui = rtl::MakeCom<UIService>();
  ui->SetPerson([](const MessageRecord&, int32_t) { return 1; });
  std::vector<std::string> shown;
  vcl::SetFileDialogHook([&](vcl::TOpenDialog& dialog) {
    shown.push_back(dialog.ShownTitle() + " " + dialog.InitialDir() + " " + (dialog.IsFolderDialog() ? "folder" : "file"));
    dialog.SetFileName("/data/安装");
    return true;
  });
  std::string folder;
  EXPECT_TRUE(ui->ChooseFolder(folder, "请选择安装目录", "/home"));
  // The hook is shared by the process and captures the local list by reference, so it is taken out
  // before the test ends.
  vcl::SetFileDialogHook(nullptr);
  EXPECT_EQ(folder, "/data/安装");
  EXPECT_EQ(shown, std::vector<std::string>{"请选择安装目录 /home folder"});
  ASSERT_EQ(ui->Journal().size(), 1u);
  EXPECT_EQ(ui->Journal()[0].answer, 1);
}

TEST_F(ClientRequestsTest, ThePlatformManagerKeepsHostCompaniesAndRecordsRequests) {
  folder_.Config().channelValues["M7"] = "sb";
  auto platform = rtl::MakeCom<PlatformManager>(folder_.Config());
  std::string value;
  platform->GetChannelValue("M7", value);
  EXPECT_EQ(value, "sb");
  // value still holds "sb" here, so an unknown channel has to clear it.
  platform->GetChannelValue("M8", value);
  EXPECT_EQ(value, "");

  std::string userId, options, companyId, message;
  ASSERT_EQ(platform->CreatePortalUser("13812345678", 0, "李明", "liming", 0, "", userId, options), 0);
  ASSERT_EQ(platform->BindPortalCompany(0, userId, "91440300MA5XXXXX1A", "甲公司", 0, companyId, message), 0);
  std::string found;
  platform->FindHostCompany("91440300MA5XXXXX1A", found);
  EXPECT_EQ(found, companyId);
  platform->SelectHostCompany(companyId, nullptr);
  EXPECT_EQ(platform->Requests().currentCompanyId, companyId);
  // Removing the selected company also ends its selection, which is why currentCompanyId is empty
  // below. A second removal finds nothing, returns a nonzero code and explains itself in message.
  EXPECT_EQ(platform->RemoveHostCompany(companyId, 0, userId, message), 0);
  EXPECT_NE(platform->RemoveHostCompany(companyId, 0, userId, message), 0);
  EXPECT_FALSE(message.empty());
  platform->FindHostCompany("91440300MA5XXXXX1A", found);
  EXPECT_EQ(found, "");
  EXPECT_EQ(platform->Requests().currentCompanyId, "");

  platform->OpenFunction(nullptr, "M7300-01-02-01-01", "a=1");
  platform->ShowNetworkSettings();
  platform->PrepareCompanyChange(0);
  platform->NotifyExit();
  EXPECT_THROW(platform->AskWithButtons("提示", "继续？", "是;否"), EUnansweredQuestion);
  platform->QueueButtonAnswer(2);
  EXPECT_EQ(platform->AskWithButtons("提示", "继续？", "是;否"), 2);
  HostRequests requests = platform->Requests();
  ASSERT_EQ(requests.openedFunctions.size(), 1u);
  EXPECT_EQ(requests.openedFunctions[0].second, "a=1");
  EXPECT_EQ(requests.networkSettingsShown, 1);
  EXPECT_EQ(requests.companyChanges, 1);
  EXPECT_EQ(requests.exitNotices, 1);
  // The question that threw is recorded as well, so two are counted although one was answered.
  EXPECT_EQ(requests.buttonQuestions.size(), 2u);
  EXPECT_EQ(requests.buttonQuestions[1], "提示|继续？|是;否");
}

}  // namespace
}  // namespace host

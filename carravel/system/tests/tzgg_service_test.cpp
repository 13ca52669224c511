/*
 * Checks how the notice service fetches notices and hands them to the table, both on a direct call
 * and from its timer. Fakes for the communication object and the table are filed in the host's
 * library, where they take the place of the real ones. A direct update posts through the shared
 * communication object, while the timer's fetch uses a separate one and returns to the main thread
 * by message before storing. The fakes outlive the tests, so the fixture resets them each time.
 */
#include "carravel/system/tzgg_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "carravel/system/tests/config_fixture.h"
#include "common/service_accessors.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "win/message_queue.h"
#include "win/tests/pump_until.h"

namespace {

using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::FakeNetComm;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;

// The shared communication object, whose NewNetComm hands out the fetch's own object.
class SplitNetComm : public FakeNetComm {
public:
  // Handing out a separate object lets a test tell from the posts which of the two was used.
  void NewNetComm(rtl::ComPtr<common::INetCommIntf>& comm) override { comm = fetch; }
  rtl::ComPtr<FakeNetComm> fetch = rtl::MakeCom<FakeNetComm>();
};

// The notices table as a list; what was stored, and on which thread.
class FakeTzggDao : public rtl::InterfacedObject<common::ITzggDao> {
public:
  // Ignores the two numbers and returns the whole list.
  bool getData(common::TTzggEntities& list, std::string&, int32_t, int32_t) override {
    list = stored;
    return true;
  }
  int32_t getCount() override { return static_cast<int32_t>(stored.size()); }
  // Records the thread and appends the notices even when a failure is set. Nothing is merged by
  // id, so storing the same two twice gives four; an empty list answers false without a text.
  bool addOrUpdateData(const common::TTzggEntities& list, std::string& error) override {
    storeThreads.push_back(std::this_thread::get_id());
    for (const auto& notice : list) stored.push_back(notice);
    error = failure;
    return failure.empty() && !list.empty();
  }
  // Answers false while newest is empty, which stands for a table without notices.
  bool getLatestData(common::TTzggEntity& entity, std::string&) override {
    if (newest.empty()) return false;
    entity.fbgxsj = newest;
    return true;
  }
  bool getLatestValidData(common::TTzggEntity&, std::string&, const std::string&) override { return false; }

  void Reset() {
    stored.clear();
    storeThreads.clear();
    newest.clear();
    failure.clear();
  }

  common::TTzggEntities stored;
  std::vector<std::thread::id> storeThreads;
  std::string newest;
  std::string failure;
};

// Made and filed on first use. The extra AddRef is not released here, so the returned reference
// stays valid when the library's pointer goes.
SplitNetComm& Comm() {
  static SplitNetComm* comm = [] {
    auto* made = new SplitNetComm();
    made->AddRef();
    ServiceHost::Instance().library->instances[{common::INetCommIntf::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::INetCommIntf*>(made));
    return made;
  }();
  return *comm;
}

// Lives the same way as Comm().
FakeTzggDao& Dao() {
  static FakeTzggDao* dao = [] {
    auto* made = new FakeTzggDao();
    made->AddRef();
    ServiceHost::Instance().library->instances[{common::ITzggDao::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ITzggDao*>(made));
    return made;
  }();
  return *dao;
}

// The first notice has text where numbers belong; the second is withdrawn and carries little more
// than its id.
constexpr char kNotices[] = R"({"tzggxxList":[
  {"id":"101","bt":"关于缴费的通知","lx":"1","nr":"PHA+","yxqq":"2026-01-01","yxqz":"2026-12-31",
   "fbgxsj":"2026-01-04 10:00:00","djs":"5","sftc":"x","yxbz":"Y"},
  {"id":"99","bt":"撤回","yxbz":"N"}]})";

class TzggServiceTest : public ::testing::Test {
protected:
  // Touching both fakes here also files them before a test makes its service.
  TzggServiceTest() {
    Comm().Reset();
    Comm().fetch->Reset();
    Dao().Reset();
    common::GetIKjywrInfo()->SetDjxh("10014403000000001");
  }
  // Reads the test thread's messages (timers, finished fetches) that are there.
  static void Pump() {
    // PeekMessage does not wait, so this returns once the queue is empty; a fetch still running on
    // its thread needs PumpUntil instead.
    win::MSG msg;
    while (win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&msg);
  }

  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
};

TEST_F(TzggServiceTest, UpdateSendsTheNewestStampAndStoresTheNotices) {
  auto service = CreateService<common::ITzggService>(carravel::kTzggServiceImplClass);
  Dao().newest = "2026-01-03 09:00:00";
  Comm().replies.push_back(ScriptedReply{.data = kNotices});
  std::string error = "left over";
  ASSERT_TRUE(service->updateData("10014403000000009", error)) << error;
  ASSERT_EQ(Comm().posted.size(), 1u);
  EXPECT_EQ(Comm().posted[0].taskId, "0028");
  // The number comes from the argument (ending in 9), not from the one set in the fixture (ending
  // in 1).
  EXPECT_EQ(Comm().posted[0].body, R"({"djxh":"10014403000000009","fbgxsj":"2026-01-03 09:00:00","qqkhdlx":"0"})");
  ASSERT_EQ(Dao().stored.size(), 2u);
  const common::TTzggEntity& notice = Dao().stored[0];
  EXPECT_EQ(notice.xxId, "101");
  EXPECT_EQ(notice.bt, "关于缴费的通知");
  EXPECT_EQ(notice.djs, 5);
  EXPECT_EQ(notice.sftc, 0);  // not a number
  EXPECT_EQ(notice.sfyd, 0);
  EXPECT_EQ(Dao().stored[1].yxbz, "N");

  // The app code decides qqkhdlx: "0" for M7 and "1" for "m8".
  host_.platform->appCode = "m8";
  Dao().newest.clear();
  Comm().replies.push_back(ScriptedReply{.data = R"({"tzggxxList":[]})"});
  // The table fake refuses an empty list, and that answer becomes the update's.
  EXPECT_FALSE(service->updateData("1", error));  // nothing to store
  EXPECT_EQ(Comm().posted[1].body, R"({"djxh":"1","fbgxsj":"","qqkhdlx":"1"})");
  // The platform is shared, and the timer test expects the "0" that belongs to M7.
  host_.platform->appCode = "M7";
}

TEST_F(TzggServiceTest, FailedUpdatesSayWhy) {
  auto service = CreateService<common::ITzggService>(carravel::kTzggServiceImplClass);
  const struct {
    ScriptedReply reply;
    const char* error;
  } cases[] = {
      {{.result = -1, .error = "系统异常，请稍后再试"}, "系统异常，请稍后再试"},
      {{.type = "ERROR", .code = "E8", .message = "查询公告失败"}, "[E8]查询公告失败"},
      // No notices in the reply: a failure without a text.
      {{.data = R"({"list":[]})"}, ""},
      {{.data = "not json"}, ""},
  };
  for (const auto& c : cases) {
    Comm().replies.push_back(c.reply);
    std::string error;
    EXPECT_FALSE(service->updateData("1", error));
    EXPECT_EQ(error, c.error);
  }
  // A failure of the table reaches the caller word for word.
  Dao().failure = "[异常]TTzggDaoImpl.addOrUpdateData：[disk full]";
  Comm().replies.push_back(ScriptedReply{.data = kNotices});
  std::string error;
  EXPECT_FALSE(service->updateData("1", error));
  EXPECT_EQ(error, Dao().failure);
}

TEST_F(TzggServiceTest, TheTimerFetchesAfterASecondThenOnlyAfterAnHour) {
  rtl::VirtualClock clock;
  // The virtual clock is in place before the service is made, so its timer runs on it from the
  // start.
  rtl::ScopedClock useClock(clock);
  auto service = CreateService<common::ITzggService>(carravel::kTzggServiceImplClass);
  FakeNetComm& fetch = *Comm().fetch;
  // One reply more than the two fetches expected, so an extra fetch would show in the count of
  // posts.
  for (int i = 0; i < 3; ++i) fetch.replies.push_back(ScriptedReply{.data = kNotices});
  service->startAutoUpdate();
  // A second start must not add a second timer; the single post below shows it.
  service->startAutoUpdate();

  clock.Advance(999);
  Pump();
  EXPECT_TRUE(fetch.posted.empty());
  clock.Advance(1);
  // The second is full at 999 + 1 ms, but the fetch runs on another thread, so messages are read
  // until its notices are stored.
  ASSERT_TRUE(win::testing::PumpUntil([&] { return Dao().stored.size() == 2; }));
  ASSERT_EQ(fetch.posted.size(), 1u);
  EXPECT_EQ(fetch.posted[0].taskId, "0028");
  EXPECT_EQ(fetch.posted[0].body, R"({"djxh":"10014403000000001","fbgxsj":"","qqkhdlx":"0"})");
  EXPECT_TRUE(Comm().posted.empty());  // the shared object is not used off the main thread
  // Stored once, and on the test's own thread: the fetching thread does not touch the table.
  EXPECT_EQ(Dao().storeThreads, std::vector<std::thread::id>{std::this_thread::get_id()});

  // Tested once a minute: nothing until the hour is full.
  for (int minute = 1; minute < 60; ++minute) {
    clock.Advance(60000);
    Pump();
  }
  EXPECT_EQ(fetch.posted.size(), 1u);
  clock.Advance(60000);
  // Four because the fake appends the same two notices again.
  ASSERT_TRUE(win::testing::PumpUntil([&] { return Dao().stored.size() == 4; }));
  EXPECT_EQ(fetch.posted.size(), 2u);
  // Letting go of the service must end the timer: a further full hour brings no third post, though
  // a reply is still queued.
  service.Reset();  // its timer goes with it
  clock.Advance(3600000);
  Pump();
  EXPECT_EQ(fetch.posted.size(), 2u);
}

}  // namespace

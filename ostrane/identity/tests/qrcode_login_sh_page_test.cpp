// The QR-code page on the virtual clock: a code that expires after 900 seconds, the scan states, a
// picture that is no PNG, the login a confirmed scan completes, and the page destroyed while its
// workers wait.

#include "ostrane/identity/qrcode_login_sh_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

#include "controls/png_image_state.h"
#include "ostrane/core/tests/identity_world.h"
#include "rtl/base64.h"
#include "rtl/memory_stream.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/png_image.h"
#include "vcl/testing/test_driver.h"

namespace ostrane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kDjxh;
using testing::kNsrsbh;
using testing::TheStartupHost;

// Well above the 900 seconds a code lives, so a wait fails by this limit just when the condition
// never comes.
constexpr uint32_t kLongWaitMs = 2000 * 1000;  // virtual

// A 160 by 160 picture in black and white squares, standing for a code.
std::string SomePng() {
  // Squares of 10 pixels: (0, 0) gives 0 and is white, (10, 0) gives 1 and is black.
  vcl::TPngImage png(160, 160);
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) png.SetArgb(x, y, ((x / 10 + y / 10) % 2) != 0 ? 0xFF000000u : 0xFFFFFFFFu);
  }
  rtl::MemoryStream stream;
  png.SaveToStream(stream);
  return std::string(stream.Bytes());
}

// Issues codes "c1", "c2", ... and answers their states from a queue (then "still waiting", 1).
class ScriptedQrSource : public IQrCodeSource {
public:
  // The request is noted before the error is considered, so a refused one counts too. As the
  // number comes from the list's length, the first code is "c1" whichever method asks, and the
  // next "c2".
  bool Issue(int32_t method, const std::string& djxh, const std::string&, TQrCode& code,
             std::string& error) override {
    issued.push_back(std::to_string(method) + "|" + djxh);
    if (!issueError.empty()) {
      error = issueError;
      return false;
    }
    code = {"c" + std::to_string(issued.size()), png};
    return true;
  }
  // With states {1, 0} the first question gets 1, the second 0, and later ones 1 again.
  int32_t State(const std::string& codeId) override {
    asked.push_back(codeId);
    if (states.empty()) return 1;
    const int32_t state = states.front();
    states.pop_front();
    return state;
  }

  std::string png = SomePng();
  std::string issueError;
  std::deque<int32_t> states;
  std::vector<std::string> issued, asked;  // the main thread's only
};

// Runs the page against the scripted source in virtual time. Login(1) and the picture from
// Licence() belong to the same method, the one the page opens with.
class QRCodeLoginTest : public ::testing::Test {
protected:
  QRCodeLoginTest() {
    SetQrCodeSource(&source_);
    world_.container.data->SetString("djxh", kDjxh);
    world_.container.data->SetString("nsrsbh", kNsrsbh);
    // The flow hands the company on as Base64 of a JSON object, here with its DJXH alone.
    world_.container.data->SetString("item", rtl::Base64Encode(std::string("{\"DJXH\":\"") + kDjxh + "\"}"));
  }
  ~QRCodeLoginTest() override {
    owner_.reset();  // the pages and their workers go before the clock
    // source_ is a member of this fixture, so the pointer set in the constructor must not stay
    // behind.
    SetQrCodeSource(nullptr);
  }

  TfrmQRCodeLogin_SH& Open() {
    page_ = vcl::Create<TfrmQRCodeLogin_SH>(owner_.get());
    page_->Init(&world_.container);
    page_->Show();
    return *page_;
  }
  controls::TPNGImageState& Licence() { return *page_->imgQRCode_DZYYZZ; }
  // Returns false when the time runs out, so callers assert it before they look at the results.
  bool WaitFor(const std::function<bool()>& condition) { return driver_.WaitUntil(condition, kLongWaitMs); }

  // Declared first and so destroyed last: scoped_ and mainThread_ refer to it.
  rtl::VirtualClock clock_;
  rtl::ScopedClock scoped_{clock_};
  rtl::VirtualClock::Participant mainThread_{clock_};
  testing::IdentityWorld world_;
  ScriptedQrSource source_;
  std::unique_ptr<vcl::TComponent, vcl::Freer> owner_{vcl::Create<vcl::TComponent>(nullptr)};
  TfrmQRCodeLogin_SH* page_ = nullptr;
  vcl::driver::TestDriver driver_;
};

TEST_F(QRCodeLoginTest, ACodeExpiresAfter900SecondsAndAClickFetchesANewOne) {
  // Taken before the page opens, so the measured span also covers the fetching of the code.
  const uint64_t opened = clock_.Elapsed();
  Open();
  // A first question means that the code has arrived, so its picture can be examined.
  ASSERT_TRUE(WaitFor([&] { return !source_.asked.empty(); }));
  EXPECT_THAT(source_.issued, ElementsAre(std::string("1|") + kDjxh));
  // State 1 is the picture of a live code, state 2 the expired look.
  EXPECT_EQ(Licence().StateIndex(), 1);
  EXPECT_FALSE(Licence().PngState1().Empty());
  vcl::RenderToPng(*page_, M7_BIN_DIR "/identity_qrcode.png");

  ASSERT_TRUE(WaitFor([&] { return Licence().StateIndex() == 2; }));
  vcl::RenderToPng(*page_, M7_BIN_DIR "/identity_qrcode_expired.png");
  // The two seconds of slack leave room for the fetch and for the last round of a loop that asks
  // about once a second.
  EXPECT_GT(clock_.Elapsed() - opened, 900u * 1000u);
  EXPECT_LE(clock_.Elapsed() - opened, 902u * 1000u);
  EXPECT_GT(source_.asked.size(), 800u);  // asked about once a second
  // Running out of time is silent, unlike a cancelled scan or a failed code.
  EXPECT_THAT(world_.Shown(), IsEmpty());
  // The picture may change before the wait has ended, so the click that starts a new one is held
  // back until then.
  ASSERT_TRUE(WaitFor([&] { return !page_->Login(1).Waiting(); }));

  driver_.Click(*page_, "plDZYYZZ.imgQRCode_DZYYZZ");
  ASSERT_TRUE(WaitFor([&] { return source_.issued.size() == 2 && Licence().StateIndex() == 1; }));
  // When the new picture appears nothing has been asked about "c2" yet; the next wait sees its
  // first question.
  EXPECT_EQ(source_.asked.back(), "c1");
  ASSERT_TRUE(WaitFor([&] { return source_.asked.back() == "c2"; }));
}

TEST_F(QRCodeLoginTest, TheScanStatesEndTheWaitWithTheirMessages) {
  struct Case {
    int32_t state;
    std::vector<std::string> shown;
    int picture;
  } cases[] = {
      {4, {"用户已取消扫码登录。"}, 2},
      {-1, {"获取二维码失败，请点击刷新进行重试。"}, 2},
      {3, {}, 1},
  };
  // The picture turns to its expired look before the box is shown, not after it is closed.
  std::vector<int> pictureWhileShown;
  // Called while a message box is open, and its return value is the answer to the box. That makes
  // it the place to see what the picture looks like at that moment.
  TheStartupHost().ui->SetPerson([&](const host::MessageRecord&, int32_t) {
    pictureWhileShown.push_back(Licence().StateIndex());
    return 1;
  });
  // The callback refers to locals of this test. A destructor removes it even when a failed ASSERT
  // leaves the function early.
  struct PersonGoes {
    ~PersonGoes() { TheStartupHost().ui->SetPerson(nullptr); }
  } personGoes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    TheStartupHost().ui->ClearJournal();
    pictureWhileShown.clear();
    // Two rounds of waiting come before the state under test, so a wait that ends too early or too
    // late misses the count of three questions.
    source_.states = {1, 1, c.state};
    const size_t asked = source_.asked.size();
    Open();
    ASSERT_TRUE(WaitFor([&] { return source_.asked.size() == asked + 3 && !page_->Login(1).Waiting(); }));
    // The condition is never true, so this simply lets five virtual seconds pass.
    driver_.WaitUntil([] { return false; }, 5000);  // any late notification lands
    EXPECT_EQ(world_.Shown(), c.shown);
    // Expects one 2 for each box shown, and an empty list for state 3, which shows none.
    EXPECT_EQ(pictureWhileShown, std::vector<int>(c.shown.size(), 2));
    // State 3 ends the wait quietly: no message, the code stays in view, and the login is not
    // finished.
    EXPECT_EQ(Licence().StateIndex(), c.picture);
    EXPECT_EQ(world_.container.finished, 0);
    // Destroys this case's page with its workers, so they can't take states from the next case's
    // queue.
    owner_.reset(vcl::Create<vcl::TComponent>(nullptr));
  }
}

TEST_F(QRCodeLoginTest, AConfirmedScanCompletesTheLogin) {
  // One round of waiting, then 0, the state that confirms the scan.
  source_.states = {1, 0};
  Open();
  ASSERT_TRUE(WaitFor([&] { return world_.container.finished == 1; }));
  const std::string company = std::string(kDjxh) + "|" + kNsrsbh;
  // The association is asked about, then the company is stored and refreshed. There is no
  // syncAccountLogin, since the scan takes the place of account and password.
  EXPECT_THAT(world_.kjywr.calls, ElementsAre("IsConfirmGlgx|" + company + "|glqr",
                                              std::string("addOrUpdateData|") + kDjxh, "syncCompanyInfo|" + company));
  EXPECT_EQ(world_.container.data->GetString(kModalResultKey, ""), "1");
}

TEST_F(QRCodeLoginTest, APictureThatIsNoPngIsRefusedClearly) {
  source_.png = "<html>not a picture</html>";
  Open();
  ASSERT_TRUE(WaitFor([&] { return !world_.Shown().empty(); }));
  EXPECT_THAT(world_.Shown(), ElementsAre("获取二维码失败，请点击刷新进行重试。"));
  EXPECT_EQ(Licence().StateIndex(), 2);
  // The picture is checked before the wait begins, so no state is asked for a code that can't be
  // shown.
  EXPECT_THAT(source_.asked, IsEmpty());
}

TEST_F(QRCodeLoginTest, APictureLargerThanACodeIsRefusedClearly) {
  rtl::MemoryStream stream;
  // A well-formed PNG, so it is the size that gets refused here and not the format.
  vcl::TPngImage(1100, 1000).SaveToStream(stream);
  source_.png = std::string(stream.Bytes());
  Open();
  ASSERT_TRUE(WaitFor([&] { return !world_.Shown().empty(); }));
  EXPECT_THAT(world_.Shown(), ElementsAre("获取二维码失败，请点击刷新进行重试。"));
  EXPECT_EQ(Licence().StateIndex(), 2);
}

TEST_F(QRCodeLoginTest, SwitchingTabsPausesTheOtherMethod) {
  Open();
  ASSERT_TRUE(WaitFor([&] { return !source_.asked.empty(); }));
  driver_.Click(*page_, "plSHSWAPPSM");
  EXPECT_EQ(page_->CurrentMethod(), 2);
  // Codes are numbered across both methods, so "c2" belongs to the tab just opened. Waiting for
  // its questions makes sure the switch has taken effect before the first method's are counted.
  ASSERT_TRUE(WaitFor([&] { return source_.asked.size() > 3 && source_.asked.back() == "c2"; }));
  const auto licenceAsks = [&] { return std::count(source_.asked.begin(), source_.asked.end(), "c1"); };
  const auto before = licenceAsks();
  // At about one question a second, a loop that was not paused would add some sixty in this time.
  driver_.WaitUntil([] { return false; }, 60 * 1000);
  EXPECT_EQ(licenceAsks(), before);
  // Paused is not ended: the first method still counts as waiting.
  EXPECT_TRUE(page_->Login(1).Waiting());
}

// "账号登录" pauses the wait for a scan and switches back to the real-name page.
TEST_F(QRCodeLoginTest, TheAccountTipLeadsBackToTheRealnamePage) {
  Open();
  ASSERT_TRUE(WaitFor([&] { return !source_.asked.empty(); }));
  driver_.Click(*page_, "imgAccountTip");
  EXPECT_THAT(world_.container.shown, ElementsAre("ostrane_realname_login"));
  const size_t asked = source_.asked.size();
  driver_.WaitUntil([] { return false; }, 60 * 1000);
  EXPECT_LE(source_.asked.size(), asked + 1);  // at most the question under way
}

TEST_F(QRCodeLoginTest, DestroyingThePageStopsWorkersWaitingForItsAnswerOrSleeping) {
  // Waiting for the code the page was never given the chance to hand over.
  Open();
  // Checked before the driver has run anything, so the wait has begun but no code has been
  // requested.
  EXPECT_TRUE(page_->Login(1).Waiting());
  owner_.reset();
  driver_.WaitUntil([] { return false; }, 5000);
  // The request still pending at destruction must be dropped and not reach the source.
  EXPECT_THAT(source_.issued, IsEmpty());

  // Sleeping between two questions.
  owner_.reset(vcl::Create<vcl::TComponent>(nullptr));
  Open();
  // Stops right after the second question, which leaves the worker in its pause of about a second
  // before the third.
  ASSERT_TRUE(WaitFor([&] { return source_.asked.size() == 2; }));
  owner_.reset();
  const size_t asked = source_.asked.size();
  // Long enough for some ten more questions if the worker had survived its page.
  driver_.WaitUntil([] { return false; }, 10 * 1000);
  EXPECT_EQ(source_.asked.size(), asked);
  EXPECT_THAT(world_.Shown(), IsEmpty());
}

}  // namespace
}  // namespace ostrane

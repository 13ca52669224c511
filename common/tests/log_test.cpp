/*
 * Checks the logging calls and the service lookup beneath them against a fake library that stands
 * in for the host's. A test makes the library, publishes it for a scope, calls the free functions
 * in common, and then reads the lines that the library's debugger recorded. The fixture does the
 * making and publishing for the log tests, while the locator tests do it by hand because they also
 * look at the time before and after publication.
 */
#include "common/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/service_locator.h"
#include "common/tests/fake_service_library.h"
#include "rtl/exception.h"

namespace {

using common::testing::FakeServiceLibrary;
using common::testing::LogLine;
using common::testing::PublishedLibrary;

// Runs first in this program: nothing has looked the host's class up yet.
TEST(ServiceLocatorTest, FindsTheLibraryOnceTheHostPublishesIt) {
  EXPECT_FALSE(common::IsServiceFactoryAvailable());
  common::LogError("[x]lost");  // silent, and no failure
  common::LogInfo("lost");

  auto library = rtl::MakeCom<FakeServiceLibrary>();
  {
    PublishedLibrary published(library);
    EXPECT_TRUE(common::IsServiceFactoryAvailable());
    rtl::ComPtr<host::IServiceFactory> found;
    common::GetIServiceFactory(found);
    // The cast picks the library's IServiceFactory face, so both sides are pointers to the same
    // interface and not to differing bases of one object.
    EXPECT_EQ(found.Get(), static_cast<host::IServiceFactory*>(library.Get()));
  }
  // Lines logged before publication are dropped, not held back and replayed once a library
  // appears.
  EXPECT_TRUE(library->debugger->lines.empty());
  // Withdrawn: the cached getter now hands out null.
  EXPECT_FALSE(common::IsServiceFactoryAvailable());
}

TEST(ServiceLocatorTest, HostParametersComeFromTheLibraryAndAreEmptyWithoutOne) {
  EXPECT_EQ(common::GetServiceParam("MultDepartment"), "");
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  library->params["MultDepartment"] = "1";
  PublishedLibrary published(library);
  EXPECT_EQ(common::GetServiceParam("MultDepartment"), "1");
  EXPECT_EQ(common::GetServiceParam("Unset"), "");
}

class LogTest : public ::testing::Test {
protected:
  rtl::ComPtr<FakeServiceLibrary> library_ = rtl::MakeCom<FakeServiceLibrary>();
  // Declared after library_, which it is built from, so it is destroyed first and the library is
  // still held while it is withdrawn.
  PublishedLibrary published_{library_};
  std::vector<LogLine>& Lines() { return library_->debugger->lines; }
};

TEST_F(LogTest, WritesEachKindOfLineToItsOperation) {
  common::LogInfo("保存后检查数据");
  common::LogInfo("with detail", "d", 2);
  common::LogEnter("TfrmA.Save");
  common::LogLeave("TfrmA.Save");
  common::LogInfoFmt("对象[%s]的引用计数[%d]加1，现在为[%d]", {"TItem", 1, 2});
  // The leading "[routine]" part sends an error to ErrorW; the plain text and the empty text below
  // go to ErrorA.
  common::LogError("[TfrmA.Save]磁盘已满");
  common::LogError("plain failure", "d", 3);
  common::LogError("");

  EXPECT_THAT(Lines(), ::testing::ElementsAre(LogLine{"Information", "保存后检查数据", "", 0},
                                              LogLine{"Information", "with detail", "d", 2},
                                              LogLine{"Enter", "TfrmA.Save", "", 0},
                                              LogLine{"Leave", "TfrmA.Save", "", 0},
                                              LogLine{"Information", "对象[TItem]的引用计数[1]加1，现在为[2]", "", 0},
                                              LogLine{"ErrorW", "[TfrmA.Save]磁盘已满", "", 0},
                                              LogLine{"ErrorA", "plain failure", "d", 3},
                                              LogLine{"ErrorA", "", "", 0}));
}

TEST_F(LogTest, DisabledSinkTakesOnlyErrorLines) {
  library_->debugger->enabled = false;
  common::LogInfo("info");
  common::LogEnter("r");
  common::LogLeave("r");
  common::LogError("[r]boom");
  common::LogError("boom");

  EXPECT_THAT(Lines(), ::testing::ElementsAre(LogLine{"ErrorW", "[r]boom", "", 0}, LogLine{"ErrorA", "boom", "", 0}));
}

TEST_F(LogTest, PatternIsFormattedOnlyForAnEnabledSink) {
  // "%d" with a text argument cannot be formatted: reaching Format raises.
  library_->debugger->enabled = false;
  EXPECT_NO_THROW(common::LogInfoFmt("%d", {"text"}));
  // The same debugger is switched back on, and the next call already formats, so the setting is
  // read on each call.
  library_->debugger->enabled = true;
  EXPECT_THROW(common::LogInfoFmt("%d", {"text"}), rtl::EConvertError);
}

TEST_F(LogTest, TraceLeavesAlsoWhenTheRoutineRaises) {
  try {
    // The trace lives inside the try block, so unwinding destroys it, and writes the Leave line,
    // before the handler runs.
    common::LogTrace trace("TfrmA.Load");
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_THAT(Lines(), ::testing::ElementsAre(LogLine{"Enter", "TfrmA.Load", "", 0},
                                              LogLine{"Leave", "TfrmA.Load", "", 0}));
}

}  // namespace

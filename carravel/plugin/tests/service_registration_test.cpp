/*
 * Runs the queued register and unregister procedures against a class list that records each add,
 * replacement and deletion, so that the order of the steps can be checked as well as the final
 * content. The procedures are given no list: they reach it through the published library, whose
 * object factory is built around the recording list. Each test queues the table kRows, most then
 * run the init and final procedures, and events is cleared between phases so that each expectation
 * covers one phase.
 */
#include "carravel/plugin/service_registration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/host_protocol.h"
#include "common/service_procedures.h"
#include "common/tests/fake_service_library.h"
#include "host/named_class_list.h"
#include "host/object_factory.h"
#include "rtl/exception.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kFirst = "{11111111-AAAA-4BBB-8CCC-000000000001}";
// The closing B matters: the table gives this GUID in lower case, so finding it under this text
// shows that the name is written from the parsed GUID and not copied from the source text.
const std::string kSecond = "{22222222-AAAA-4BBB-8CCC-00000000000B}";
const std::string kThird = "{33333333-AAAA-4BBB-8CCC-000000000003}";

// The host's class list, recording what is done to this table's names (the plug-in's own services,
// linked into the test program, queue theirs too); adding the name failOn raises.
class RecordingClassList : public host::NamedClassList {
public:
  void ReplaceClass(int32_t index, const rtl::ClassRef* cls) override {
    Record("replace ", NameAt(index));
    NamedClassList::ReplaceClass(index, cls);
  }
  int32_t Add(const std::string& name, const rtl::ClassRef* cls) override {
    // Throws before anything is recorded or stored, so a refused name leaves neither an event nor
    // an entry.
    if (name == failOn) throw rtl::Exception("list refused " + name);
    Record("add ", name);
    return NamedClassList::Add(name, cls);
  }
  void Delete(int32_t index) override {
    // The name has to be read before the base class deletes the entry, since afterwards the index
    // belongs to another entry or to none.
    Record("delete ", NameAt(index));
    NamedClassList::Delete(index);
  }
  // How many of this table's names the list holds.
  int OwnCount() {
    // Counts names, not entries: a name added twice still counts once here, and it is the events
    // that would show the second add.
    return static_cast<int>(std::count_if(kOwnNames.begin(), kOwnNames.end(),
                                          [this](const std::string& name) { return IndexOf(name) >= 0; }));
  }

  std::vector<std::string> events;
  std::string failOn;

private:
  inline static const std::set<std::string> kOwnNames = {kFirst, kSecond, kThird};

  void Record(const char* action, const std::string& name) {
    // The match is exact, so a row registered under lower-case text would be missing from the
    // events and fail the test.
    if (kOwnNames.contains(name)) events.push_back(action + name);
  }
};

// The test library with the recording class list in place of its own.
class RecordingLibrary : public common::testing::FakeServiceLibrary {
public:
  void GetObjectFactory(rtl::ComPtr<host::IObjectFactory>& factory) override { factory = factory_; }

  // Must stay above factory_: members are initialised in declaration order, and the factory is
  // built from this list.
  rtl::ComPtr<RecordingClassList> list = rtl::MakeCom<RecordingClassList>();

private:
  rtl::ComPtr<host::IObjectFactory> factory_ = rtl::MakeCom<host::ObjectFactory>(list);
};

// The tests compare the addresses of these references and never create an object from them.
const rtl::ClassRef kFirstClass("TFirstService", nullptr);
const rtl::ClassRef kSecondClass("TSecondService", nullptr);
const rtl::ClassRef kThirdClass("TThirdService", nullptr);

// The table's address is a template argument, so it needs static storage, and constexpr makes the
// GUID texts parse at compile time. Its three rows give six distinct procedures, one register and
// one unregister for each row.
constexpr carravel::ServiceRegistration kRows[] = {
    {"IFirst", rtl::Guid::Parse("{11111111-AAAA-4BBB-8CCC-000000000001}"), &kFirstClass},
    {"ISecond", rtl::Guid::Parse("{22222222-aaaa-4bbb-8ccc-00000000000b}"), &kSecondClass},
    {"IThird", rtl::Guid::Parse("{33333333-AAAA-4BBB-8CCC-000000000003}"), &kThirdClass},
};

class ServiceRegistrationTest : public ::testing::Test {
protected:
  // The body runs before the members are destroyed, so the protocol is shut down while the library
  // is still published and alive.
  ~ServiceRegistrationTest() override { common::FinalizeHostProtocol(); }

  rtl::ComPtr<RecordingLibrary> library_ = rtl::MakeCom<RecordingLibrary>();
  common::testing::PublishedLibrary published_{library_};
  RecordingClassList& list_ = *library_->list;
};

TEST_F(ServiceRegistrationTest, NothingIsRegisteredUntilTheHostStartsTheServices) {
  carravel::QueueServiceRegistrations<kRows>();
  EXPECT_THAT(list_.events, IsEmpty());
}

TEST_F(ServiceRegistrationTest, RegistersUnderTheGuidTextsInRowOrderAndRemovesLastFirst) {
  carravel::QueueServiceRegistrations<kRows>();

  common::RunServiceInitProcs();
  EXPECT_THAT(list_.events, ElementsAre("add " + kFirst, "add " + kSecond, "add " + kThird));
  ASSERT_EQ(list_.OwnCount(), 3);
  EXPECT_EQ(list_.ClassAt(list_.IndexOf(kSecond)), &kSecondClass);

  list_.events.clear();
  common::RunServiceFinalProcs();
  EXPECT_THAT(list_.events, ElementsAre("delete " + kThird, "delete " + kSecond, "delete " + kFirst));
  EXPECT_EQ(list_.OwnCount(), 0);
}

TEST_F(ServiceRegistrationTest, QueuingTheTableTwiceRegistersEachClassOnce) {
  carravel::QueueServiceRegistrations<kRows>();
  // Both calls pass the addresses of the same template instances, so the second brings no new
  // procedure; a second entry in the queue would show as a replace event after the adds.
  carravel::QueueServiceRegistrations<kRows>();

  common::RunServiceInitProcs();
  EXPECT_THAT(list_.events, ElementsAre("add " + kFirst, "add " + kSecond, "add " + kThird));
  list_.events.clear();
  common::RunServiceFinalProcs();
  EXPECT_THAT(list_.events, ElementsAre("delete " + kThird, "delete " + kSecond, "delete " + kFirst));
}

TEST_F(ServiceRegistrationTest, StartingTwiceReplacesTheEntriesInsteadOfAddingThemAgain) {
  carravel::QueueServiceRegistrations<kRows>();
  common::RunServiceInitProcs();
  list_.events.clear();

  common::RunServiceInitProcs();
  // The names are still in the list from the first start, so each row takes the replace path and
  // the count stays at 3 instead of reaching 6.
  EXPECT_THAT(list_.events, ElementsAre("replace " + kFirst, "replace " + kSecond, "replace " + kThird));
  EXPECT_EQ(list_.OwnCount(), 3);
  EXPECT_EQ(list_.ClassAt(list_.IndexOf(kThird)), &kThirdClass);
}

TEST_F(ServiceRegistrationTest, StartingAgainAfterTheEndRegistersTheTableAgain) {
  carravel::QueueServiceRegistrations<kRows>();
  common::RunServiceInitProcs();
  common::RunServiceFinalProcs();
  list_.events.clear();

  // The end emptied the list but not the queue, so the rows are added afresh and no replace event
  // appears.
  common::RunServiceInitProcs();
  EXPECT_THAT(list_.events, ElementsAre("add " + kFirst, "add " + kSecond, "add " + kThird));
}

TEST_F(ServiceRegistrationTest, ARowThatFailsDoesNotStopTheOthers) {
  carravel::QueueServiceRegistrations<kRows>();
  list_.failOn = kSecond;

  common::RunServiceInitProcs();
  // The exception from the second row stays inside that procedure's guard, so the third row is
  // still registered.
  EXPECT_THAT(list_.events, ElementsAre("add " + kFirst, "add " + kThird));

  list_.events.clear();
  common::RunServiceFinalProcs();
  // The second row never got into the list, so its unregister procedure finds nothing to delete
  // and the other two still go in reverse order.
  EXPECT_THAT(list_.events, ElementsAre("delete " + kThird, "delete " + kFirst));
}

}  // namespace

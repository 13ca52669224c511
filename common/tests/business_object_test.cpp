/*
 * Exercises the property calls and reference counting of business objects on a sample class and a
 * subclass of it. A property is a table entry with a name, a getter and, if it can be written, a
 * setter, so a call by name, index or path ends in a plain field. Tests set fields through the
 * class pointer, call through the interface and compare both sides. Constructors raise a shared
 * count of live objects and the destructor lowers it, which lets the counting tests see when
 * objects are freed.
 */
#include "common/business_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "common/business_property_text.h"
#include "common/tests/fake_service_library.h"
#include "rtl/exception.h"

namespace {

using common::testing::FakeServiceLibrary;
using common::testing::LogLine;
using common::testing::PublishedLibrary;

// The order matches the names gA, gB, gC given to the table: the text "1" selects B, which reads
// back as gB.
enum class Grade { A, B, C };
// Bits 0 and 2, the places of fa and fc in the list of flag names, so both together (5) read as
// "fa,fc".
constexpr uint64_t kFlagA = 1, kFlagC = 4;

std::atomic<int> liveObjects = 0;  // objects are freed on other threads too

// The fields are public so that a test can check the stored value itself and not just its text.
class TPayer : public common::BusinessObject<common::IBusinessObject> {
public:
  TPayer() { ++liveObjects; }
  // Raises the count like the default constructor; an object built here without it would leave the
  // count one too low after its destructor.
  explicit TPayer(const PropertyList* list) : BusinessObject(list) { ++liveObjects; }
  ~TPayer() override { --liveObjects; }

  static const common::BusinessPropertyTable<TPayer>& Table() {
    // Built once, on first use, and shared by all instances; initialisation of a local static is
    // also safe when several threads arrive together.
    static const auto table = [] {
      common::BusinessPropertyTable<TPayer> t("TPayer", common::TBusinessObject::Table());
      // The order of these calls fixes the indexes the tests use: Name is 0, Amount 8, Fixed 16.
      // Child, Link and Fixed get no setter, which makes them read-only for the property calls.
      t.AddString("Name", [](const TPayer& p) { return p.name; }, [](TPayer& p, std::string v) { p.name = v; })
          .AddInteger("Count", [](const TPayer& p) { return p.count; }, [](TPayer& p, int32_t v) { p.count = v; })
          .AddInteger("Small", [](const TPayer& p) { return p.small; }, [](TPayer& p, uint8_t v) { p.small = v; })
          .AddInteger("Big", [](const TPayer& p) { return p.big; }, [](TPayer& p, int64_t v) { p.big = v; })
          .AddEnum("Grade", "TGrade", {"gA", "gB", "gC"}, [](const TPayer& p) { return p.grade; },
                   [](TPayer& p, Grade v) { p.grade = v; })
          .AddBoolean("Active", [](const TPayer& p) { return p.active; }, [](TPayer& p, bool v) { p.active = v; })
          .AddTriState("Scope", [](const TPayer& p) { return p.scope; }, [](TPayer& p, int v) { p.scope = v; })
          .AddSet("Flags", "TFlags", {"fa", "fb", "fc"}, [](const TPayer& p) { return p.flags; },
                  [](TPayer& p, uint64_t v) { p.flags = v; })
          .AddCurrency("Amount", [](const TPayer& p) { return p.amount; }, [](TPayer& p, double v) { p.amount = v; })
          .AddFloat("Rate", [](const TPayer& p) { return p.rate; }, [](TPayer& p, double v) { p.rate = v; })
          .AddDate("Birthday", [](const TPayer& p) { return p.birthday; }, [](TPayer& p, double v) { p.birthday = v; })
          .AddDateTime("SignedAt", [](const TPayer& p) { return p.signedAt; },
                       [](TPayer& p, double v) { p.signedAt = v; })
          .AddTime("Clock", [](const TPayer& p) { return p.clock; }, [](TPayer& p, double v) { p.clock = v; })
          .AddChar("Initial", [](const TPayer& p) { return p.initial; }, [](TPayer& p, char16_t v) { p.initial = v; })
          .AddObject("Child", "TPayer", [](const TPayer& p) { return p.child; })
          .AddInterface("Link", "IBusinessObject", [](const TPayer& p) { return p.link; })
          .AddInteger("Fixed", [](const TPayer& p) { return p.fixed; });
      return t;
    }();
    return table;
  }
  // Virtual, so an object reached through its interface still answers with the table of its real
  // class. A subclass that adds properties must override it again, as TEmployer does.
  const common::BusinessPropertyTableBase& PublishedProperties() const override { return Table(); }

  std::string name;
  int32_t count = 0;
  // As narrow as its setter's parameter: the texts "300" and "-1" are refused as out of range, not
  // wrapped to 44 and 255.
  uint8_t small = 0;
  int64_t big = 0;
  Grade grade = Grade::A;
  bool active = false;
  // Three states in an int: -1 reads as ALL, and that is also what clearing leaves.
  int scope = 0;
  uint64_t flags = 0;
  double amount = 0;
  double rate = 0;
  // Dates are day numbers with the time of day as the fraction: 45296 is 2024-01-05, and 45296.5
  // would be noon of that day.
  double birthday = 0;
  double signedAt = 0;
  double clock = 0;
  char16_t initial = u'A';
  // A plain pointer that holds no reference: the test has to keep the child alive while paths go
  // through it. The link below holds a counted one.
  TPayer* child = nullptr;
  rtl::ComPtr<common::IBusinessObject> link;
  // Changed just by direct access in a test; writing text, assigning and clearing all leave it as
  // it was.
  int32_t fixed = 7;
};

// A subclass publishing one more property, after its parent's.
class TEmployer : public TPayer {
public:
  static const common::BusinessPropertyTable<TEmployer>& Table() {
    static const auto table = [] {
      // Starting from the parent's 17 entries keeps their indexes and puts Code at 17.
      common::BusinessPropertyTable<TEmployer> t("TEmployer", TPayer::Table());
      t.AddString("Code", [](const TEmployer& e) { return e.code; }, [](TEmployer& e, std::string v) { e.code = v; });
      return t;
    }();
    return table;
  }
  const common::BusinessPropertyTableBase& PublishedProperties() const override { return Table(); }
  std::string code;
};

class BusinessObjectTest : public ::testing::Test {
protected:
  rtl::ComPtr<TPayer> payer_ = rtl::MakeCom<TPayer>();
  // Borrowed from payer_ without a reference of its own, so it is valid as long as the fixture
  // holds the object.
  common::IBusinessObject* Intf() { return payer_.Get(); }
};

TEST_F(BusinessObjectTest, ListsPropertiesAncestorsFirstWithTheirKindCodes) {
  auto employer = rtl::MakeCom<TEmployer>();
  common::IBusinessObject* intf = employer.Get();
  ASSERT_EQ(intf->GetPropCount(), 18);
  EXPECT_EQ(intf->GetPropName(0), "Name");
  EXPECT_EQ(intf->GetPropName(17), "Code");
  // Lookup by name ignores letter case, and an unknown name gives -1 instead of an exception.
  EXPECT_EQ(intf->IndexOfProp("code"), 17);
  EXPECT_EQ(intf->IndexOfProp("nope"), -1);
  EXPECT_EQ(employer->ClassName(), "TEmployer");

  // In table order. Kinds can share a code: the enumeration, the boolean and the tri-state all
  // give 8, and the character gives 1 like a string.
  const int expected[] = {1, 0, 0, 16, 8, 8, 8, 9, 3, 2, 4, 6, 5, 1, 10, 15, 0, 1};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(intf->GetPropKind(i), expected[i]) << intf->GetPropName(i);
  // With 18 properties the last valid index is 17, so 18 is the first one past the end.
  EXPECT_THROW(intf->GetPropKind(18), rtl::EOutOfRange);
}

TEST_F(BusinessObjectTest, ReadsEveryKindAsText) {
  payer_->name = "张三";
  payer_->count = -12;
  // This is 2 to the 53rd plus 1, which a double cannot hold; a getter going through floating
  // point would show a last digit of 2.
  payer_->big = 9007199254740993;
  payer_->grade = Grade::B;
  payer_->active = true;
  payer_->scope = -1;
  payer_->flags = kFlagA | kFlagC;
  payer_->amount = 1234.5;
  payer_->rate = 3.14159;
  payer_->birthday = 45296;                     // 2024-01-05
  // 37230 seconds are 10 * 3600 + 20 * 60 + 30, divided by the seconds of a day.
  payer_->signedAt = 45296 + 37230.0 / 86400;  // 10:20:30
  payer_->clock = 37230.0 / 86400;
  payer_->initial = u'税';
  struct Case {
    const char* path;
    const char* text;
  };
  // Currency and float both show two decimals. An empty interface reads as empty text, but an
  // empty object pointer reads as "0".
  const Case cases[] = {{"Name", "张三"},       {"Count", "-12"},    {"Big", "9007199254740993"},
                        {"Grade", "gB"},        {"Active", "1"},     {"Scope", "ALL"},
                        {"Flags", "fa,fc"},     {"Amount", "1234.50"}, {"Rate", "3.14"},
                        {"Birthday", "2024-01-05"}, {"SignedAt", "2024-01-05 10:20:30"},
                        {"Clock", "10:20:30"},  {"Initial", "税"},    {"Link", ""},
                        {"Child", "0"}};
  for (const auto& c : cases) EXPECT_EQ(Intf()->GetPropTextByPath(c.path), c.text) << c.path;
  payer_->active = false;
  EXPECT_EQ(Intf()->GetPropTextByPath("active"), "0");
}

TEST_F(BusinessObjectTest, WritesTextByKind) {
  struct Case {
    const char* path;
    const char* text;
    const char* readBack;
  };
  // The cases run in order on one object. Amounts may carry a currency sign, thousands separators
  // and trailing blanks. Halves go to the even integer, so 2.5 gives 2 and 3.5 gives 4. An
  // enumeration takes a name in any letter case or its ordinal, and a character takes its code, 65
  // for A. Writing to Fixed or Flags changes nothing and raises nothing.
  const Case cases[] = {
      {"Amount", "￥1,234.50  ", "1234.50"}, {"Amount", "", "0.00"},      {"Amount", "0.123456", "0.12"},
      {"Active", "true", "1"},              {"Active", "0", "0"},         {"Active", "TRUE", "1"},
      {"Active", "FALSE", "0"},             {"Active", "1", "1"},         {"Count", "2.5", "2"},
      {"Count", "3.5", "4"},                {"Count", "-7", "-7"},        {"Grade", "gc", "gC"},
      {"Grade", "1", "gB"},                 {"Scope", "yes", "YES"},      {"Scope", "No", "NO"},
      {"Scope", "ALL", "ALL"},              {"Birthday", "20240105", "2024-01-05"},
      {"SignedAt", "2024年1月5日 10:20:30", "2024-01-05 10:20:30"},          {"Initial", "65", "A"},
      {"Name", " as is ", " as is "},       {"Fixed", "99", "7"},          {"Flags", "fa", ""},
  };
  for (const auto& c : cases) {
    Intf()->SetPropTextByPath(c.path, c.text);
    EXPECT_EQ(Intf()->GetPropTextByPath(c.path), c.readBack) << c.path << " <- " << c.text;
  }
  // Index 8 is Amount, here written by position and not by path.
  payer_->SetPropText(8, "5");
  EXPECT_DOUBLE_EQ(payer_->amount, 5.0);
}

TEST_F(BusinessObjectTest, BadTextRaisesNamingThePropertyAndKeepsTheValue) {
  payer_->amount = 8;
  payer_->small = 9;
  struct Case {
    const char* path;
    const char* text;
    const char* message;
    bool range;
  };
  // The message names class, property and refused text. A format error also names the expected
  // kind of data; a range error has one wording for all kinds. A number outside the type counts as
  // range, and so does an unknown enumeration name such as gZ.
  const Case cases[] = {
      {"Amount", "abc", "给[TPayer.Amount]属性赋值异常，[abc]不是正确的金额数据格式。", false},
      {"Small", "300", "给[TPayer.Small]属性赋值异常，[300]数据过大或者过小。", true},
      {"Small", "-1", "给[TPayer.Small]属性赋值异常，[-1]数据过大或者过小。", true},
      {"Count", "1x", "给[TPayer.Count]属性赋值异常，[1x]不是正确的整型数据格式。", false},
      {"Active", "maybe", "给[TPayer.Active]属性赋值异常，[maybe]不是正确的布尔数据格式。", false},
      {"Active", "2", "给[TPayer.Active]属性赋值异常，[2]数据过大或者过小。", true},
      {"Scope", "some", "给[TPayer.Scope]属性赋值异常，[some]不是正确的三态数据格式。", false},
      {"Grade", "gZ", "给[TPayer.Grade]属性赋值异常，[gZ]数据过大或者过小。", true},
      {"Birthday", "soon", "给[TPayer.Birthday]属性赋值异常，[soon]不是正确的日期数据格式。", false},
  };
  for (const auto& c : cases) {
    try {
      Intf()->SetPropTextByPath(c.path, c.text);
      // Reached when the write raised nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.path << " <- " << c.text << ": no failure";
    } catch (const common::ERangeError& error) {
      // The handler that runs shows which type was raised, so the flag of the case must agree with
      // it.
      EXPECT_TRUE(c.range) << c.path;
      EXPECT_STREQ(error.what(), c.message);
    } catch (const rtl::EConvertError& error) {
      EXPECT_FALSE(c.range) << c.path;
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // Both still hold what was set before the loop: a refused text is not stored in part, nor
  // replaced by zero.
  EXPECT_DOUBLE_EQ(payer_->amount, 8);
  EXPECT_EQ(payer_->small, 9);
}

TEST_F(BusinessObjectTest, PathsGoThroughHeldObjectsAndInterfaces) {
  auto child = rtl::MakeCom<TPayer>();
  auto linked = rtl::MakeCom<TPayer>();
  child->name = "child";
  linked->name = "linked";
  payer_->child = child.Get();
  payer_->link = linked;

  EXPECT_FALSE(Intf()->HasProp(""));
  EXPECT_TRUE(Intf()->HasProp("child.name"));
  EXPECT_TRUE(Intf()->HasProp("Link.Amount"));
  EXPECT_FALSE(Intf()->HasProp("Child.Missing"));
  EXPECT_FALSE(Intf()->HasProp("Name.Length"));  // not an object
  EXPECT_FALSE(Intf()->HasProp("Nobody.Name"));
  EXPECT_EQ(Intf()->GetPropTextByPath("Child.Name"), "child");
  EXPECT_EQ(Intf()->GetPropTextByPath("Link.Name"), "linked");
  EXPECT_EQ(Intf()->GetPropKindByPath("Link.Amount"), common::kPropKindCurrency);
  EXPECT_EQ(Intf()->GetPropKindByPath("Link.Nothing"), -1);
  // The write lands in the child object itself, as the check of its field below shows.
  Intf()->SetPropTextByPath("Child.Amount", "12.5");
  Intf()->SetPropTextByPath("Link.Child.Name", "nobody");  // the link holds no child: nothing happens
  EXPECT_DOUBLE_EQ(child->amount, 12.5);

  // The same paths were valid above. They depend on the object held at the moment, and with none
  // held they give false, empty text and -1 without raising.
  payer_->child = nullptr;
  payer_->link.Reset();
  EXPECT_FALSE(Intf()->HasProp("Child.Name"));
  EXPECT_EQ(Intf()->GetPropTextByPath("Link.Name"), "");
  EXPECT_EQ(Intf()->GetPropKindByPath("Child.Name"), -1);
}

TEST_F(BusinessObjectTest, AssignFromCopiesWritablePropertiesOfTheSameName) {
  // The source has the extra property Code, for which the target has no partner; the copy passes
  // over it.
  auto source = rtl::MakeCom<TEmployer>();
  auto child = rtl::MakeCom<TPayer>();
  source->name = "src";
  source->grade = Grade::C;
  source->flags = kFlagC;
  source->amount = 0.125;
  source->scope = 1;
  source->fixed = 99;
  source->child = child.Get();
  Intf()->AssignFrom(source.Get());
  EXPECT_EQ(payer_->name, "src");
  EXPECT_EQ(payer_->grade, Grade::C);
  EXPECT_EQ(payer_->flags, kFlagC);
  EXPECT_DOUBLE_EQ(payer_->amount, 0.125);  // the value itself, not its text
  EXPECT_EQ(payer_->scope, 1);
  EXPECT_EQ(payer_->fixed, 7);  // read-only here
  // Child has no setter, so the source's pointer is not copied and the two objects do not come to
  // share a child.
  EXPECT_EQ(payer_->child, nullptr);
}

TEST_F(BusinessObjectTest, ClearPropsResetsWritableProperties) {
  payer_->name = "x";
  payer_->count = 5;
  payer_->grade = Grade::C;
  payer_->active = true;
  payer_->scope = 1;
  payer_->flags = 3;
  payer_->amount = 2;
  payer_->birthday = 45296;
  // Cleared does not mean the initial value: the scope goes to -1 although the field starts at 0,
  // and the date goes to a fixed early day, not to day 0.
  Intf()->ClearProps();
  EXPECT_EQ(payer_->name, "");
  EXPECT_EQ(payer_->count, 0);
  EXPECT_EQ(payer_->grade, Grade::C);  // other enumerations stay
  EXPECT_FALSE(payer_->active);
  EXPECT_EQ(payer_->scope, -1);
  EXPECT_EQ(payer_->flags, 0u);
  EXPECT_DOUBLE_EQ(payer_->amount, 0);
  EXPECT_DOUBLE_EQ(payer_->birthday, -657434);  // 0100-01-01
  EXPECT_EQ(payer_->fixed, 7);
}

TEST(BusinessObjectCountTest, TracesTheCountAndFreesItselfAtZero) {
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  // Has to be in place before the traced calls, whose lines are then collected by the library's
  // debugger.
  PublishedLibrary published(library);
  // Later counts are compared with this one, so the test does not depend on there being no other
  // objects.
  int before = liveObjects;
  {
    rtl::ComPtr<common::IBusinessObject> held = rtl::MakeCom<TPayer>();
    EXPECT_EQ(held->GetRefCount(), 1);
    // Switched on when one reference exists already, so the first line logged is the step from 1
    // to 2.
    held->GetObject()->SetTrace(true);
    rtl::ComPtr<common::IBusinessObject> second = held;
    EXPECT_EQ(held->GetRefCount(), 2);
    second.Reset();
    EXPECT_EQ(liveObjects, before + 1);
  }
  EXPECT_EQ(liveObjects, before);
  // One line each for the copy, the Reset and the end of the block, with the count before and
  // after the step.
  EXPECT_THAT(library->debugger->lines,
              ::testing::ElementsAre(LogLine{"Information", "对象[TPayer]的引用计数[1]加1，现在为[2]", "", 0},
                                     LogLine{"Information", "对象[TPayer]的引用计数[2]减1，现在为[1]", "", 0},
                                     LogLine{"Information", "对象[TPayer]的引用计数[1]减1，现在为[0]", "", 0}));
}

// Each thread holds one reference of every object; all release at once, so the last releases fall on
// different threads. The thread sanitizer sees any read of the object after another thread freed it
// (for a traced object the log's own locks may hide it, so every other object is traced).
TEST(BusinessObjectCountTest, ObjectsReleasedOnSeveralThreadsAreFreedOnceTracedOrNot) {
  constexpr int kThreads = 4;
  const int before = liveObjects;
  std::vector<TPayer*> payers;
  for (int i = 0; i < 200; ++i) {
    // No smart pointer owns these objects: the four AddRef calls are matched by one Release in
    // each of the four threads, and the last of them frees the object.
    auto* payer = new TPayer();
    payer->SetTrace(i % 2 == 0);
    for (int t = 0; t < kThreads; ++t) payer->AddRef();
    payers.push_back(payer);
  }
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // Holds the threads until all four have arrived, so that the releases overlap instead of
      // running one thread after another.
      start.arrive_and_wait();
      for (TPayer* payer : payers) payer->Release();
    });
  }
  // The count is final once all threads have ended. The pointers in the list are dangling by then
  // and must not be used.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(liveObjects, before);
}

TEST(BusinessObjectListTest, UsesACallersPropertyList) {
  auto all = TPayer::Table().Properties();
  // Declared before the object that is given its address, so it is destroyed after that object.
  common::TBusinessObject::PropertyList two{all[0], all[8]};
  auto payer = rtl::MakeCom<TPayer>(&two);
  EXPECT_FALSE(payer->OwnsPropertyList());
  EXPECT_EQ(payer->GetPropCount(), 2);
  // Indexes follow the given list: Amount is 1 here, although it is 8 in the full table.
  EXPECT_EQ(payer->GetPropName(1), "Amount");
  EXPECT_TRUE(rtl::MakeCom<TPayer>()->OwnsPropertyList());
}

}  // namespace

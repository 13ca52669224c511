// The object factory's containers, each driven through its interface by a table of steps: additions and
// look-ups by exact text in the order added, indexes out of range answered with false and an empty value,
// a cleared container counted afresh; capacities beyond the limit refused without a container.

#include "host/object_factory.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host/named_class_list.h"
#include "host/object_factory_containers_intf.h"
#include "rtl/interfaced_object.h"

namespace {

// Gives each test a factory of its own, with an empty class list; counted references free both at
// the end of the test.
struct FactoryStandIn {
  rtl::ComPtr<host::IObjectFactory> factory =
      rtl::MakeCom<host::ObjectFactory>(rtl::MakeCom<host::NamedClassList>());
};

// A value of the keyed map that tells when its last reference went.
class MapValue : public rtl::InterfacedObject<rtl::IInterface> {
public:
  // Keeps a reference to the flag, so the flag must outlive the last reference to this value.
  explicit MapValue(bool& released) : released_(released) {}
  ~MapValue() override { released_ = true; }

private:
  bool& released_;
};

// One row of a test's table: the operation, its text and the number it must answer. An operation
// without an answer, such as clear, leaves the 0 each turn starts with.
struct Step {
  const char* op;
  std::string text;
  int expected;
};

// Both ends of the range are allowed: 0 and 100000 give a container, -1 and 100001 do not.
TEST(ObjectFactoryContainersTest, CapacitiesOutsideZeroToTheLimitAreRefusedWithoutAContainer) {
  FactoryStandIn stand;
  const struct {
    int32_t capacity;
    bool made;
  } cases[] = {{-1, false}, {0, true}, {100000, true}, {100001, false}, {INT32_MAX, false}};
  for (const auto& c : cases) {
    rtl::ComPtr<host::IStringSet> set;
    rtl::ComPtr<host::IKeyedMap> map;
    rtl::ComPtr<host::INamedList> list;
    EXPECT_EQ(stand.factory->CreateStringSet(c.capacity, set), c.made) << c.capacity;
    EXPECT_EQ(stand.factory->CreateKeyedMap(c.capacity, map), c.made) << c.capacity;
    EXPECT_EQ(stand.factory->CreateNamedList(c.capacity, list), c.made) << c.capacity;
    EXPECT_EQ(set != nullptr && map != nullptr && list != nullptr, c.made) << c.capacity;
    // A refused capacity leaves no set to count.
    if (set) {
      EXPECT_EQ(set->Count(), 0);
    }
  }
  // Each call makes its own container.
  rtl::ComPtr<host::IStringSet> first, second;
  stand.factory->CreateStringSet(10, first);
  stand.factory->CreateStringSet(10, second);
  // Added to one set only; finding it in the other would mean that the two share their contents.
  first->Add("x");
  EXPECT_EQ(second->IndexOf("x"), -1);
}

TEST(ObjectFactoryContainersTest, StringSetKeepsEachTextOnceAtTheIndexItWasAddedAt) {
  FactoryStandIn stand;
  rtl::ComPtr<host::IStringSet> set;
  ASSERT_TRUE(stand.factory->CreateStringSet(100000, set));
  // The five different texts get the indexes 0 to 4: 1001, 1002, abc, ABC and the empty text. The
  // second 1001 is refused and takes up none. After clear, 1002 is added as new and gets index 0
  // instead of its old 1.
  const Step steps[] = {{"add", "1001", 1}, {"add", "1002", 1},  {"add", "1001", 0}, {"add", "abc", 1},
                        {"add", "ABC", 1},  {"add", "", 1},      {"index", "1002", 1}, {"index", "ABC", 3},
                        {"index", "", 4},   {"index", "x", -1},  {"count", "", 5},    {"clear", "", 0},
                        {"count", "", 0},   {"index", "1001", -1}, {"add", "1002", 1}, {"index", "1002", 0}};
  for (const Step& step : steps) {
    const std::string op = step.op;
    int got = 0;
    // True only for a text that was not in the set yet.
    if (op == "add") got = set->Add(step.text) ? 1 : 0;
    if (op == "index") got = set->IndexOf(step.text);
    if (op == "count") got = set->Count();
    if (op == "clear") set->Clear();
    EXPECT_EQ(got, step.expected) << op << " " << step.text;
  }
}

TEST(ObjectFactoryContainersTest, KeyedMapReplacesTheValueOfAKnownKeyAndHoldsItsValuesCounted) {
  FactoryStandIn stand;
  rtl::ComPtr<host::IKeyedMap> map;
  ASSERT_TRUE(stand.factory->CreateKeyedMap(100000, map));
  bool firstGone = false, secondGone = false;
  auto first = rtl::MakeCom<MapValue>(firstGone);
  auto second = rtl::MakeCom<MapValue>(secondGone);
  // Put answers the key's index. A null value is stored like any other, so the second key gets
  // index 1.
  EXPECT_EQ(map->Put("440305000", first.Get()), 0);
  EXPECT_EQ(map->Put("440306000", nullptr), 1);
  // Gives up the test's own reference, so only the map keeps the value alive from here on.
  first.Reset();
  EXPECT_FALSE(firstGone);  // the map holds it
  // A known key keeps its index, 0, and only its value changes.
  EXPECT_EQ(map->Put("440305000", second.Get()), 0);
  EXPECT_TRUE(firstGone);   // replaced, so released

  // The values are plain pointers and hold no reference, so the table does not delay the release
  // checked at the end.
  const struct {
    int32_t index;
    bool found;
    const char* key;
    rtl::IInterface* value;
  } cases[] = {{0, true, "440305000", second.Get()}, {1, true, "440306000", nullptr},
               {2, false, "", nullptr},             {-1, false, "", nullptr}};
  for (const auto& c : cases) {
    std::string key = "stale";
    // Starts with something in it, like the key above, so the test sees that an index out of range
    // clears both and does not just leave them alone. The extra reference ends with each turn.
    rtl::ComPtr<rtl::IInterface> value = second;
    EXPECT_EQ(map->KeyAt(c.index, key), c.found) << c.index;
    EXPECT_EQ(key, c.key) << c.index;
    EXPECT_EQ(map->ValueAt(c.index, value), c.found) << c.index;
    EXPECT_EQ(value.Get(), c.value) << c.index;
  }
  EXPECT_EQ(map->Count(), 2);
  EXPECT_EQ(map->IndexOfKey("440306000"), 1);
  // The beginning of a stored key is not a match.
  EXPECT_EQ(map->IndexOfKey("44030500"), -1);

  // The test's reference goes first, so the map holds the last one, and freeing the map must free
  // the value.
  second.Reset();
  map.Reset();
  EXPECT_TRUE(secondGone);
}

TEST(ObjectFactoryContainersTest, NamedListSetsTheFirstEntryOfANameAndAddsNamesWithEmptyValues) {
  FactoryStandIn stand;
  rtl::ComPtr<host::INamedList> list;
  ASSERT_TRUE(stand.factory->CreateNamedList(100000, list));
  // op: "set" name=value, "add" name, "index" name; expected: the index answered.
  const Step steps[] = {{"set", "DW001=企业", 0}, {"add", "DW002", 1}, {"set", "DW002=事业单位", 1},
                        {"add", "DW001", 2},      {"set", "DW001=机关", 0}, {"set", "dw001=x", 3},
                        {"index", "DW001", 0},    {"index", "dw001", 3},  {"index", "DW009", -1},
                        {"set", "a=b=c", 4},      {"index", "a", 4}};
  for (const Step& step : steps) {
    const std::string op = step.op;
    // Only the first equals sign separates: "a=b=c" gives the name a and the value b=c. Text
    // without one is all name.
    const size_t equals = step.text.find('=');
    const std::string name = step.text.substr(0, equals);
    int got = 0;
    // Used only for steps that contain an equals sign; the others have no value to cut out.
    if (op == "set") got = list->SetValue(name, step.text.substr(equals + 1));
    if (op == "add") got = list->AddName(name);
    if (op == "index") got = list->IndexOfName(name);
    EXPECT_EQ(got, step.expected) << op << " " << step.text;
  }
  const std::vector<std::string> entries = {"DW001=机关", "DW002=事业单位", "DW001=", "dw001=x", "a=b=c"};
  ASSERT_EQ(list->Count(), static_cast<int32_t>(entries.size()));
  // Goes one step past the end on purpose: the fifth index, 5, lies outside, and both texts must
  // come back empty, which joined give "=".
  for (int32_t i = 0; i <= list->Count(); ++i) {
    std::string name = "stale", value = "stale";
    const bool inside = i < list->Count();
    EXPECT_EQ(list->NameAt(i, name), inside);
    EXPECT_EQ(list->ValueAt(i, value), inside);
    EXPECT_EQ(name + "=" + value, inside ? entries[static_cast<size_t>(i)] : "=") << i;
  }
}

TEST(ObjectFactoryContainersTest, StringListKeepsDuplicatesAndFindsTheFirst) {
  FactoryStandIn stand;
  rtl::ComPtr<host::IStringList> list;
  stand.factory->CreateStringList(list);
  ASSERT_NE(list, nullptr);
  // For item, the text is the index to read and the expected number is the text found there: index
  // 2 holds the second 110. Adding answers the new entry's index, so a duplicate gets one of its
  // own.
  const Step steps[] = {{"add", "110", 0},    {"add", "210", 1},    {"add", "110", 2},   {"count", "", 3},
                        {"index", "110", 0},  {"index", "210", 1},  {"index", "310", -1}, {"item", "2", 110},
                        {"item", "3", -1},    {"item", "-1", -1},   {"clear", "", 0},    {"count", "", 0},
                        {"index", "110", -1}, {"add", "210", 0},    {"index", "210", 0}};
  for (const Step& step : steps) {
    const std::string op = step.op;
    int got = 0;
    if (op == "add") got = list->Add(step.text);
    if (op == "index") got = list->IndexOf(step.text);
    if (op == "count") got = list->Count();
    if (op == "clear") list->Clear();
    if (op == "item") {
      std::string text = "stale";
      // Tells the two ways of failing apart: -1 when the index is out of range and the text was
      // emptied, -2 when the old text was left in place.
      got = list->Item(std::stoi(step.text), text) ? std::stoi(text) : (text.empty() ? -1 : -2);
    }
    EXPECT_EQ(got, step.expected) << op << " " << step.text;
  }
}

}  // namespace

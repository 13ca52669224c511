/*
 * Pins down how the wide string list splits, sorts, searches, notifies, grows and stores its
 * lines, together with the file stream, the UTF-16 comparison and the replace function that go
 * with it. Strings enter and leave the list as UTF-8, while its streams and its case-sensitive
 * order work in UTF-16, so many cases use letters outside ASCII or outside the 16-bit range. Each
 * test builds its own lists, and those that touch files work in a temporary folder.
 */
#include "controls/wide_string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/file_stream_w.h"
#include "controls/sys_utils_w.h"
#include "controls/wide_text.h"
#include "rtl/memory_stream.h"
#include "rtl/tests/test_files.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/layout_writer.h"

namespace controls {
namespace {

using rtl::testing::FromHex;
using rtl::testing::ToHex;

std::vector<std::string> Lines(const TStringsW& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

using V = std::vector<std::string>;

TEST(WideStringListTest, TextSplitsAtEveryLineEnd) {
  struct Case {
    std::string text;
    V lines;
  } cases[] = {
      {"a\r\nb\xE2\x80\xA8" "c", {"a", "b", "c"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {std::string("a\nb\0c", 5), {"a", "b"}},  // NUL ends the text
      {"a\r\xE2\x80\xA8" "b", {"a", "b"}},       // CR then U+2028 is one break
      {"a\n\nb", {"a", "", "b"}},
      {"", {}},
  };
  // A break at the very end adds no empty line, while two breaks in a row do give one between
  // them.
  for (const Case& c : cases) {
    TStringListW list;
    list.SetTextStr(c.text);
    EXPECT_EQ(Lines(list), c.lines) << ToHex(c.text);
  }
  TStringListW list;
  list.SetTextStr("𠮷\nb");
  // Whatever break came in, CR LF goes out after each line, the last one included.
  EXPECT_EQ(list.GetTextStr(), "𠮷\r\nb\r\n");
  EXPECT_EQ(list.GetText(), u"𠮷\r\nb\r\n");
}

TEST(WideStringListTest, SortedListsAndDuplicates) {
  TStringListW ignoring;
  // Without a call to SetDuplicates, a sorted list ignores duplicates: Add returns the index of
  // the string already there. Here "a" goes in before "b", so adding "b" again returns 1 and the
  // list still holds two strings.
  ignoring.SetSorted(true);
  EXPECT_EQ(ignoring.Add("b"), 0);
  EXPECT_EQ(ignoring.Add("a"), 0);
  EXPECT_EQ(ignoring.Add("b"), 1);
  EXPECT_EQ(ignoring.Add("B"), 1);  // not case-sensitive: the same string
  EXPECT_EQ(Lines(ignoring), (V{"a", "b"}));
  // Every letter has case, not only ASCII.
  for (const char* s : {"Ärger", "ärger", "дом", "ДОМ"}) EXPECT_GE(ignoring.Add(s), 0);
  // "Ärger" stands between "a" and "b", so this order is not that of code points, where Ä (U+00C4)
  // would follow "b". The lower-case and upper-case spellings added later were dropped as
  // duplicates.
  EXPECT_EQ(Lines(ignoring), (V{"a", "Ärger", "b", "дом"}));
  EXPECT_EQ(ignoring.IndexOf("ÄRGER"), 1);
  TStringListW unsorted;
  unsorted.SetTextStr("дом\nÄrger");
  EXPECT_EQ(unsorted.IndexOf("ärger"), 1);
  unsorted.SetCaseSensitive(true);
  EXPECT_EQ(unsorted.IndexOf("ärger"), -1);

  TStringListW accepting;
  accepting.SetDuplicates(rtl::Duplicates::Accept);
  accepting.SetSorted(true);
  // Sorted, this is a k k k k z. Find gives the first "k" at 1; for the absent "m" it returns
  // false and sets index to the place where "m" would go, 5, between the last "k" and "z".
  for (const char* s : {"k", "k", "a", "k", "z", "k"}) accepting.Add(s);
  int index = -1;
  EXPECT_TRUE(accepting.Find("k", index));
  EXPECT_EQ(index, 1);  // the first of the four
  EXPECT_FALSE(accepting.Find("m", index));
  EXPECT_EQ(index, 5);

  TStringListW refusing;
  refusing.SetDuplicates(rtl::Duplicates::Error);
  refusing.SetSorted(true);
  refusing.Add("x");
  EXPECT_THROW(refusing.Add("x"), rtl::EStringListError);
  // "y" is no duplicate: a sorted list refuses Insert and Put because the order, not the caller,
  // decides where a string stands.
  EXPECT_THROW(refusing.Insert(0, "y"), rtl::EStringListError);
  EXPECT_THROW(refusing.Put(0, "y"), rtl::EStringListError);
}

TEST(WideStringListTest, CaseSensitiveOrderIsUtf16CodeUnits) {
  // U+FF21 (Ａ) sorts after 𠮷 (U+20BB7, lead surrogate D842) in UTF-16, before it by code point.
  EXPECT_GT(CompareUtf16Order("Ａ", "𠮷"), 0);
  // A string that is the beginning of another sorts before it.
  EXPECT_LT(CompareUtf16Order("a", "ab"), 0);
  EXPECT_EQ(CompareUtf16Order("中", "中"), 0);
  TStringListW list;
  list.SetCaseSensitive(true);
  for (const char* s : {"b", "Ａ", "𠮷", "B", "a"}) list.Add(s);
  // Adding to an unsorted list keeps the order of the calls; Sort then compares the first units
  // 0042, 0061, 0062, D842 and FF21.
  list.Sort();
  EXPECT_EQ(Lines(list), (V{"B", "a", "b", "𠮷", "Ａ"}));
}

TEST(WideStringListTest, BadIndexesRaiseTheListIndexError) {
  TStringListW list;
  list.Add("a");
  EXPECT_THROW(list.Get(1), rtl::EStringListError);
  EXPECT_THROW(list.Get(-1), rtl::EStringListError);
  EXPECT_THROW(list.Delete(1), rtl::EStringListError);
  // Both positions are checked: 0 exists here, 1 does not.
  EXPECT_THROW(list.Exchange(0, 1), rtl::EStringListError);
  EXPECT_THROW(list.PutObject(2, nullptr), rtl::EStringListError);
  EXPECT_THROW(list.InsertObject(2, "b", nullptr), rtl::EStringListError);
  try {
    list.Get(7);
  } catch (const rtl::EStringListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (7)");
  }
  list.InsertObject(1, "b", nullptr);  // index = count appends
  EXPECT_EQ(Lines(list), (V{"a", "b"}));
}

TEST(WideStringListTest, ChangeEventsWrapChangesOutsideUpdates) {
  TStringListW list;
  std::string events;
  list.OnChanging = [&](TStringListW&) { events += "<"; };
  list.OnChange = [&](TStringListW&) { events += ">"; };
  list.Add("a");
  // Exchanging an item with itself still counts as a change.
  list.Exchange(0, 0);
  EXPECT_EQ(events, "<><>");
  events.clear();
  // Two additions inside one update give a single pair of events instead of two.
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  list.EndUpdate();
  EXPECT_EQ(events, "<>");
}

TEST(WideStringListTest, MoveAssignAndObjects) {
  int one = 1, two = 2;
  TStringListW list;
  list.AddObject("one", &one);
  list.AddObject("two", &two);
  list.Add("k=v");
  // The object moves with its string: "two" and &two come to index 0, "one" and &one to index 1.
  list.Move(0, 1);
  EXPECT_EQ(Lines(list), (V{"two", "one", "k=v"}));
  EXPECT_EQ(list.Objects(1), &one);
  EXPECT_EQ(list.IndexOfObject(&two), 0);
  EXPECT_EQ(list.IndexOfName("k"), 2);
  TStringListW copy;
  // Set to something else first, to show that Assign takes over the separator as well as the
  // strings and objects.
  copy.SetNameValueSeparator(u':');
  copy.Assign(list);
  EXPECT_EQ(copy.NameValueSeparator(), u'=');
  EXPECT_EQ(Lines(copy), Lines(list));
  EXPECT_EQ(copy.Objects(0), &two);
}

TEST(WideStringListTest, CapacityGrowsByTheFrameworkSteps) {
  TStringListW list;
  std::vector<int> capacities;
  // The capacity rises by 4 up to 12, then by 16 up to 76, then by a quarter rounded down: 76 + 19
  // = 95 and 95 + 23 = 118.
  for (int i = 0; i < 100; ++i) {
    const int before = list.GetCapacity();
    list.Add("x");
    if (list.GetCapacity() != before) capacities.push_back(list.GetCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
}

TEST(WideStringListTest, StreamsHoldUtf16LeAfterTheByteOrderMark) {
  TStringListW list;
  list.SetTextStr("中𠮷\nA");
  rtl::MemoryStream stream;
  list.SaveToStream(stream);
  // Each unit is stored low byte first: 中 is 2D 4E, 𠮷 is the pair D842 DFB7, and each line ends
  // with 0D 00 0A 00.
  EXPECT_EQ(ToHex(stream.Bytes()), "FF FE 2D 4E 42 D8 B7 DF 0D 00 0A 00 41 00 0D 00 0A 00");

  // Saving leaves the position behind the written bytes, so loading needs it back at the start.
  stream.SetPosition(0);
  TStringListW loaded;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(Lines(loaded), Lines(list));  // the mark is not read as text

  struct Case {
    const char* hex;
    const char* text;
  } bad[] = {
      {"41 00 42", "A\xEF\xBF\xBD"},        // odd length: the last byte is U+FFFD
      {"00 D8 41 00", "\xEF\xBF\xBD" "A"},  // a lone lead surrogate
      {"41 00 00 DC", "A\xEF\xBF\xBD"},     // a lone trail surrogate
  };
  // These streams have no byte order mark and are still read as UTF-16LE. Malformed input raises
  // no error; each broken piece becomes one U+FFFD. The same list is loaded every time, so loading
  // must also replace what it held.
  for (const auto& c : bad) {
    rtl::MemoryStream in(FromHex(c.hex));
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.Strings(0), c.text) << c.hex;
  }
}

TEST(WideStringListTest, FilesRoundTripAndAMissingFileNamesItsFullPath) {
  rtl::testing::TempFolder folder;
  TStringListW list;
  list.SetTextStr("张𠮷\n李四");
  list.SaveToFile(folder.File("names.txt"));
  list.SaveToFile(folder.File("names.txt"));
  EXPECT_EQ(folder.Listing(), "names.txt");  // replaced whole, nothing left beside it
  TStringListW loaded;
  loaded.LoadFromFile(folder.File("names.txt"));
  EXPECT_EQ(Lines(loaded), (V{"张𠮷", "李四"}));

  try {
    // The folder "none" is not there; the message must give the path with "none/.." already
    // resolved.
    loaded.LoadFromFile(folder.File("none/../missing.txt"));
    ADD_FAILURE() << "no error";
  } catch (const rtl::EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + folder.File("missing.txt") + "\""),
              std::string::npos)
        << e.what();
  }
}

TEST(WideStringListTest, FileStreamModes) {
  rtl::testing::TempFolder folder;
  const std::string path = folder.File("f.bin");
  rtl::testing::WriteBytes(path, "abc");
  rtl::FileMode mode{};
  // OpenModeOf sets the sharing bits aside and stores the access mode in its second argument; it
  // returns false for a value it does not accept, and the stream's constructor throws for such a
  // value.
  EXPECT_TRUE(OpenModeOf(fmOpenRead | fmShareDenyWrite, mode));
  EXPECT_EQ(mode, rtl::FileMode::OpenRead);
  EXPECT_TRUE(OpenModeOf(fmOpenReadWrite | fmShareDenyNone, mode));
  EXPECT_EQ(mode, rtl::FileMode::OpenReadWrite);
  EXPECT_FALSE(OpenModeOf(3, mode));
  EXPECT_FALSE(OpenModeOf(80, mode));
  EXPECT_THROW(TFileStreamW(path, 3), rtl::EFileError);
  {
    // The inner block closes the reader before the same path is created anew below.
    TFileStreamW reader(path, fmOpenRead);
    char bytes[3];
    EXPECT_EQ(reader.Read(bytes, 3), 3u);
    EXPECT_THROW(reader.WriteBuffer("x", 1), rtl::EFileError);
  }
  { TFileStreamW created(path, fmCreate); }
  EXPECT_EQ(rtl::testing::ReadBytes(path), "");  // created anew
}

// A layout keeps the list under "<property>.Strings"; it is written only when it differs from the
// ancestor's, or, without one, when it is not empty, and reads back as it was.
TEST(WideStringListTest, StreamsUnderTheStringsProperty) {
  const vcl::LayoutObject read = vcl::ParseLayout(
      "object Box: TBox\n  Items.Strings = (\n    '张𠮷'\n    'b')\nend\n", "box.lay");
  TStringListW list;
  list.Add("old");
  int changes = 0;
  list.OnChange = [&](TStringListW&) { ++changes; };
  // Another property's name is turned down with false and raises no change event; the right name
  // is matched without regard to case.
  EXPECT_FALSE(list.ReadLayoutStrings("Items.Count", "Items", read.properties[0].value));
  EXPECT_TRUE(list.ReadLayoutStrings("items.strings", "Items", read.properties[0].value));
  EXPECT_EQ(Lines(list), (V{"张𠮷", "b"}));
  EXPECT_EQ(changes, 1);  // one update

  TStringListW empty;
  TStringListW same;
  same.Assign(list);
  TStringListW other;
  other.Add("张𠮷");
  struct Case {
    const char* name;
    const TStringsW& list;
    const TStringsW* ancestor;
    bool stored;
  } cases[] = {
      {"no ancestor, lines", list, nullptr, true},   {"no ancestor, empty", empty, nullptr, false},
      {"as the ancestor", list, &same, false},       {"unlike the ancestor", list, &other, true},
      {"emptied unlike the ancestor", empty, &other, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vcl::LayoutObject written{.name = "Box", .className = "TBox"};
    c.list.WriteLayoutStrings(written, "Items", c.ancestor);
    ASSERT_EQ(written.Find("Items.Strings") != nullptr, c.stored);
    if (!c.stored) continue;
    TStringListW back;
    // An old line that must be gone after reading, since the stored lines replace the list's
    // content.
    back.Add("x");
    const vcl::LayoutObject reparsed = vcl::ParseLayout(vcl::WriteLayout(written), "box.lay");
    EXPECT_TRUE(back.ReadLayoutStrings("Items.Strings", "Items", *reparsed.Find("Items.Strings")));
    EXPECT_TRUE(back.Equals(c.list));
  }
}

TEST(WideStringListTest, WideStringReplaceFlags) {
  EXPECT_EQ(WideStringReplace("aAa", "a", "x", rfReplaceAllW | rfIgnoreCaseW), "xxx");
  EXPECT_EQ(WideStringReplace("aAa", "a", "x", rfReplaceAllW), "xAx");
  // Without rfReplaceAllW only the first match is replaced, here the "a" that "A" finds when case
  // is ignored.
  EXPECT_EQ(WideStringReplace("aAa", "A", "x", rfIgnoreCaseW), "xAa");
  EXPECT_EQ(WideStringReplace("aa", "a", "aa", rfReplaceAllW), "aaaa");  // replaced pieces not searched again
  struct Case {
    const char* text;
    const char* pattern;
    unsigned flags;
    const char* replaced;
  } cases[] = {
      {"ａＡ", "Ａ", rfReplaceAllW | rfIgnoreCaseW, "xx"},
      {"äbÄ", "ä", rfReplaceAllW | rfIgnoreCaseW, "xbx"},
      {"äbÄ", "Ä", rfIgnoreCaseW, "xbÄ"},
      {"äbÄ", "ä", rfReplaceAllW, "xbÄ"},
      {"дД", "Д", rfReplaceAllW | rfIgnoreCaseW, "xx"},
      {"ſab", "B", rfIgnoreCaseW, "ſax"},  // ſ upper-cases to S, one byte shorter in UTF-8
      {"𠮷aA", "a", rfReplaceAllW | rfIgnoreCaseW, "𠮷xx"},
      {"abc", "", rfReplaceAllW, "abc"},
  };
  // Matches are found by whole letters, also where a letter takes several bytes or changes its
  // length with its case. An empty pattern matches nothing, so the text comes back as it was.
  for (const Case& c : cases) {
    EXPECT_EQ(WideStringReplace(c.text, c.pattern, "x", c.flags), c.replaced) << c.text << " / " << c.pattern;
  }
  EXPECT_EQ(SysErrorMessageW(2), "The system cannot find the file specified");
}

}  // namespace
}  // namespace controls

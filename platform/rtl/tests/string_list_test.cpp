/*
 * Checks the string list as a container, as sorted storage, as name and value pairs, and as text
 * that is split, joined, loaded and saved. Most tests build a list with ListOf, change it, and
 * compare all its lines through LinesOf, so a stray change elsewhere in the list shows too.
 * Settings such as sorting, case, separator and delimiter stay with the list and alter how later
 * calls read the same lines, so the order of calls within a test matters. The last suite runs one
 * sequence on both the plain and the hashed list.
 */
#include "rtl/string_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/hashed_string_list.h"
#include "rtl/memory_stream.h"
#include "list_lines.h"
#include "test_files.h"

namespace rtl {
namespace {

using namespace testing;  // the support headers of this folder

// The list type appears only in the return type, so it cannot be deduced: callers name it or get
// StringList. Lines are added while the list is still unsorted, so duplicates are kept and the
// order is the one given.
template <typename List = StringList>
List ListOf(const Lines& lines) {
  List list;
  for (const auto& line : lines) {
    list.Add(line);
  }
  return list;
}

TEST(StringListTest, EditsByIndexAndRejectsBadIndexes) {
  StringList list;
  EXPECT_EQ(list.Add("a"), 0);
  EXPECT_EQ(list.Add("c"), 1);
  list.Insert(1, "b");
  list.Insert(3, "d");
  EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "c", "d"}));
  list.SetStrings(0, "A");
  list.Delete(2);
  list.Exchange(0, 2);
  EXPECT_EQ(LinesOf(list), (Lines{"d", "b", "A"}));
  list.Move(0, 2);
  EXPECT_EQ(LinesOf(list), (Lines{"b", "A", "d"}));

  try {
    list.Strings(5);
    FAIL() << "index 5 was read";
  } catch (const EOutOfRange& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  EXPECT_THROW(list.Strings(-1), EOutOfRange);
  EXPECT_THROW(list.SetStrings(3, "x"), EOutOfRange);
  EXPECT_THROW(list.Delete(3), EOutOfRange);
  // Insert accepts an index equal to the count, which appends, as index 3 did above. With three
  // lines left, 4 is the first bad one.
  EXPECT_THROW(list.Insert(4, "x"), EOutOfRange);
  EXPECT_THROW(list.Objects(3), EOutOfRange);
  EXPECT_THROW(list.Exchange(0, 3), EOutOfRange);
  EXPECT_THROW(list.Move(-1, 0), EOutOfRange);
  // None of the refused calls may have changed the list.
  EXPECT_EQ(LinesOf(list), (Lines{"b", "A", "d"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, ObjectsTravelWithTheirLines) {
  int one = 1, two = 2, three = 3;
  StringList list;
  list.AddObject("c", &three);
  list.AddObject("a", &one);
  list.InsertObject(1, "b", &two);
  list.Add("plain");
  // Sorting has to move each object with its line. "plain" was added without one and keeps
  // nullptr.
  list.SetSorted(true);
  EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "c", "plain"}));
  EXPECT_EQ(list.Objects(0), &one);
  EXPECT_EQ(list.Objects(1), &two);
  EXPECT_EQ(list.Objects(2), &three);
  EXPECT_EQ(list.Objects(3), nullptr);
  EXPECT_EQ(list.IndexOfObject(&three), 2);
  list.SetObjects(3, &one);
  // Two lines now hold &one, and the first of them is found.
  EXPECT_EQ(list.IndexOfObject(&one), 0);
  EXPECT_EQ(list.Objects(3), &one);
}

TEST(StringListTest, SortedListsApplyEachDuplicatesMode) {
  struct Case {
    Duplicates mode;
    Lines expected;
    Lines refused;
  };
  // Adding b, a, B, c, a: "B" equals "b" without case.
  const Case cases[] = {
      {Duplicates::Ignore, {"a", "b", "c"}, {}},
      {Duplicates::Accept, {"a", "a", "B", "b", "c"}, {}},
      {Duplicates::Error, {"a", "b", "c"}, {"B", "a"}},
  };
  // With Accept, "B" lands ahead of the "b" already there, so a new line goes before its equals.
  // With Error, the exception leaves the list as it was, and the remaining adds go on.
  for (const Case& c : cases) {
    StringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.mode);
    Lines refused;
    for (const char* s : {"b", "a", "B", "c", "a"}) {
      try {
        list.Add(s);
      } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "String list does not allow duplicates");
        refused.push_back(s);
      }
    }
    EXPECT_EQ(LinesOf(list), c.expected) << static_cast<int>(c.mode);
    EXPECT_EQ(refused, c.refused);
  }
  StringList ignoring = ListOf(Lines{"x"});
  ignoring.SetSorted(true);
  ignoring.Add("m");
  EXPECT_EQ(ignoring.Add("X"), 1);  // the index of the line already there
}

TEST(StringListTest, SortedListsRefuseEditsThatBreakTheOrder) {
  StringList list = ListOf(Lines{"b", "a"});
  list.SetSorted(true);
  // Even an edit that would happen to fit the order is not tried: these calls are refused because
  // the list is sorted. Lines enter through Add, which picks the place itself.
  EXPECT_THROW(list.Insert(0, "z"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, "z"), EStringListError);
  EXPECT_THROW(list.Exchange(0, 1), EStringListError);
  EXPECT_THROW(list.Move(0, 1), EStringListError);
  EXPECT_EQ(LinesOf(list), (Lines{"a", "b"}));
}

TEST(StringListTest, SortsChineseByPinyinAndAsciiWithOrWithoutCase) {
  const Lines input{"张", "b", "_x", "B", "李", "a", "王", "Z", "赵", "陈", "1"};
  StringList list = ListOf(input);
  // Sorting keeps both "b" and "B", though they are equal without case, and leaves them in their
  // given order because the sort is stable.
  list.SetSorted(true);
  list.SetDuplicates(Duplicates::Accept);
  EXPECT_EQ(LinesOf(list), (Lines{"_x", "1", "a", "b", "B", "Z", "陈", "李", "王", "张", "赵"}));
  list.SetCaseSensitive(true);  // re-sorts: a lower-case letter before its upper case
  EXPECT_EQ(LinesOf(list), (Lines{"_x", "1", "a", "b", "B", "Z", "陈", "李", "王", "张", "赵"}));
  // Lookups by binary search agree with the order.
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.IndexOf(list[i]), i) << list[i];
  // Case counts at this point and the list holds only "Z", so "z" is absent. Once case is ignored
  // again, the same key finds index 5.
  EXPECT_EQ(list.IndexOf("z"), -1);
  list.SetCaseSensitive(false);
  EXPECT_EQ(list.IndexOf("z"), 5);
  int index = -1;
  EXPECT_FALSE(list.Find("刘", index));  // liu: between li and wang
  EXPECT_EQ(index, 8);
}

TEST(StringListTest, FindAndSortedIndexOfUseBinarySearch) {
  StringList list = ListOf(Lines{"delta", "alpha", "echo", "charlie", "bravo"});
  list.SetSorted(true);
  struct Case {
    std::string key;
    bool found;
    int index;
  };
  // When a key is absent, index receives the place where it would be inserted: "cat" goes before
  // "charlie" at 2, and "zulu" after the last line at 5. IndexOf gives -1 for the same keys.
  const Case cases[] = {
      {"alpha", true, 0}, {"CHARLIE", true, 2}, {"echo", true, 4},
      {"aa", false, 0},   {"cat", false, 2},    {"zulu", false, 5},
  };
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_EQ(list.Find(c.key, index), c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
    EXPECT_EQ(list.IndexOf(c.key), c.found ? c.index : -1) << c.key;
  }
}

TEST(StringListTest, CustomSortUsesTheGivenComparisonAndIsStable) {
  StringList list = ListOf(Lines{"ccc", "a", "bb", "dd", "e"});
  // The sizes are cast before subtracting, since a difference of unsigned sizes would wrap instead
  // of going negative. Lines of equal length keep their order: "a" before "e", "bb" before "dd".
  list.CustomSort([](const StringList& l, int i, int j) {
    return static_cast<int>(l[i].size()) - static_cast<int>(l[j].size());
  });
  EXPECT_EQ(LinesOf(list), (Lines{"a", "e", "bb", "dd", "ccc"}));
  list.Sort();
  EXPECT_EQ(LinesOf(list), (Lines{"a", "bb", "ccc", "dd", "e"}));
}

TEST(StringListTest, NamesAndValues) {
  StringList list = ListOf(Lines{"Host=example", "bare", "Path=a=b", "empty="});
  EXPECT_EQ(list.Names(0), "Host");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  EXPECT_EQ(list.Values("host"), "example");
  EXPECT_EQ(list.Values("PATH"), "a=b");
  // Values gives the same empty text for a name with no value and for a missing name. IndexOfName
  // tells them apart: 3 for "empty", -1 for a name that is not there.
  EXPECT_EQ(list.Values("empty"), "");
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.IndexOfName("bare"), -1);
  EXPECT_EQ(list.IndexOfName("EMPTY"), 3);

  list.SetValues("host", "other");   // replaced where it stands, name as given
  list.SetValues("New", "1");       // appended
  list.SetValues("Path", "");       // deleted
  list.SetValues("absent", "");     // nothing to delete
  EXPECT_EQ(LinesOf(list), (Lines{"host=other", "bare", "empty=", "New=1"}));
  list.SetValueFromIndex(3, "2");
  // An empty value deletes the line here too, so "empty=" goes and "New=2" moves up to index 2.
  list.SetValueFromIndex(2, "");
  EXPECT_EQ(LinesOf(list), (Lines{"host=other", "bare", "New=2"}));

  // The separator is applied when lines are read, not stored with them. "host=other" stays in the
  // list but no longer has a name.
  list.SetNameValueSeparator(':');
  list.Add("key:v");
  EXPECT_EQ(list.Values("KEY"), "v");
  EXPECT_EQ(list.Values("host"), "");
}

TEST(StringListTest, SettingAValueKeepsASortedListInOrder) {
  StringList list = ListOf(Lines{"b=2", "d=4"});
  list.SetSorted(true);
  // SetStrings is refused on a sorted list, yet a value can be set: the changed or new line has to
  // end up at its sorted place.
  list.SetValues("b", "9");
  list.SetValues("c", "3");
  list.SetValues("a", "1");
  EXPECT_EQ(LinesOf(list), (Lines{"a=1", "b=9", "c=3", "d=4"}));
}

TEST(StringListTest, JoinsDelimitedTextQuotingWhereNeeded) {
  struct Case {
    Lines lines;
    std::string comma;
  };
  // A single empty line is written as a pair of quotes, because empty text already stands for no
  // lines. Blanks, commas and quotes force quoting, and a quote inside is doubled: f"g becomes
  // "f""g". Chinese text needs none.
  const Case cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"a", "b"}, "a,b"},
      {{"a", "", "b"}, "a,,b"},
      {{"a", ""}, "a,"},
      {{"b c", "d,e", "f\"g", "中文"}, "\"b c\",\"d,e\",\"f\"\"g\",中文"},
      {{"tab\there"}, "\"tab\there\""},
  };
  for (const Case& c : cases) {
    StringList list = ListOf(c.lines);
    EXPECT_EQ(list.CommaText(), c.comma);
    StringList back;
    back.SetCommaText(c.comma);
    EXPECT_EQ(LinesOf(back), c.lines) << c.comma;
  }
}

TEST(StringListTest, SplitsCommaTextAtBlanksUnlessStrict) {
  struct Case {
    std::string text;
    Lines loose;
    Lines strict;
  };
  // A closing quote ends the line even with no delimiter after it, so "q"r gives two lines. A
  // quote left open runs to the end of the text. In loose mode a blank after the last comma adds
  // no line, whereas a bare comma at the end does.
  const Case cases[] = {
      {" a , b ", {"a", "b"}, {" a ", " b "}},
      {"a b,c", {"a", "b", "c"}, {"a b", "c"}},
      {"\"a b\" c", {"a b", "c"}, {"a b", " c"}},
      {"a, ", {"a"}, {"a", " "}},
      {",", {"", ""}, {"", ""}},
      {"\"x\"\"y\",\"open", {"x\"y", "open"}, {"x\"y", "open"}},
      {"\"q\"r", {"q", "r"}, {"q", "r"}},
  };
  for (const Case& c : cases) {
    StringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(LinesOf(list), c.loose) << c.text;
    // The same list is filled again, so this also shows that new text replaces the old lines.
    list.SetStrictDelimiter(true);
    list.SetCommaText(c.text);
    EXPECT_EQ(LinesOf(list), c.strict) << c.text;
  }
}

TEST(StringListTest, DelimitedTextUsesItsOwnDelimiterAndQuote) {
  StringList list;
  list.SetDelimiter('|');
  list.SetQuoteChar('\'');
  list.SetDelimitedText("it''s|'a|b'|x y,z");
  // Quotes count only at the start of a field, so the doubled quote in it''s stays as it is. The
  // comma is ordinary here, but the blank still splits "x y,z" in two.
  EXPECT_EQ(LinesOf(list), (Lines{"it''s", "a|b", "x", "y,z"}));
  list.Clear();
  list.Add("it's");
  list.Add("a|b");
  list.Add("p,q");
  EXPECT_EQ(list.DelimitedText(), "'it''s'|'a|b'|p,q");
  // CommaText keeps to the comma and the double quote, whatever delimiter and quote are set, so
  // "p,q" is quoted here and a|b is not.
  EXPECT_EQ(list.CommaText(), "it's,a|b,\"p,q\"");
  // In strict mode a blank does not split text, so "x y" needs no quotes.
  list.SetStrictDelimiter(true);
  list.Add("x y");
  EXPECT_EQ(list.DelimitedText(), "'it''s'|'a|b'|p,q|x y");
}

TEST(StringListTest, TextEndsEveryLineWithCrLfAndSplitsAtAnyBreak) {
  EXPECT_EQ(ListOf(Lines{"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(ListOf(Lines{}).Text(), "");
  struct Case {
    std::string text;
    Lines lines;
  };
  // CR LF counts as one break, but LF CR as two, which leaves an empty line between "a" and "b". A
  // break at the end closes the last line and does not start another.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
  };
  for (const Case& c : cases) {
    StringList list;
    list.SetText(c.text);
    EXPECT_EQ(LinesOf(list), c.lines) << testing::ToHex(c.text);
  }
}

TEST(StringListTest, RefusedDuplicateInNewTextKeepsTheOldLines) {
  StringList list = ListOf(Lines{"keep"});
  list.SetSorted(true);
  list.SetDuplicates(Duplicates::Error);
  // "X" equals "x" without case, so the refusal comes at the third line, after two good ones. The
  // old line must survive, so the new text cannot replace it piece by piece.
  EXPECT_THROW(list.SetText("x\ny\nX\n"), EStringListError);
  EXPECT_EQ(LinesOf(list), (Lines{"keep"}));
  list.SetText("y\nx\n");
  EXPECT_EQ(LinesOf(list), (Lines{"x", "y"}));
}

TEST(StringListTest, OnChangeFiresPerChangeOrOnceAfterAnUpdate) {
  StringList list;
  int changes = 0;
  list.SetOnChange([&](StringList&) { ++changes; });
  list.Add("a");
  list.Add("b");
  list.Delete(0);
  EXPECT_EQ(changes, 3);
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("c");
  list.SetText("x\ny\nz");
  // Updates nest: the inner end must not fire, and the outer one fires once for both changes.
  list.EndUpdate();
  EXPECT_EQ(changes, 3);
  list.EndUpdate();
  EXPECT_EQ(changes, 4);
  // Replacing all lines outside an update counts as one change, not one per line.
  list.SetCommaText("p,q");
  EXPECT_EQ(changes, 5);
}

TEST(StringListTest, AssignAndAddStringsCopyLinesAndObjects) {
  int tag = 0;
  StringList source;
  source.AddObject("one", &tag);
  source.Add("two");
  StringList target = ListOf(Lines{"old"});
  target.AddStrings(source);
  EXPECT_EQ(LinesOf(target), (Lines{"old", "one", "two"}));
  target.Assign(source);
  EXPECT_EQ(LinesOf(target), (Lines{"one", "two"}));
  // The pointer itself is copied, so both lists refer to the same tag.
  EXPECT_EQ(target.Objects(0), &tag);
}

TEST(StringListTest, FilesKeepTheirEncoding) {
  TempFolder folder;
  struct Case {
    std::string name;
    std::string hex;  // "中\r\nab\r\n" as python3 encodes it
    TextEncoding encoding;
  };
  // Loading goes by the byte order mark and takes text without one as GBK. Saving must then give
  // back the same bytes, mark included.
  const Case cases[] = {
      {"gbk.txt", "D6 D0 0D 0A 61 62 0D 0A", TextEncoding::Gbk},
      {"bom.txt", "EF BB BF E4 B8 AD 0D 0A 61 62 0D 0A", TextEncoding::Utf8Bom},
      {"wide.txt", "FF FE 2D 4E 0D 00 0A 00 61 00 62 00 0D 00 0A 00", TextEncoding::Utf16Le},
  };
  for (const Case& c : cases) {
    std::string path = folder.File(c.name);
    WriteBytes(path, FromHex(c.hex));
    StringList list;
    list.LoadFromFile(path);
    EXPECT_EQ(LinesOf(list), (Lines{"中", "ab"})) << c.name;
    EXPECT_EQ(list.Encoding(), c.encoding) << c.name;
    list.SaveToFile(path);
    EXPECT_EQ(ToHex(ReadBytes(path)), c.hex);
  }
  StringList list = ListOf(Lines{"中"});
  list.SaveToFile(folder.File("new.txt"));  // a new list is written as the original wrote it
  EXPECT_EQ(ToHex(ReadBytes(folder.File("new.txt"))), "D6 D0 0D 0A");
  list.SaveToFile(folder.File("new.txt"), TextEncoding::Utf8);
  EXPECT_EQ(ToHex(ReadBytes(folder.File("new.txt"))), "E4 B8 AD 0D 0A");
  list.LoadFromFile(folder.File("new.txt"), TextEncoding::Utf8);  // UTF-8 only where the reader says so
  EXPECT_EQ(LinesOf(list), (Lines{"中"}));
  // No encoding is named, yet the file stays UTF-8: the list has kept that encoding and no longer
  // writes GBK.
  list.SaveToFile(folder.File("new.txt"));
  EXPECT_EQ(ToHex(ReadBytes(folder.File("new.txt"))), "E4 B8 AD 0D 0A");
}

TEST(StringListTest, LoadFailuresNameTheFile) {
  TempFolder folder;
  StringList list = ListOf(Lines{"kept"});
  std::string missing = folder.File("missing.txt");
  try {
    list.LoadFromFile(missing);
    FAIL() << "a missing file loaded";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + missing + "\""), std::string::npos) << e.what();
  }
  // D6 starts a two-byte UTF-8 sequence, but D0 cannot continue one, so these bytes, valid in GBK,
  // fail as UTF-8. The old line must outlast both failures.
  WriteBytes(folder.File("gbk.txt"), FromHex("D6 D0"));
  EXPECT_THROW(list.LoadFromFile(folder.File("gbk.txt"), TextEncoding::Utf8), EConvertError);
  EXPECT_EQ(LinesOf(list), (Lines{"kept"}));
}

TEST(StringListTest, StreamsLoadFromThePositionAndSaveText) {
  MemoryStream stream(FromHex("58 58 D6 D0 0A 62"));  // "XX" then "中\nb" in GBK
  stream.SetPosition(2);
  StringList list;
  list.LoadFromStream(stream);
  EXPECT_EQ(LinesOf(list), (Lines{"中", "b"}));
  MemoryStream out;
  list.SaveToStream(out, TextEncoding::Utf8Bom);
  // The input broke its lines with a lone LF and had no break at the end, but the output ends both
  // lines with CR LF.
  EXPECT_EQ(ToHex(out.Bytes()), "EF BB BF E4 B8 AD 0D 0A 62 0D 0A");
}

// Lookups give the same answers through the hash as by scanning, and follow every change.
template <typename T>
class StringListLookupTest : public ::testing::Test {};
using ListKinds = ::testing::Types<StringList, HashedStringList>;
TYPED_TEST_SUITE(StringListLookupTest, ListKinds);

// The steps build on one another, with a lookup after a change so that an outdated hash would give
// a wrong index. Where two lines share a name, the lower index wins, as with "Alpha=1" and
// "alpha=3".
TYPED_TEST(StringListLookupTest, IndexOfAndIndexOfNameFollowChanges) {
  TypeParam list = ListOf<TypeParam>(Lines{"Alpha=1", "beta=2", "alpha=3", "中文=4", "plain"});
  EXPECT_EQ(list.IndexOf("ALPHA=1"), 0);
  EXPECT_EQ(list.IndexOf("plain"), 4);
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  EXPECT_EQ(list.IndexOfName("alpha"), 0);
  EXPECT_EQ(list.IndexOfName("中文"), 3);
  EXPECT_EQ(list.IndexOfName("plain"), -1);
  EXPECT_EQ(list.Values("BETA"), "2");

  // Everything moves up by one, and the name now leads to "alpha=3", which the deleted line had
  // hidden.
  list.Delete(0);
  EXPECT_EQ(list.IndexOfName("alpha"), 1);
  list.SetStrings(1, "gamma=5");
  EXPECT_EQ(list.IndexOfName("alpha"), -1);
  EXPECT_EQ(list.IndexOf("GAMMA=5"), 1);
  list.Insert(0, "alpha=0");
  EXPECT_EQ(list.IndexOfName("Alpha"), 0);
  EXPECT_EQ(list.IndexOf("plain"), 4);
  list.Exchange(0, 4);
  EXPECT_EQ(list.IndexOf("plain"), 0);

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("PLAIN"), -1);
  EXPECT_EQ(list.IndexOfName("Alpha"), -1);
  // The exchange put "alpha=0" at index 4, where only the exact case finds it now.
  EXPECT_EQ(list.IndexOfName("alpha"), 4);

  list.SetNameValueSeparator(':');
  EXPECT_EQ(list.IndexOfName("alpha"), -1);
  list.Add("alpha:6");
  EXPECT_EQ(list.IndexOfName("alpha"), 5);

  list.SetSorted(true);
  // ':' comes before '=' in ASCII, so the new line sorts first.
  EXPECT_EQ(LinesOf(list), (Lines{"alpha:6", "alpha=0", "beta=2", "gamma=5", "plain", "中文=4"}));
  EXPECT_EQ(list.IndexOf("plain"), 4);
  list.Clear();
  EXPECT_EQ(list.IndexOf("plain"), -1);
}

}  // namespace
}  // namespace rtl

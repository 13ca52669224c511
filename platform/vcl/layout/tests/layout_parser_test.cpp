/*
 * Tests the layout text format in both directions. The parser turns text into a tree of objects,
 * properties and typed values; the writer turns such a tree back into text, and a round trip must
 * give an equal tree. Error cases pin the exact message with file and line. The last test covers
 * the conversion of single values to the text that property tables take.
 */
#include "vcl/layout/layout_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rtl/exception.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_writer.h"

namespace vcl {
namespace {

const std::filesystem::path kData = std::filesystem::path(M7_SOURCE_DIR) / "platform/vcl/layout/tests/data";

// Reduces properties to their paths in stored order, so that one comparison checks both the names
// and the order.
std::vector<std::string> Paths(const std::vector<LayoutProperty>& properties) {
  std::vector<std::string> paths;
  for (const LayoutProperty& p : properties) paths.push_back(p.path);
  return paths;
}

TEST(LayoutParser, ReadsEveryValueKindInFileOrder) {
  LayoutObject form = LoadLayoutFile(kData / "Sample.lay");
  EXPECT_EQ(form.kind, LayoutObjectKind::Object);
  EXPECT_EQ(form.name, "MainForm");
  EXPECT_EQ(form.className, "TMainForm");
  EXPECT_EQ(form.line, 1);
  EXPECT_EQ(Paths(form.properties),
            (std::vector<std::string>{"Left", "Top", "Caption", "Color", "Font.Style", "Scale", "Ratio", "Created",
                                      "Hint", "Emoji", "OnClose", "Anchors"}));
  // Property names are found regardless of case, though the tree keeps the spelling of the file.
  EXPECT_EQ(form.Find("left")->AsInteger(), -8);
  EXPECT_EQ(form.Find("Top")->AsInteger(), 31);
  EXPECT_EQ(form.Find("Caption")->AsString(), "中文标题");  // #20013#25991 then literal UTF-8
  EXPECT_EQ(form.Find("Color")->AsIdentifier(), "clBtnFace");
  EXPECT_EQ(form.Find("FONT.STYLE")->AsSet(), (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(form.Find("Scale")->AsFloat(), 1500.0);
  EXPECT_EQ(form.Find("Ratio")->AsFloat(), -0.25);
  // Dates are stored as days since 30 December 1899 with the time as a fraction, so noon adds 0.5
  // to 45292.
  EXPECT_EQ(form.Find("Created")->AsFloat(), 45292.5);  // 2024-01-01 12:00
  EXPECT_EQ(form.Find("Hint")->AsString(), "It's\r\ntwo lines and more");
  EXPECT_EQ(form.Find("Emoji")->AsString(), "\xF0\x9F\x98\x80");  // U+1F600 from its surrogate pair
  EXPECT_EQ(form.Find("OnClose")->AsIdentifier(), "FormClose");
  // An empty pair of brackets is a value of its own, a set without members, and differs from a
  // property that is absent.
  EXPECT_TRUE(form.Find("Anchors")->AsSet().empty());
  EXPECT_EQ(form.properties[8].line, 10);
  // A property that is not in the file gives null, so callers must check before they read its
  // value.
  EXPECT_EQ(form.Find("Width"), nullptr);

  ASSERT_EQ(form.children.size(), 5u);
  // FindComponent searches the whole tree, while FindChild below looks only at direct children.
  const LayoutObject& grid = *form.FindComponent("grid");
  EXPECT_EQ(grid.className, "TStringGrid");
  EXPECT_EQ(grid.line, 17);
  EXPECT_EQ(form.FindChild("Grid"), nullptr);  // not a direct child
  const auto& widths = grid.Find("ColWidths")->AsList();
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_EQ(widths[1].AsInteger(), 120);
  const auto& columns = grid.Find("Columns")->AsCollection();
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].Find("caption")->AsString(), "姓名");
  EXPECT_EQ(columns[0].Find("Width")->AsInteger(), 80);
  // An item without a number in brackets has no index at all, which is kept apart from index 0.
  EXPECT_FALSE(columns[0].index.has_value());
  // The number in the file is kept as written, even though this is only the second item.
  EXPECT_EQ(columns[1].index, 3);
  EXPECT_EQ(columns[1].line, 26);

  EXPECT_EQ(form.FindChild("ListBox1")->Find("Items.Strings")->AsStrings(), (std::vector<std::string>{"a", "b'c"}));
  EXPECT_EQ(form.FindChild("Image1")->Find("Picture.Data")->AsBinary(), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0xFF}));
  const LayoutObject& frame = form.children[3];
  EXPECT_EQ(frame.kind, LayoutObjectKind::Inline);
  EXPECT_EQ(frame.className, "TAddressFrame");
  // The position is the number in brackets after the class name, not the object's place among the
  // children, which is 3 here.
  EXPECT_EQ(frame.position, 1);
  const LayoutObject& anonymous = form.children[4];
  // An object may be declared by class alone; its name is then empty.
  EXPECT_TRUE(anonymous.name.empty());
  EXPECT_EQ(anonymous.className, "TMenuItem");
}

TEST(LayoutParser, SmallForms) {
  // The text packs several rarer spellings together: a byte order mark at the start, keywords in
  // other cases and no line break after the final end. The hexadecimal -$10 gives -16, and #$41,
  // 'b' and #99 join to Abc without a plus sign.
  LayoutObject form = ParseLayout(
      "\xEF\xBB\xBFINHERITED Form1: TForm1\n  Value = -$10\n  Mixed = #$41'b'#99\n  Empty = ''\n"
      "  Dotted = Form2.DataSource1\n  Big = 2.5E-3\n  Whole = 7.0\nEnd",
      "Small.lay");
  EXPECT_EQ(form.kind, LayoutObjectKind::Inherited);
  EXPECT_EQ(form.Find("Value")->AsInteger(), -16);
  EXPECT_EQ(form.Find("Mixed")->AsString(), "Abc");
  EXPECT_EQ(form.Find("Empty")->AsString(), "");
  EXPECT_EQ(form.Find("Dotted")->AsIdentifier(), "Form2.DataSource1");
  EXPECT_EQ(form.Find("Big")->AsFloat(), 0.0025);
  // A number written with a decimal point remains a float even when it is whole, and reading it as
  // an integer raises an error instead of converting it.
  EXPECT_TRUE(form.Find("Whole")->Is(LayoutValueKind::Float));
  EXPECT_THROW(form.Find("Whole")->AsInteger(), rtl::EConvertError);
}

TEST(LayoutParser, ErrorsNameFileAndLine) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"object A: TA\n  Left 10\nend", "Bad.lay(2): expected '=' after property name"},
      {"thing A: TA\nend", "Bad.lay(1): expected 'object', 'inherited' or 'inline'"},
      {"object A: TA\n  Left = 1\n", "Bad.lay(3): unexpected end of file, expected 'end'"},
      {"object A: TA\n  Caption = 'open\nend", "Bad.lay(2): unterminated string"},
      {"object A: TA\n  Caption = #70000\nend", "Bad.lay(2): character code out of range"},
      {"object A: TA\n  Caption = #55357\nend", "Bad.lay(2): unpaired surrogate in string"},
      {"object A: TA\n  Caption = 'a' +\n  Left = 1\nend", "Bad.lay(3): expected a string after '+'"},
      {"object A: TA\n  S = [a b]\nend", "Bad.lay(2): expected ',' or ']' in the set"},
      {"object A: TA\n  S = [1]\nend", "Bad.lay(2): expected a name in the set"},
      {"object A: TA\n  C = <\n  thing end>\nend", "Bad.lay(3): expected 'item' or '>'"},
      {"object A: TA\n  D = {0A0\n}\nend", "Bad.lay(3): odd number of hexadecimal digits in binary data"},
      {"object A: TA\n  D = {0G}\nend", "Bad.lay(2): invalid character in binary data"},
      {"object A: TA\n  N = 99999999999999999999\nend", "Bad.lay(2): integer out of range: 99999999999999999999"},
      {"object A: TA\n  N = =\nend", "Bad.lay(2): expected a value"},
      {"object A: TA\nend\nobject B: TB\nend", "Bad.lay(3): unexpected text after the final 'end'"},
      {"object A: 5\nend", "Bad.lay(1): expected a class name after ':'"},
      {"object A: TA\n  L = (1 2\n", "Bad.lay(3): unexpected end of file, expected ')'"},
      {"object A: TA\n  Caption = '\xC3('\nend", "Bad.lay(2): invalid UTF-8 in string"},
      {"", "Bad.lay(1): expected 'object', 'inherited' or 'inline'"},
  };
  for (const Case& c : cases) {
    try {
      ParseLayout(c.text, "Bad.lay");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const ELayoutError& e) {
      // The whole message is compared, so any change to its wording has to be made here as well.
      EXPECT_EQ(e.Message(), c.message) << c.text;
      EXPECT_EQ(e.FileName(), "Bad.lay");
    }
  }
}

// Nested objects and nested lists are both tried 5000 deep. The parser has to stop at a limit of
// its own and raise a layout error before the call stack runs out.
TEST(LayoutParser, DeepNestingIsAnErrorNotACrash) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "object A: TA\n";
  EXPECT_THROW(ParseLayout(text, "Deep.lay"), ELayoutError);
  EXPECT_THROW(ParseLayout("object A: TA\n  L = " + std::string(5000, '('), "Deep.lay"), ELayoutError);
}

TEST(LayoutParser, MissingFileIsAFileError) {
  // A file that cannot be opened raises the general file error, not a layout error, as there is no
  // text to point into.
  EXPECT_THROW(LoadLayoutFile(kData / "NoSuchForm.lay"), rtl::EFileError);
}

// Builds a tree by hand that has most kinds of value and compares the complete text. A quote is
// doubled, the tab becomes #9 between two quoted parts, and the closing bracket of a list,
// collection or binary block follows its last entry.
TEST(LayoutWriter, WritesTheOriginalTextForm) {
  LayoutObject form;
  form.name = "F";
  form.className = "TF";
  form.Set("Caption", LayoutValue::String("It's\t中"));
  // The whole number 2 is written as 2.0, since a bare 2 would be read back as an integer.
  form.Set("Ratio", LayoutValue::Float(2));
  form.Set("Style", LayoutValue::Set({"fsBold", "fsItalic"}));
  form.Set("Lines", LayoutValue::List({LayoutValue::String("a"), LayoutValue::Integer(-3)}));
  LayoutCollectionItem item;
  item.index = 2;
  // The last field is the source line, given as 0 because this property comes from no file.
  item.properties.push_back({"Width", LayoutValue::Integer(5), 0});
  form.Set("Columns", LayoutValue::Collection({item}));
  form.Set("Data", LayoutValue::Binary({0x00, 0xAB}));
  LayoutObject child;
  child.kind = LayoutObjectKind::Inherited;
  // The child has no name, so only its class follows the keyword, and position 0 appears as [0].
  child.className = "TMenuItem";
  child.position = 0;
  form.children.push_back(child);
  EXPECT_EQ(WriteLayout(form),
            "object F: TF\n"
            "  Caption = 'It''s'#9'中'\n"
            "  Ratio = 2.0\n"
            "  Style = [fsBold,fsItalic]\n"
            "  Lines = (\n"
            "    'a'\n"
            "    -3)\n"
            "  Columns = <\n"
            "    item [2]\n"
            "      Width = 5\n"
            "    end>\n"
            "  Data = {\n"
            "    00AB}\n"
            "  inherited TMenuItem [0]\n"
            "  end\n"
            "end\n");
}

TEST(LayoutWriter, RoundTripKeepsTheTree) {
  LayoutObject form = LoadLayoutFile(kData / "Sample.lay");
  LayoutObject again = ParseLayout(WriteLayout(form), "Again.lay");
  EXPECT_EQ(again, form);
  // Long binary data spans lines and still reads back.
  LayoutObject image;
  image.className = "TImage";
  std::vector<uint8_t> bytes(100);
  // The cast keeps the low eight bits, so the values wrap: index 37 gives 259, stored as 3. This
  // puts varied bytes into the block.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  image.Set("Data", LayoutValue::Binary(bytes));
  // This tree was built by hand and has no source lines, so the comparison can hold only if lines
  // do not count towards equality.
  EXPECT_EQ(ParseLayout(WriteLayout(image), "Image.lay"), image);

  LayoutObject bad;
  bad.className = "TBad";
  // The division gives infinity, which has no number form in a layout, so the writer must refuse
  // it.
  bad.Set("X", LayoutValue::Float(1.0 / 0.0));
  EXPECT_THROW(WriteLayout(bad), rtl::EConvertError);
}

TEST(LayoutValue, PropertyTextForThePropertyTables) {
  EXPECT_EQ(LayoutValue::Integer(-12).ToPropertyText(), "-12");
  EXPECT_EQ(LayoutValue::Float(0.5).ToPropertyText(), "0.5");
  EXPECT_EQ(LayoutValue::Identifier("alClient").ToPropertyText(), "alClient");
  // A string is passed on without quotes, since a property table takes the bare text. Quoting
  // belongs to the layout file.
  EXPECT_EQ(LayoutValue::String("a b").ToPropertyText(), "a b");
  EXPECT_EQ(LayoutValue::Set({"akLeft", "akTop"}).ToPropertyText(), "[akLeft,akTop]");
  // Even an empty list is refused: the kind of the value decides, not its content.
  EXPECT_THROW(LayoutValue::List({}).ToPropertyText(), rtl::EConvertError);
  // Strings and identifiers are separate kinds, so text that would make a valid name is still not
  // accepted as one.
  EXPECT_THROW(LayoutValue::String("x").AsIdentifier(), rtl::EConvertError);
}

}  // namespace
}  // namespace vcl

/*
 * Tests tables that give named, typed access to an object's properties as text. Font, Control and
 * Button each have a table built once on first use. Button's table has Control's as its parent,
 * and Control's reaches into Font's through dotted paths such as Font.Size. SetText and GetText
 * find the entry by path, convert the text and call the registered setter or getter. The virtual
 * Properties method binds an object to the table of its real class.
 */
#include "rtl/property_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "rtl/exception.h"

namespace rtl {
namespace {

// The order must match the names given to AddEnum, because a name stands for its position:
// alBottom is the third name and Bottom has the value 2.
enum class Align : uint8_t { None, Top, Bottom, Client };
// Each bit follows the position of its name in AddSet: fsBold is bit 0, fsItalic bit 1,
// fsUnderline bit 2.
constexpr uint8_t kBold = 1, kItalic = 2, kUnderline = 4;

struct Font {
  std::string name = "Sans";
  uint8_t style = 0;
  int size = 9;
};

// Getters and setters are member functions, lambdas and plain fields, as the classes will mix them.
class Control {
public:
  virtual ~Control() = default;
  int Left() const { return left_; }
  void SetLeft(int value) { left_ = value; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value) { caption_ = value; }

  Align align = Align::None;
  bool visible = true;
  double ratio = 1;
  double created = 0;
  Font font;
  // While this is null, a path such as Hint.Size has no object to reach and raises EPropertyError.
  Font* hint = nullptr;  // an optional sub-object
  std::string onClick;
  // Computed from left_, so there is nothing to store and the table registers it without a setter.
  int ClientWidth() const { return 100 + left_; }

  // Virtual, so a call through a Control reference still yields the table of the derived class.
  virtual PropertyTarget Properties();

private:
  int left_ = 0;
  std::string caption_;
};

const PropertyTable<Font>& FontProperties() {
  // A function-local static is initialized once, even with several threads, and lives until the
  // program ends. The tables that refer to this one rely on its address staying valid.
  static const PropertyTable<Font> table = [] {
    PropertyTable<Font> t("TFont");
    t.AddString("Name", [](const Font& f) { return f.name; }, [](Font& f, std::string v) { f.name = v; })
        .AddSet("Style", {"fsBold", "fsItalic", "fsUnderline"}, [](const Font& f) { return f.style; },
                [](Font& f, uint8_t v) { f.style = v; })
        .AddInteger("Size", [](const Font& f) { return f.size; }, [](Font& f, int v) { f.size = v; });
    return t;
  }();
  return table;
}

const PropertyTable<Control>& ControlProperties() {
  static const PropertyTable<Control> table = [] {
    // The text passed here is the class name that error messages show. Font is reached by
    // reference and is always there, whereas Hint is reached by a pointer that may be null.
    PropertyTable<Control> t("TControl");
    t.AddInteger("Left", &Control::Left, &Control::SetLeft)
        .AddString("Caption", &Control::Caption, &Control::SetCaption)
        .AddEnum("Align", {"alNone", "alTop", "alBottom", "alClient"}, [](const Control& c) { return c.align; },
                 [](Control& c, Align v) { c.align = v; })
        .AddBoolean("Visible", [](const Control& c) { return c.visible; }, [](Control& c, bool v) { c.visible = v; })
        .AddFloat("Ratio", [](const Control& c) { return c.ratio; }, [](Control& c, double v) { c.ratio = v; })
        .AddDateTime("Created", [](const Control& c) { return c.created; },
                     [](Control& c, double v) { c.created = v; })
        .AddInteger("ClientWidth", &Control::ClientWidth)  // read-only
        .AddText("OnClick", PropertyKind::Event, [](const Control& c) { return c.onClick; },
                 [](Control& c, std::string_view v) { c.onClick = v; })
        .AddObject("Font", FontProperties(), [](Control& c) -> Font& { return c.font; })
        .AddObject("Hint", FontProperties(), [](Control& c) { return c.hint; });
    return t;
  }();
  return table;
}

// The returned target works on this very object, so it must not be used after the object is gone.
PropertyTarget Control::Properties() { return ControlProperties().Bind(*this); }

// A polymorphic base ahead of Control, so that Control does not start where Button does: a property of
// Control must still reach the Control part of a Button.
struct Tag {
  virtual ~Tag() = default;
  int64_t tag[4] = {7, 7, 7, 7};
};

class Button : public Tag, public Control {
public:
  bool isDefault = false;
  PropertyTarget Properties() override;
};

const PropertyTable<Button>& ButtonProperties() {
  static const PropertyTable<Button> table = [] {
    // With the parent passed in, names not found here are looked up in Control's table. The
    // Caption added below takes precedence over the inherited one.
    PropertyTable<Button> t("TButton", ControlProperties());
    t.AddBoolean("Default", [](const Button& b) { return b.isDefault; },
                 [](Button& b, bool v) { b.isDefault = v; })
        // Republished: the button shows its caption in upper case.
        .AddString("Caption", [](const Button& b) {
          // Only reading changes the case, the setter stores the text as given. The cast to
          // unsigned char matters because toupper is undefined for negative values, which the
          // bytes of non-ASCII characters can be where char is signed.
          std::string text = b.Caption();
          for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
          return text;
        }, [](Button& b, const std::string& v) { b.SetCaption(v); });
    return t;
  }();
  return table;
}

PropertyTarget Button::Properties() { return ButtonProperties().Bind(*this); }

// Names of properties and enum values match in any case, and reading gives the declared spelling:
// ALTOP comes back as alTop. A set may be written without brackets or with spaces and comes back
// in one form.
TEST(PropertyTableTest, WritesAndReadsBackAsText) {
  struct Case {
    const char* path;
    const char* text;
    const char* readBack;
  } cases[] = {
      {"Left", "10", "10"},
      {"left", "-3", "-3"},
      {"Left", "$1F", "31"},
      {"Left", "-2147483648", "-2147483648"},
      {"Caption", "Save as…", "SAVE AS…"},  // the button's own Caption
      {"CAPTION", "", ""},
      {"Align", "alClient", "alClient"},
      {"align", "ALTOP", "alTop"},
      {"Visible", "false", "False"},
      {"Visible", "TRUE", "True"},
      {"Ratio", "0.1", "0.1"},
      {"Ratio", "1e20", "1E20"},
      {"Ratio", "-0.00001", "-1E-5"},
      {"Ratio", "2.5", "2.5"},
      {"Created", "45292.75", "45292.75"},
      {"OnClick", "OkButtonClick", "OkButtonClick"},
      {"Default", "True", "True"},
      {"Font.Style", "[fsBold, fsUnderline]", "[fsBold,fsUnderline]"},
      {"font.style", "fsItalic", "[fsItalic]"},
      {"Font.Style", "[]", "[]"},
      {"Font.Name", "微软雅黑", "微软雅黑"},
      {"Font.Size", "12", "12"},
  };
  // One button takes the writes in table order, so the checks after the loop see the last write to
  // each property.
  Button button;
  // If Control started at the same address as Button, a missing pointer adjustment would go
  // unnoticed and the checks of tag would prove nothing.
  ASSERT_NE(static_cast<void*>(static_cast<Control*>(&button)), static_cast<void*>(&button));
  for (const Case& c : cases) {
    ButtonProperties().SetText(button, c.path, c.text);
    EXPECT_EQ(ButtonProperties().GetText(button, c.path), c.readBack) << c.path << " = " << c.text;
  }
  EXPECT_EQ(button.Left(), std::numeric_limits<int>::min());  // the last Left written
  EXPECT_EQ(button.align, Align::Top);
  EXPECT_EQ(button.created, 45292.75);
  EXPECT_EQ(button.font.size, 12);
  EXPECT_TRUE(button.isDefault);
  EXPECT_EQ(button.Tag::tag[0], 7);  // nothing written over the data ahead of Control
  EXPECT_EQ(button.Tag::tag[3], 7);
}

TEST(PropertyTableTest, TypedValuesBehindTheText) {
  Control control;
  const auto& table = ControlProperties();
  // The order in the text does not matter: fsItalic is 2 and fsBold is 1, which gives 3 either
  // way.
  table.SetText(control, "Font.Style", "[fsItalic,fsBold]");
  EXPECT_EQ(control.font.style, kBold | kItalic);
  table.SetText(control, "Align", "alBottom");
  EXPECT_EQ(control.align, Align::Bottom);
  control.SetLeft(5);
  control.ratio = 1.0 / 3;
  control.font.style = kUnderline;
  // ClientWidth is 100 plus the Left of 5.
  EXPECT_EQ(table.GetText(control, "ClientWidth"), "105");
  EXPECT_EQ(table.GetText(control, "Ratio"), "0.333333333333333");  // 15 significant digits
  EXPECT_EQ(table.GetText(control, "Font.Style"), "[fsUnderline]");
  control.ratio = 123456789012345680.0;
  EXPECT_EQ(table.GetText(control, "Ratio"), "1.23456789012346E17");
}

// Lookup tries the table's own entries first, then the parent's, and returns the parent's entry
// itself, not a copy. That is why the pointers can be compared.
TEST(PropertyTableTest, LookupWalksUpToTheParent) {
  const auto& buttons = ButtonProperties();
  const auto& controls = ControlProperties();
  EXPECT_EQ(buttons.Parent(), &controls);
  EXPECT_EQ(buttons.ClassName(), "TButton");
  ASSERT_NE(buttons.Find("left"), nullptr);
  EXPECT_EQ(buttons.Find("left"), controls.Find("Left"));
  EXPECT_EQ(buttons.Find("Default")->kind, PropertyKind::Boolean);
  EXPECT_EQ(controls.Find("Default"), nullptr);
  EXPECT_NE(buttons.Find("Caption"), controls.Find("Caption"));  // republished

  const PropertyInfo* align = controls.Find("ALIGN");
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(align->kind, PropertyKind::Enum);
  EXPECT_EQ(align->valueNames, (std::vector<std::string>{"alNone", "alTop", "alBottom", "alClient"}));
  EXPECT_TRUE(align->writable);
  EXPECT_FALSE(controls.Find("ClientWidth")->writable);
  EXPECT_TRUE(controls.Find("Font")->hasSubProperties);
  // An object property has no text of its own. Only the properties below it, such as Font.Size,
  // can be read or written.
  EXPECT_FALSE(controls.Find("Font")->readable);

  // Inherited properties come first in their order. The republished Caption keeps its old place at
  // index 1 but shows the button's entry, and Default, which is new, goes to the end.
  std::vector<std::string> names;
  for (const PropertyInfo* info : buttons.Properties()) names.push_back(info->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Left", "Caption", "Align", "Visible", "Ratio", "Created",
                                             "ClientWidth", "OnClick", "Font", "Hint", "Default"}));
  EXPECT_EQ(buttons.Properties()[1], buttons.Find("Caption"));
}

TEST(PropertyTableTest, BoundThroughTheBaseClass) {
  Button button;
  Control& control = button;
  // The static type is Control, yet the target must find Default, a property that exists only in
  // the button's table.
  PropertyTarget target = control.Properties();  // the button's own table
  EXPECT_EQ(target.Table().ClassName(), "TButton");
  target.SetText("Default", "True");
  target.SetText("Left", "44");
  target.SetText("Caption", "ok");
  EXPECT_TRUE(button.isDefault);
  EXPECT_EQ(button.Left(), 44);
  EXPECT_EQ(target.GetText("Caption"), "OK");
  EXPECT_EQ(button.Tag::tag[0], 7);
}

// Two kinds of failure are kept apart: EPropertyError when the path leads to nothing that can be
// written, EConvertError when the property exists but the text does not suit its type.
TEST(PropertyTableTest, BadNamesAndValuesRaiseClearErrors) {
  enum Raises { Property, Convert };
  struct Case {
    const char* path;
    const char* text;
    Raises raises;
  } cases[] = {
      {"Width", "1", Property},              // unknown
      {"", "1", Property},
      {"Default", "True", Property},         // a button's, not a control's
      {"ClientWidth", "1", Property},        // read-only
      {"Font", "Arial", Property},           // only its sub-properties are written
      {"Caption.Size", "1", Property},       // no sub-properties
      {"Font.Colour", "1", Property},
      {"Font.", "1", Property},
      {"Hint.Size", "1", Property},          // holds no object now
      {"Left", "abc", Convert},
      {"Left", "", Convert},
      {"Left", "1.5", Convert},
      {"Left", "2147483648", Convert},       // does not fit an int
      {"Left", "99999999999999999999", Convert},
      {"Font.Size", "$", Convert},
      {"Align", "alMiddle", Convert},
      {"Align", "3", Convert},
      {"Visible", "yes", Convert},
      {"Ratio", "nan", Convert},
      {"Ratio", "1,5", Convert},
      {"Font.Style", "[fsBold,fsWide]", Convert},
      {"Font.Style", "[fsBold", Convert},
      {"Font.Style", "[fsBold,]", Convert},
  };
  Control control;
  control.SetLeft(8);
  // The cases share one control, so a write that wrongly went through would still show in the
  // checks after the loop.
  for (const Case& c : cases) {
    if (c.raises == Property) {
      EXPECT_THROW(ControlProperties().SetText(control, c.path, c.text), EPropertyError) << c.path << " " << c.text;
    } else {
      EXPECT_THROW(ControlProperties().SetText(control, c.path, c.text), EConvertError) << c.path << " " << c.text;
    }
  }
  EXPECT_EQ(control.Left(), 8);  // failed writes change nothing
  // "[fsBold,fsWide]" starts with a valid element, so a style of 0 shows that the set is converted
  // whole before it is stored.
  EXPECT_EQ(control.font.style, 0);
  EXPECT_THROW(ControlProperties().GetText(control, "Font"), EPropertyError);

  try {
    ControlProperties().GetText(control, "Widht");
    FAIL() << "no exception";
  } catch (const EPropertyError& error) {
    // The message repeats the name as the caller wrote it and adds the class name of the table.
    EXPECT_STREQ(error.what(), "Property Widht does not exist in TControl");
  }
  try {
    ControlProperties().SetText(control, "Align", "alMiddle");
    FAIL() << "no exception";
  } catch (const EConvertError& error) {
    // A failed conversion names both the property and the offending element.
    EXPECT_STREQ(error.what(), "Property Align: Invalid property element: alMiddle");
  }
}

// Names that differ only in case count as duplicates, so SIZE clashes with Size. A set of 65
// elements is refused, as each element needs its own bit and uint64_t has 64.
TEST(PropertyTableTest, TablesRefuseDuplicatesAndOversizedSets) {
  PropertyTable<Font> table("TFont2");
  table.AddInteger("Size", [](const Font& f) { return f.size; });
  EXPECT_THROW(table.AddInteger("SIZE", [](const Font& f) { return f.size; }), EPropertyError);
  std::vector<std::string> tooMany(65, "e");
  EXPECT_THROW(table.AddSet("Wide", tooMany, [](const Font& f) { return uint64_t{f.style}; }), EPropertyError);
  Font font;
  EXPECT_THROW(table.SetText(font, "Size", "3"), EPropertyError);  // no setter: read-only
  // The refused additions leave the table usable, and the first Size entry still reads the font's
  // default of 9.
  EXPECT_EQ(table.GetText(font, "size"), "9");
}

}  // namespace
}  // namespace rtl

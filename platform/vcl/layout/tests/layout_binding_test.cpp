/*
 * Exercises the path from creating a form to a finished tree of controls, mostly with the layout
 * binding of the fixture installed. Test forms announce their members and handlers in their
 * constructors; creation then finds the layout for the class, makes the components through the
 * registry, fills the members and connects the events. Forms with ancestors, inline frames,
 * aligned controls and forms without a layout each take a variant of that path. The failure tests
 * check that errors carry file and line and that a form which fails is removed again. The last
 * test needs no form and writes single layout values to a panel.
 */
#include "vcl/layout/layout_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/layout/tests/binding_fixture.h"
#include "rtl/property_table.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/layout_property.h"
#include "vcl/kernel/screen.h"
#include "vcl/testing/test_driver.h"

namespace vcl::testing {
namespace {

// Main test form. TLoadLogged adds it to the load log, and the public fields let the tests see
// what was bound and which clicks arrived.
class TBindingForm : public TLoadLogged<TForm>, public TLayoutBindings {
public:
  explicit TBindingForm(TComponent* owner) : TLoadLogged(owner) {
    // A bound name must turn up in the layout with a component of the member's type; otherwise
    // reading the layout raises an error.
    BindMember("Panel1", Panel1);
    BindMember("Button1", Button1);
    BindMember("Edit1", Edit1);
    BindMember("List1", List1);
    RegisterHandler("FormCreate", &TBindingForm::FormCreate);
    RegisterHandler("Button1Click", &TBindingForm::Button1Click);
  }
  static const TComponentClass& StaticClass() {
    // The parent given here is TForm, so TLoadLogged does not appear in the class chain used to
    // look for ancestor layouts.
    static const TComponentClass cls = MakeComponentClass<TBindingForm>("TBindingForm", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TTestPanel* Panel1 = nullptr;
  TTestButton* Button1 = nullptr;
  TTestEdit* Edit1 = nullptr;
  TTestList* List1 = nullptr;
  // Set by FormCreate. It stays false if the create event runs before the members are bound, or
  // not at all.
  bool panelBoundAtCreate = false;
  std::vector<TObject*> clicks;

private:
  void FormCreate(TObject*) { panelBoundAtCreate = Panel1 != nullptr; }
  // Stores the sender itself, so a test can check both which button was clicked and in what order.
  void Button1Click(TObject* sender) { clicks.push_back(sender); }
};

// Adds one button to its base form. Its class reference names TBindingForm as the parent, and that
// link is what leads to the ancestor's layout.
class TDerivedBindingForm : public TBindingForm {
public:
  // The base constructor has bound its own names by now and this one adds to them. The layout can
  // therefore be applied only after the most derived constructor has finished, or Button2 would
  // not be known.
  explicit TDerivedBindingForm(TComponent* owner) : TBindingForm(owner) {
    BindMember("Button2", Button2);
    // A handler may also be a callable wrapped in TNotifyEvent. It adds to the inherited clicks
    // list, so clicks on both buttons share one order.
    RegisterHandler("Button2Click", TNotifyEvent([this](TObject* sender) { clicks.push_back(sender); }));
  }
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls =
        MakeComponentClass<TDerivedBindingForm>("TDerivedBindingForm", &TBindingForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TTestButton* Button2 = nullptr;
};

// Frame with its own bindings, separate from those of the form that hosts it. Each instance binds
// its own edit.
class TAddressFrame : public TFrame, public TLayoutBindings {
public:
  explicit TAddressFrame(TComponent* owner) : TFrame(owner) { BindMember("edtCity", edtCity); }
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TAddressFrame>("TAddressFrame", &TFrame::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TTestEdit* edtCity = nullptr;
};

// Forms with no code of their own beyond their class.
template <const char* kName>
class TFixtureForm : public TForm {
public:
  using TForm::TForm;
  static const TComponentClass& StaticClass() {
    // Each kName gives a separate instantiation with its own static class object, so the forms
    // below are distinct classes to the layout lookup.
    static const TComponentClass cls = MakeComponentClass<TFixtureForm>(kName, &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};
// The names are arrays at namespace scope because a string literal cannot be a template argument.
constexpr char kFrameHostForm[] = "TFrameHostForm";
constexpr char kAlignForm[] = "TAlignForm";
constexpr char kPlainForm[] = "TPlainForm";
using TFrameHostForm = TFixtureForm<kFrameHostForm>;
using TAlignForm = TFixtureForm<kAlignForm>;
using TPlainForm = TFixtureForm<kPlainForm>;

// Binds Button1 and the handler Button1Click; its layouts come from the tests themselves.
template <const char* kName>
class TBoundForm : public TFixtureForm<kName>, public TLayoutBindings {
public:
  // TBoundForm declares no class reference, so ClassType reports the one inherited from
  // TFixtureForm, which carries the name in kName.
  explicit TBoundForm(TComponent* owner) : TFixtureForm<kName>(owner) {
    BindMember("Button1", Button1);
    // The handler does nothing. It only has to exist under this name, so that a misspelt name or a
    // wrong event type can be told from a correct one.
    RegisterHandler("Button1Click", TNotifyEvent([](TObject*) {}));
  }
  TTestButton* Button1 = nullptr;
};
constexpr char kErrorForm[] = "TErrorForm";
constexpr char kBadHandlerForm[] = "TBadHandlerForm";
constexpr char kNoLayoutForm[] = "TNoLayoutForm";
using TErrorForm = TBoundForm<kErrorForm>;
using TBadHandlerForm = TBoundForm<kBadHandlerForm>;
using TNoLayoutForm = TBoundForm<kNoLayoutForm>;

class LayoutBindingTest : public BindingTest {
protected:
  void SetUp() override {
    BindingTest::SetUp();
    // The frame is created by name from within a layout, so it must be in the registry. The forms
    // need no entry, since the tests create them directly by type.
    registry_.Register(TAddressFrame::StaticClass());
  }
};

TEST_F(LayoutBindingTest, AFormIsBuiltFromItsLayoutWithMembersAndHandlersBound) {
  // Create does the whole job: once it returns, the layout has been read, the members are bound
  // and the create event has run.
  Owned<TBindingForm> form(vcl::Create<TBindingForm>(nullptr));

  EXPECT_EQ(form->Name(), "BindingForm");
  EXPECT_EQ(form->Caption(), "Binding 绑定");
  // The rectangle holds left, top, right and bottom, so this form is 420 - 100 = 320 wide and 250
  // - 50 = 200 high.
  EXPECT_EQ(form->BoundsRect(), (TRect{100, 50, 420, 250}));
  EXPECT_EQ(form->Color(), clWindow);
  EXPECT_TRUE(form->panelBoundAtCreate);
  ASSERT_NE(form->Panel1, nullptr);
  ASSERT_NE(form->Button1, nullptr);
  ASSERT_NE(form->Edit1, nullptr);
  ASSERT_NE(form->List1, nullptr);
  EXPECT_EQ(form->ActiveControl(), form->Edit1);  // named before Edit1 is made

  TTestPanel& panel = *form->Panel1;
  // Owner and parent differ in meaning: the form owns every component of its layout, while the
  // parent is the control that contains it. For Panel1 both are the form; for Button1 below the
  // parent is the panel.
  EXPECT_EQ(panel.Owner(), form.get());
  EXPECT_EQ(panel.Parent(), form.get());
  EXPECT_EQ(panel.BoundsRect(), (TRect{8, 8, 208, 108}));
  EXPECT_EQ(panel.Color(), RGB(0x99, 0xCC, 0xFF));
  EXPECT_EQ(panel.Font().Color(), clWindowText);
  EXPECT_EQ(panel.Font().Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  EXPECT_EQ(panel.Anchors(), (TAnchors{akLeft, akTop, akRight}));

  TTestButton& button = *form->Button1;
  EXPECT_EQ(button.Owner(), form.get());
  EXPECT_EQ(button.Parent(), &panel);
  EXPECT_EQ(button.Caption(), "OK");
  // Bounds are relative to the parent, so these figures count from the panel's corner, not the
  // form's.
  EXPECT_EQ(button.BoundsRect(), (TRect{10, 60, 90, 84}));
  EXPECT_EQ(form->Edit1->Parent(), form.get());

  TTestList& list = *form->List1;
  EXPECT_EQ(list.items, (std::vector<std::string>{"first", "it's"}));
  EXPECT_TRUE(list.itemsReadWhileLoading);
  ASSERT_EQ(list.columns.size(), 2u);
  EXPECT_EQ(list.columns[0].caption, "Name");
  EXPECT_EQ(list.columns[0].width, 80);
  EXPECT_EQ(list.columns[1].caption, "Code");
  EXPECT_EQ(list.columns[1].width, 0);

  // The form is logged ahead of its components, and Button1, which sits inside Panel1, comes right
  // after it and before Edit1.
  EXPECT_EQ(LoadLog(), (std::vector<std::string>{"BindingForm", "Panel1", "Button1", "Edit1", "List1"}));
  // Loading must have ended for the form and everything it owns by the time Create returns.
  for (int i = 0; i < form->ComponentCount(); ++i) {
    EXPECT_FALSE(form->Components(i)->ComponentState().Contains(csLoading)) << form->Components(i)->Name();
  }
  EXPECT_FALSE(form->ComponentState().Contains(csLoading));

  driver::TestDriver driver;
  // The path names the controls from the form inwards. The click goes through the driver, so it
  // tests the connected event and not just the handler.
  driver.Click(*form, "Panel1.Button1");
  EXPECT_EQ(form->clicks, (std::vector<TObject*>{&button}));
}

TEST_F(LayoutBindingTest, ADerivedFormGetsItsAncestorsLayoutWithItsOwnChangesOnTop) {
  Owned<TDerivedBindingForm> form(vcl::Create<TDerivedBindingForm>(nullptr));

  EXPECT_EQ(form->Name(), "DerivedBindingForm");
  EXPECT_EQ(form->Caption(), "Derived");
  // The left edge is the one from the ancestor's layout, while the name and caption above are the
  // derived form's own.
  EXPECT_EQ(form->Left(), 100);
  ASSERT_NE(form->Button1, nullptr);
  ASSERT_NE(form->Button2, nullptr);
  EXPECT_EQ(form->Button2->Parent(), form->Panel1);
  // The panel holds Button1 from the ancestor's layout and Button2 from the derived one, which
  // shows that the derived layout extends the panel instead of replacing it.
  EXPECT_EQ(form->Panel1->ControlCount(), 2);

  driver::TestDriver driver;
  driver.Click(*form->Button2);
  driver.Click(*form->Button1);
  EXPECT_EQ(form->clicks, (std::vector<TObject*>{form->Button2, form->Button1}));
}

TEST_F(LayoutBindingTest, InlineFramesBringTheirOwnLayoutAndTakeTheFormsChanges) {
  Owned<TFrameHostForm> form(vcl::Create<TFrameHostForm>(nullptr));

  // The frames are not bound as members, so they are found by name among the components the form
  // owns.
  auto* first = OwnedAs<TAddressFrame>(*form, "Address1");
  auto* second = OwnedAs<TAddressFrame>(*form, "Address2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Parent(), form.get());
  EXPECT_EQ(first->BoundsRect(), (TRect{10, 10, 210, 50}));
  EXPECT_EQ(second->BoundsRect(), (TRect{10, 60, 210, 100}));
  ASSERT_NE(first->edtCity, nullptr);
  ASSERT_NE(second->edtCity, nullptr);
  EXPECT_NE(first->edtCity, second->edtCity);
  // The frame, not the host form, owns the edit. Two frames can therefore both have an edtCity
  // without a clash of names.
  EXPECT_EQ(first->edtCity->Owner(), first);
  EXPECT_EQ(first->edtCity->Parent(), first);
  // Both edits come from the same frame layout, so the different texts show that a change meant
  // for Address1 does not reach Address2.
  EXPECT_EQ(first->edtCity->Text(), "Beijing");
  EXPECT_EQ(second->edtCity->Text(), "City");
}

TEST_F(LayoutBindingTest, AlignedControlsFollowTheSizeTheLayoutGivesAndLaterResizes) {
  Owned<TAlignForm> form(vcl::Create<TAlignForm>(nullptr));
  auto* top = OwnedAs<TControl>(*form, "Top1");
  auto* client = OwnedAs<TControl>(*form, "Client1");
  ASSERT_NE(top, nullptr);
  ASSERT_NE(client, nullptr);
  // The top control takes the full width of 200 and keeps its height of 30; the client control
  // gets what remains, from 30 down to 150.
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 200, 30}));
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 30, 200, 150}));

  // At 300 by 250 the top control widens but stays 30 high, and the client control now reaches
  // from 30 to 250.
  form->SetBounds(0, 0, 300, 250);
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 300, 30}));
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 30, 300, 250}));
}

TEST_F(LayoutBindingTest, FormsOfOneOwnerTakeUniqueNames) {
  Owned<TComponent> owner(new TComponent(nullptr));
  // The owner frees both forms, so they are held as plain pointers.
  TBindingForm* first = vcl::Create<TBindingForm>(owner.get());
  TBindingForm* second = vcl::Create<TBindingForm>(owner.get());
  EXPECT_EQ(first->Name(), "BindingForm");
  // The first form already uses the name under this owner, so the second gets a numbered suffix.
  // Without an owner in common there would be nothing to clash with.
  EXPECT_EQ(second->Name(), "BindingForm_1");
}

TEST_F(LayoutBindingTest, AFormWithoutLayoutIsLeftEmptyUnlessItBindsNames) {
  // This form binds no names, so a missing layout is accepted. TNoLayoutForm below binds Button1,
  // which nothing could fill, and creation fails.
  Owned<TPlainForm> plain(vcl::Create<TPlainForm>(nullptr));
  EXPECT_EQ(plain->ComponentCount(), 0);

  int formsBefore = Screen->FormCount();
  EXPECT_THROW(vcl::Create<TNoLayoutForm>(nullptr), ELayoutNotFound);
  // An equal count shows that the form that failed did not stay listed on the screen.
  EXPECT_EQ(Screen->FormCount(), formsBefore);
}

TEST_F(LayoutBindingTest, AnErrorWhileAFormIsCreatedNamesTheFileAndLineAndFreesTheForm) {
  int formsBefore = Screen->FormCount();
  try {
    vcl::Create<TBadHandlerForm>(nullptr);
    FAIL() << "created";
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.FileName(), "BadHandlerForm.lay");
    // The position is that of the handler name in the file, not of the form's creation. The
    // message quotes the name as the file spells it.
    EXPECT_EQ(e.Line(), 5);
    EXPECT_NE(e.Message().find("Button1Clik"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Screen->FormCount(), formsBefore);
}

TEST_F(LayoutBindingTest, LayoutMistakesAreReportedAtTheirLine) {
  // With the binding installed, Create would look for a layout itself before ApplyLayout runs.
  // TearDown removes the binding again, so a second removal must be harmless.
  RemoveLayoutBinding();  // the forms below are read by hand
  struct Case {
    const char* text;
    int line;
    const char* mention;
  } cases[] = {
      {"object ErrorForm: TErrorForm\n"
       "  object Thing: TNoSuchThing\n"
       "  end\n"
       "end\n",
       2, "TNoSuchThing"},
      {"object ErrorForm: TErrorForm\n"
       "  object Button1: TTestButton\n"
       "    Left = 3\n"
       "    Colour = clRed\n"
       "  end\n"
       "end\n",
       4, "Colour"},
      {"object ErrorForm: TErrorForm\n"
       "  object Button1: TTestButton\n"
       "    Visible = Maybe\n"
       "  end\n"
       "end\n",
       3, "Visible"},
      {"object ErrorForm: TErrorForm\n"
       "  object Button1: TTestButton\n"
       "    OnClick = Button1Clik\n"
       "  end\n"
       "end\n",
       3, "Button1Clik"},
      {"object ErrorForm: TErrorForm\n"
       "  object Button1: TTestButton\n"
       "    OnKeyDown = Button1Click\n"
       "  end\n"
       "end\n",
       3, "TKeyEvent"},
      {"object ErrorForm: TErrorForm\n"
       "  object Button1: TTestEdit\n"
       "  end\n"
       "end\n",
       2, "TTestButton"},
      {"object ErrorForm: TErrorForm\n"
       "  Caption = 'no button'\n"
       "end\n",
       1, "Button1"},
      {"object ErrorForm: TErrorForm\n"
       "  object Box: TPaintBox\n"
       "    object Inner: TTestPanel\n"
       "    end\n"
       "  end\n"
       "end\n",
       3, "cannot hold controls"},
      {"object ErrorForm: TErrorForm\n"
       "  object Button1: TTestButton\n"
       "  end\n"
       "  object Button1: TTestButton\n"
       "  end\n"
       "end\n",
       4, "Button1"},
      {"object ErrorForm: TErrorForm\n"
       "  object Button1: TTestButton\n"
       "    Hint = (\n"
       "      'a')\n"
       "  end\n"
       "end\n",
       3, "List"},
      {"object ErrorForm: TErrorForm\n"
       "  object List1: TTestList\n"
       "    Columns = <\n"
       "      item\n"
       "        Widht = 3\n"
       "      end>\n"
       "  end\n"
       "end\n",
       5, "Widht"},
  };
  for (const Case& c : cases) {
    // Every case gets a new form, because a layout that fails halfway may leave components and
    // bindings behind.
    Owned<TErrorForm> form(vcl::Create<TErrorForm>(nullptr));
    try {
      // The file name is passed to both the parser and the reader, since either may be the one to
      // raise the error.
      ApplyLayout(*form, ParseLayout(c.text, "Broken.lay"), registry_, "Broken.lay");
      ADD_FAILURE() << "no error for\n" << c.text;
    } catch (const ELayoutError& e) {
      EXPECT_EQ(e.FileName(), "Broken.lay");
      EXPECT_EQ(e.Line(), c.line) << e.Message();
      EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
    }
  }
}

// Writes values through property paths and reads them back as text. Integers are taken as 32 bit
// patterns: 0xFFFFFFFF becomes -1 and 0x80000000 becomes -2147483648. The colour 0x00FFCC99 has no
// name and reads back as decimal 16764057, while 0xFF000008 reads back as clWindowText.
TEST(LayoutPropertyTest, ValuesReachPropertiesInTheirTextForm) {
  struct Case {
    const char* path;
    LayoutValue value;
    const char* expected;
  } cases[] = {
      {"Color", LayoutValue::Integer(0x00FFCC99), "16764057"},
      {"Color", LayoutValue::Identifier("clBtnFace"), "clBtnFace"},
      {"Font.Color", LayoutValue::Integer(0xFF000008), "clWindowText"},
      {"Left", LayoutValue::Integer(0xFFFFFFFF), "-1"},
      {"Top", LayoutValue::Integer(0x80000000), "-2147483648"},
      {"Font.Style", LayoutValue::Set({"fsBold", "fsStrikeOut"}), "[fsBold,fsStrikeOut]"},
      {"Visible", LayoutValue::Identifier("False"), "False"},
      {"Caption", LayoutValue::String("中文"), "中文"},
  };
  for (const Case& c : cases) {
    Owned<TTestPanel> panel(vcl::Create<TTestPanel>(nullptr));
    // A dotted path such as Font.Color goes through the panel's font to a property of that object.
    WriteLayoutProperty(*panel, c.path, c.value);
    EXPECT_EQ(panel->GetPropText(c.path), c.expected) << c.path;
  }

  Owned<TTestPanel> panel(vcl::Create<TTestPanel>(nullptr));
  EXPECT_THROW(WriteLayoutProperty(*panel, "Colour", LayoutValue::Identifier("clRed")), rtl::EPropertyError);
  // 0x100000000 needs 33 bits, so it is refused rather than cut down to 0.
  EXPECT_THROW(WriteLayoutProperty(*panel, "Left", LayoutValue::Integer(0x100000000)), rtl::EConvertError);
  // A list has no single text form, so a plain text property cannot take it.
  EXPECT_THROW(WriteLayoutProperty(*panel, "Hint", LayoutValue::List({LayoutValue::String("a")})),
               rtl::EPropertyError);
}

}  // namespace
}  // namespace vcl::testing

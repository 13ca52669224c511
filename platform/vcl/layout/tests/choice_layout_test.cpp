/*
 * Reads one layout text into a form by hand and checks the controls, menus and event handlers that
 * result. The form's constructor announces its members and handlers first, then the reader creates
 * the child components through the registry and connects them by name. Handlers append to one
 * event list, which must be empty after the read and afterwards shows what fired and in which
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/class_registry.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/layout_reader.h"
#include "vcl/controls/list_box.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/layout/standard_classes.h"

namespace vcl {
namespace {

// A form whose layout, as the original's form files write it, holds the text and choice controls.
constexpr const char* kChoiceLayout = R"(object ChoiceForm: TChoiceForm
  Caption = 'Choices'
  object cbbKind: TComboBox
    Left = 10
    Top = 10
    Style = csDropDownList
    ItemIndex = 1
    OnChange = cbbKindChange
    OnDrawItem = cbbKindDrawItem
    Items.Strings = (
      '请选择'
      '全部'
      '其他')
  end
  object lstCodes: TListBox
    Top = 40
    MultiSelect = True
    Items.Strings = (
      'a'
      'b')
  end
  object mmoBz: TMemo
    Top = 150
    ScrollBars = ssVertical
    Lines.Strings = (
      '第一行'
      '第二行')
  end
  object lblName: TLabel
    Caption = '名称'
    FocusControl = edtName
  end
  object edtName: TEdit
    Left = 60
    MaxLength = 10
    CharCase = ecUpperCase
    OnChange = edtNameChange
  end
  object chkAgain: TCheckBox
    Checked = True
    OnClick = chkAgainClick
  end
  object pmGrid: TPopupMenu
    object mniCopy: TMenuItem
      Caption = '复制'
      OnClick = mniCopyClick
      object mniSub: TMenuItem
        Caption = 'Sub'
      end
    end
    object mniPaste: TMenuItem
      Caption = '粘贴'
    end
  end
end
)";

// Form that the layout is read into. It binds just three of its components as members; the test
// looks up the others by name, which shows that a component need not be bound to be created.
class TChoiceForm : public TForm, public TLayoutBindings {
public:
  explicit TChoiceForm(TComponent* owner) : TForm(owner) {
    // The names must be announced in the constructor, since the reader works on a form that is
    // already built and fills these pointers while reading.
    BindMember("cbbKind", cbbKind);
    BindMember("mmoBz", mmoBz);
    BindMember("pmGrid", pmGrid);
    // Four events share Log, which tells them apart by the sender's name. A handler name in the
    // layout is matched against these strings, not against the C++ method name.
    RegisterHandler("cbbKindChange", &TChoiceForm::Log);
    RegisterHandler("edtNameChange", &TChoiceForm::Log);
    RegisterHandler("chkAgainClick", &TChoiceForm::Log);
    RegisterHandler("mniCopyClick", &TChoiceForm::Log);
    RegisterHandler("cbbKindDrawItem", &TChoiceForm::cbbKindDrawItem);
  }
  static const TComponentClass& StaticClass() {
    // The local static is built on the first call and its address stays valid, so registries and
    // derived classes can keep pointing at it.
    static const TComponentClass cls = MakeComponentClass<TChoiceForm>("TChoiceForm", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TComboBox* cbbKind = nullptr;
  TMemo* mmoBz = nullptr;
  TPopupMenu* pmGrid = nullptr;
  std::vector<std::string> events;

private:
  // The cast is unchecked, so Log may be bound only to events whose sender is a component.
  void Log(TObject* sender) { events.push_back(static_cast<TComponent*>(sender)->Name()); }
  void cbbKindDrawItem(TWinControl* control, int index, TRect, TOwnerDrawState) {
    events.push_back(control->Name() + " draws " + std::to_string(index));
  }
};

TEST(ChoiceLayout, LayoutFilesSetItemsLinesMenusAndEvents) {
  rtl::ClassRegistry registry;
  RegisterStandardClasses(registry);
  registry.Register(TChoiceForm::StaticClass());
  // No layout binding is installed in this test, so the form starts without components and the
  // explicit Read below supplies them.
  std::unique_ptr<TChoiceForm, Freer> form(vcl::Create<TChoiceForm>(nullptr));
  LayoutReader(registry, "ChoiceForm.lay").Read(*form, ParseLayout(kChoiceLayout, "ChoiceForm.lay"));

  // ItemIndex stands before the items in the file and still chooses among them.
  EXPECT_EQ(form->cbbKind->ItemIndex(), 1);
  // Indexes count from zero, so ItemIndex 1 selects the second of the three strings and the text
  // follows it.
  EXPECT_EQ(form->cbbKind->Text(), "全部");
  EXPECT_EQ(form->cbbKind->Items().Count(), 3);
  // The lines are joined with a carriage return and line feed between them and none after the
  // last.
  EXPECT_EQ(form->mmoBz->Text(), "第一行\r\n第二行");
  EXPECT_EQ(form->mmoBz->ScrollBars(), ssVertical);
  auto* list = dynamic_cast<TListBox*>(form->FindComponent("lstCodes"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items().CommaText(), "a,b");
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("lblName"));
  auto* edit = dynamic_cast<TEdit*>(form->FindComponent("edtName"));
  ASSERT_NE(label, nullptr);
  // The label names edtName before that edit exists in the file, so the reference can be resolved
  // only once the edit has been made.
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(edit->CharCase(), ecUpperCase);

  // Menu items nest as the file nests them.
  TMenuItem& items = form->pmGrid->Items();
  // Only direct children count: mniCopy and mniPaste make two, while mniSub belongs to mniCopy.
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Items(0)->Name(), "mniCopy");
  EXPECT_EQ(items.Items(1)->Caption(), "粘贴");
  ASSERT_EQ(items.Items(0)->Count(), 1);
  EXPECT_EQ(items.Items(0)->Items(0)->Caption(), "Sub");

  // Nothing fired while the file was read (the check box's click came before its handler); the bound
  // handlers fire afterwards.
  EXPECT_TRUE(form->events.empty());
  // Find looks the item up by its caption, while the event list records its component name,
  // mniCopy.
  items.Find("复制")->Click();
  edit->SetText("abc");
  form->cbbKind->ClickItem(2);
  auto* check = dynamic_cast<TCheckBox*>(form->FindComponent("chkAgain"));
  // The layout left the box checked, so clearing it is a real change and raises its click event.
  check->SetChecked(false);
  // The draw event is called directly with an empty rectangle and state, so no painting is needed
  // to reach the handler.
  form->cbbKind->OnDrawItem(form->cbbKind, 0, {}, {});
  EXPECT_EQ(form->events,
            (std::vector<std::string>{"mniCopy", "edtName", "cbbKind", "chkAgain", "cbbKind draws 0"}));
  // The edit was given lower case text; the CharCase read from the layout turned abc into ABC.
  EXPECT_EQ(edit->Text(), "ABC");
}

}  // namespace
}  // namespace vcl

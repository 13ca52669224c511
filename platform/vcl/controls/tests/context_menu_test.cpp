// A right-button release (or the menu key) asks the control under it for its context menu; the test
// driver picks an entry of the open menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/property_table.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/testing/test_driver.h"
#include "vcl/kernel/virtual_keys.h"

namespace vcl {
namespace {

using driver::EDriverError;
using driver::TestDriver;

// Form at screen (100, 50); panel at (10, 20) of it, 200x100, with pmPanel; inside it a label at (5, 5)
// and an edit at (50, 40) (60x21) that have no menu of their own; pmEdit stays unassigned until a test
// gives it. pmPanel: "&Copy", "-", "Paste" (disabled), "More" > "Deep && Far".
class ContextMenuFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(100, 50, 300, 200);
    panel = Add<TPanel>("pnlBody", form.get(), 10, 20, 200, 100);
    label = Add<TLabel>("lblCode", panel, 5, 5, 40, 15);
    label->SetAutoSize(false);
    edit = Add<TEdit>("edtCode", panel, 50, 40, 60, 21);
    pmPanel = new TPopupMenu(form.get());
    pmEdit = new TPopupMenu(form.get());
    pmPanel->SetName("pmPanel");
    pmEdit->SetName("pmEdit");
    for (TPopupMenu* menu : {pmPanel, pmEdit}) {
      menu->OnPopup = [this, menu](TObject*) {
        log.push_back(std::string(menu == pmPanel ? "panel" : "edit") + " popup");
      };
    }
    copy = Entry(pmPanel->Items(), "mniCopy", "&Copy");
    Entry(pmPanel->Items(), "mniLine", "-");
    paste = Entry(pmPanel->Items(), "mniPaste", "Paste");
    paste->SetEnabled(false);
    more = Entry(pmPanel->Items(), "mniMore", "More");
    deep = Entry(*more, "mniDeep", "Deep && Far");
    Entry(pmEdit->Items(), "mniUndo", "Undo");
    panel->SetPopupMenu(pmPanel);
    for (TControl* c : std::initializer_list<TControl*>{panel, label, edit}) {
      c->OnContextPopup = [this, c](TObject*, TPoint p, bool& handled) {
        log.push_back(c->ClassName() + " context " + std::to_string(p.X) + "," + std::to_string(p.Y));
        handled = c == handledBy;
      };
    }
    form->Show();
  }
  void TearDown() override {
    for (TPopupMenu* menu : {pmPanel, pmEdit}) {
      if (menu) menu->CloseMenu();
    }
  }

  template <class T>
  T* Add(const std::string& name, TWinControl* parent, int left, int top, int width, int height) {
    auto* control = new T(form.get());
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
  }
  TMenuItem* Entry(TMenuItem& parent, const std::string& name, const std::string& caption) {
    auto* item = new TMenuItem(form.get());
    item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = [this, name](TObject*) { log.push_back(name + " click"); };
    parent.Add(item);
    return item;
  }

  TControl* Named(const std::string& name) const {
    return name == "panel" ? static_cast<TControl*>(panel) : name == "edit" ? static_cast<TControl*>(edit) : nullptr;
  }

  std::unique_ptr<TForm, Freer> form;
  TPanel* panel = nullptr;
  TLabel* label = nullptr;
  TEdit* edit = nullptr;
  TPopupMenu *pmPanel = nullptr, *pmEdit = nullptr;
  TMenuItem *copy = nullptr, *paste = nullptr, *more = nullptr, *deep = nullptr;
  TControl* handledBy = nullptr;
  std::vector<std::string> log;
};

TEST_F(ContextMenuFixture, ARightClickAsksTheControlThenItsParentsAndOpensTheFirstMenuAtTheMouse) {
  struct Case {
    const char* what;
    int x, y;  // form client point
    bool editHasMenu;
    bool autoPopup;
    std::string handledBy;  // the control whose OnContextPopup handles it ("" for none)
    std::vector<std::string> log;
    std::string opened;  // the control whose menu opens for it ("" for none)
  };
  const Case cases[] = {
      // Edit at form (60, 60): the point (70, 70) is (10, 10) in it and (60, 50) in the panel.
      {"no menu of its own: the parent's", 70, 70, false, true, "",
       {"TEdit context 10,10", "TPanel context 60,50", "panel popup"}, "panel"},
      {"its own menu", 70, 70, true, true, "", {"TEdit context 10,10", "edit popup"}, "edit"},
      {"handled by the control: no menu", 70, 70, true, true, "edit", {"TEdit context 10,10"}, ""},
      {"handled by the parent", 70, 70, false, true, "panel", {"TEdit context 10,10", "TPanel context 60,50"}, ""},
      {"menu that does not pop up by itself: passed on", 70, 70, true, false, "",
       {"TEdit context 10,10", "TPanel context 60,50", "panel popup"}, "panel"},
      // A windowless label at form (15, 25): the point (20, 30) is (5, 5) in it and (10, 10) in the panel.
      {"windowless control", 20, 30, false, true, "", {"TLabel context 5,5", "TPanel context 10,10", "panel popup"},
       "panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    for (TPopupMenu* menu : {pmPanel, pmEdit}) menu->CloseMenu();
    edit->SetPopupMenu(c.editHasMenu ? pmEdit : nullptr);
    pmEdit->SetAutoPopup(c.autoPopup);
    handledBy = Named(c.handledBy);

    InputDispatcher().RightClick(*form, c.x, c.y);

    EXPECT_EQ(log, c.log);
    TControl* owner = Named(c.opened);
    TPopupMenu* expected = owner == panel ? pmPanel : owner == edit ? pmEdit : nullptr;
    for (TPopupMenu* menu : {pmPanel, pmEdit}) EXPECT_EQ(menu->Shown(), menu == expected);
    if (expected) {
      EXPECT_EQ(expected->PopupPoint(), (TPoint{100 + c.x, 50 + c.y}));  // screen point of the release
      EXPECT_EQ(expected->PopupComponent(), owner);
    }
  }
}

TEST_F(ContextMenuFixture, ALayoutNamesTheMenuOfTheSameOwner) {
  edit->SetPropText("PopupMenu", "pmEdit");
  EXPECT_EQ(edit->PopupMenu(), pmEdit);
  EXPECT_EQ(panel->GetPropText("PopupMenu"), "pmPanel");
  EXPECT_THROW(edit->SetPropText("PopupMenu", "edtCode"), rtl::EPropertyError);  // not a popup menu
  EXPECT_EQ(edit->PopupMenu(), pmEdit);
  edit->SetPropText("PopupMenu", "");
  EXPECT_EQ(edit->PopupMenu(), nullptr);
  pmPanel->Free();
  EXPECT_EQ(panel->PopupMenu(), nullptr);
  pmPanel = nullptr;
}

TEST_F(ContextMenuFixture, TheMenuKeyOpensTheFocusedControlsMenuAtItsCorner) {
  edit->SetPopupMenu(pmEdit);
  edit->SetFocus();
  InputDispatcher().Key(*form, VK_APPS);
  EXPECT_EQ(log, (std::vector<std::string>{"TEdit context -1,-1", "edit popup"}));
  EXPECT_EQ(pmEdit->PopupPoint(), (TPoint{100 + 10 + 50, 50 + 20 + 40}));

  pmEdit->CloseMenu();
  InputDispatcher().Key(*form, VK_F10, {ssShift});
  EXPECT_TRUE(pmEdit->Shown());
}

TEST_F(ContextMenuFixture, TheDriverPicksAnEntryOfTheOpenMenuByCaptionOrName) {
  TestDriver driver;
  EXPECT_THROW(driver.OpenPopupMenu(), EDriverError);
  EXPECT_THROW(driver.PickMenuItem("Copy"), EDriverError);

  driver.RightClick(*form, "edtCode");
  EXPECT_EQ(&driver.OpenPopupMenu(), pmPanel);
  driver.PickMenuItem("copy");
  EXPECT_FALSE(pmPanel->Shown());
  EXPECT_EQ(log.back(), "mniCopy click");

  driver.RightClick(*label);
  driver.PickMenuItem("mniDeep");  // an entry of a sub-menu, by name
  EXPECT_EQ(log.back(), "mniDeep click");
  driver.RightClick(*panel);
  driver.PickMenuItem("Deep & Far");  // the caption as it shows
  EXPECT_EQ(log.back(), "mniDeep click");

  driver.RightClick(*panel);
  const size_t logged = log.size();
  EXPECT_THROW(driver.PickMenuItem("Paste"), EDriverError);  // disabled
  EXPECT_THROW(driver.PickMenuItem("Cut"), EDriverError);
  more->SetEnabled(false);
  EXPECT_THROW(driver.PickMenuItem("mniDeep"), EDriverError);  // below a disabled sub-menu
  EXPECT_TRUE(pmPanel->Shown());
  EXPECT_EQ(log.size(), logged);  // nothing clicked
}

TEST_F(ContextMenuFixture, APressElsewhereOrAnotherMenuClosesTheOpenMenu) {
  edit->SetPopupMenu(pmEdit);
  InputDispatcher().RightClick(*form, 150, 90);  // the panel: its menu opens right of and below the edit
  ASSERT_TRUE(pmPanel->Shown());
  InputDispatcher().RightClick(*form, 70, 70);  // the edit: its own menu, the other closes
  EXPECT_FALSE(pmPanel->Shown());
  ASSERT_TRUE(pmEdit->Shown());
  InputDispatcher().Click(*form, 250, 150);
  EXPECT_FALSE(pmEdit->Shown());
}

}  // namespace
}  // namespace vcl

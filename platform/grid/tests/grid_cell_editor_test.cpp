// Editors supplied from outside the grid: made once per grid by the registered factory, shown over the
// cell being edited, their text written back; what they ask of the grid while they edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid/grid_cell_editor.h"
#include "grid_test_support.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/testing/test_driver.h"

namespace grid {
namespace {

// A plain edit standing in for the control kit's month picker.
class TOutsideEditor : public vcl::TEdit, public TGridCellEditor {
public:
  explicit TOutsideEditor(vcl::TComponent* owner) : vcl::TEdit(owner) {}
  // The control and the editor interface are one object here.
  vcl::TWinControl& EditorControl() override { return *this; }
  void StartEdit(const std::string& text, const std::vector<std::string>& items) override {
    SetText(text);
    // Kept so that a test can compare the lines the grid handed over.
    offered = items;
  }
  std::string EditText() const override { return Text(); }
  std::vector<std::string> offered;
};

// Sets up a shown form with a grid whose column 1 is edited by a TOutsideEditor. The handlers
// supply a line for the editor and validate what comes back, so each test only has to start an
// edit and look at the result.
class GridCellEditorFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // Registered before the grid is created: the first test expects one editor to be made by the
    // end of SetUp, before any cell is edited.
    RegisterGridCellEditor(edjwQuillonDateEdit, [this](TAdvStringGrid& grid) -> TGridCellEditor* {
      ++made;
      return vcl::Create<TOutsideEditor>(&grid);
    });
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    table = vcl::Create<TAdvStringGrid>(form.get());
    table->SetParent(form.get());
    table->SetOptions(TGridOptions(table->Options()).Include(goEditing));
    table->SetCells(1, 1, "2018-10");
    table->OnGetEditorType = [this](vcl::TObject*, int col, int, TEditorType& kind) {
      if (col == 1) {
        kind = edjwQuillonDateEdit;
        // Added while the grid asks for the kind; the first test finds this line again in the
        // editor's offered lines.
        table->AddComboString("line");
      }
    };
    // Refuses "bad" and completes "2019-3" to "2019-03" through the value reference, so a test can
    // tell the validated text from the typed one.
    table->OnCellValidate = [this](vcl::TObject*, int, int, std::string& value, bool& valid) {
      valid = value != "bad";
      if (value == "2019-3") value = "2019-03";
    };
    form->Show();
  }
  // The factory captures this fixture, so it must not stay registered once the fixture is gone.
  void TearDown() override { RegisterGridCellEditor(edjwQuillonDateEdit, {}); }
  // A cast across from the editor interface to the test's class; an editor of another class throws
  // std::bad_cast.
  TOutsideEditor& Editor() { return dynamic_cast<TOutsideEditor&>(*table->CellEditor(edjwQuillonDateEdit)); }

  int made = 0;
  testing::Owned<vcl::TForm> form;
  TAdvStringGrid* table = nullptr;
};

TEST_F(GridCellEditorFixture, MadeOnceHiddenShownOverTheCellAndReadBack) {
  EXPECT_EQ(made, 1);
  EXPECT_EQ(table->CellEditor(edNuvComboBox), nullptr);  // no factory registered for it
  TOutsideEditor& editor = Editor();
  EXPECT_FALSE(editor.Visible());
  ASSERT_TRUE(table->EditCell(1, 1));
  EXPECT_TRUE(editor.Visible());
  EXPECT_TRUE(editor.Focused());
  EXPECT_EQ(editor.BoundsRect(), table->CellRect(1, 1));
  EXPECT_EQ(editor.Text(), "2018-10");
  EXPECT_EQ(editor.offered, std::vector<std::string>{"line"});
  // Deliberately the short form: the cell must receive what the validation made of it.
  editor.SetText("2019-3");
  EXPECT_TRUE(table->HideInplaceEdit());
  EXPECT_FALSE(editor.Visible());
  EXPECT_EQ(table->Cells(1, 1), "2019-03");
}

// An accepted write changes the cell but not the start text, and a refused one puts the start text
// back. The cell therefore goes from "2018-10" to "2019-03" and returns to "2018-10", not to the
// last accepted text.
TEST_F(GridCellEditorFixture, WriteAndValidateKeepsTheOldTextOnRefusal) {
  table->EditCell(1, 1);
  std::string text = "2019-3";
  EXPECT_TRUE(table->WriteEditText(text));
  // The validated text also comes back through the argument.
  EXPECT_EQ(text, "2019-03");
  EXPECT_EQ(table->Cells(1, 1), "2019-03");
  EXPECT_EQ(table->EditStartText(), "2018-10");
  text = "bad";
  EXPECT_FALSE(table->WriteEditText(text));
  EXPECT_EQ(table->Cells(1, 1), "2018-10");
  // A refusal leaves the editing open, so the user can correct the text.
  EXPECT_TRUE(table->EditMode());
  table->MarkEditRefused();
  EXPECT_TRUE(table->EditRefused());
  table->CancelInplaceEdit();
  table->EditCell(1, 1);
  EXPECT_FALSE(table->EditRefused());  // a new editing starts clean
}

// From column 4, the last, the next cell is column 1 of the row below, as column 0 is fixed; going
// back reverses this. At the last cell the focus stays where it is.
TEST_F(GridCellEditorFixture, NextAndPreviousCellsWrapAtTheRowsAndStopAtTheEnds) {
  table->FocusCell(4, 1);
  table->MoveToNextCell();
  EXPECT_EQ(table->Col(), 1);
  EXPECT_EQ(table->Row(), 2);
  table->MoveToPrevCell();
  EXPECT_EQ(table->Col(), 4);
  EXPECT_EQ(table->Row(), 1);
  table->FocusCell(1, 1);
  table->MoveToPrevCell();  // the first cell outside the fixed ones
  EXPECT_EQ(table->Col(), 1);
  table->FocusCell(4, 4);
  table->MoveToNextCell();
  EXPECT_EQ(table->Col(), 4);
  EXPECT_EQ(table->Row(), 4);
}

TEST_F(GridCellEditorFixture, TheDriversCellEditPicksInTheEditorShownOverTheCell) {
  // The outside editor is what gives the cell its text, so the driver must not type into the grid's own.
  std::vector<std::string> picked;
  // Plays the part of a person's pick: notes the item and puts it into the editor as its text.
  vcl::driver::RegisterPickAction<TOutsideEditor>(
      [&](vcl::driver::TestDriver&, TOutsideEditor& editor, const std::string& item) {
        picked.push_back(item);
        editor.SetText(item);
      });
  // The action refers to the local picked, so it has to be unregistered however the test ends; the
  // destructor sees to that.
  struct Unregister {
    ~Unregister() { vcl::driver::PickActions().Unregister(TOutsideEditor::StaticClass()); }
  } unregister;
  table->SetName("table");
  table->SetBounds(0, 0, 300, 200);
  vcl::driver::TestDriver driver;
  driver.EditCell(*form, "table", 1, 1, "2019-3");
  // Exactly one pick with the text as given; the cell below holds the validated form.
  EXPECT_EQ(picked, std::vector<std::string>{"2019-3"});
  EXPECT_FALSE(table->EditMode());
  EXPECT_EQ(table->Cells(1, 1), "2019-03");
}

}  // namespace
}  // namespace grid

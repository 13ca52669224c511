#pragma once
// A form at screen (100, 50) with an edit under where the menu opens, and a popup menu:
//   0 "&Open"   1 "-"   2 "&Save" (disabled)   3 "&More" > {0 "&Alpha", 1 "&Beta" (hidden), 2 "&Gamma"}
//   4 "&Close"   5 "E&xit" (hidden)   6 "&Clear"
// Every click of an entry and every key or press the edit gets is logged. The geometry helpers lay the
// menu out from the look's own rules (2-pixel frame, 22-pixel gutter, 6-pixel gap, 24-pixel right
// margin, an entry as high as its text plus 8, a separator 9 rows), not from the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/popup_menu.h"
#include "win/system_info.h"

namespace vcl::menu_test {

struct Entry {
  const char* caption;
  bool enabled = true;
  bool visible = true;
};

// The menu's size and where its entries lie, from its top-left corner.
struct Layout {
  TSize size;
  std::vector<TRect> rows;  // empty for a hidden entry
};

inline Layout LayOut(const std::vector<Entry>& entries) {
  TCanvas measure;
  const int entry = measure.TextHeight("Ag") + 8;
  Layout layout;
  int y = 2, widest = 0;
  for (const Entry& e : entries) {
    if (!e.visible) {
      layout.rows.push_back({});
      continue;
    }
    std::string caption = e.caption;
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    int height = caption == "-" ? 9 : entry;
    if (caption != "-") widest = std::max(widest, measure.TextWidth(caption));
    layout.rows.push_back({2, y, 0, y + height});
    y += height;
  }
  layout.size = {2 + 22 + 6 + widest + 24 + 2, y + 2};
  for (TRect& row : layout.rows) {
    if (row.Bottom > row.Top) row.Right = layout.size.cx - 2;
  }
  return layout;
}

inline const std::vector<Entry> kTopEntries = {{"&Open"}, {"-"},      {"&Save", false}, {"&More"},
                                              {"&Close"}, {"E&xit", true, false}, {"&Clear"}};
inline const std::vector<Entry> kSubEntries = {{"&Alpha"}, {"&Beta", true, false}, {"&Gamma"}};
inline const char* const kTopNames[] = {"mniOpen", "mniLine", "mniSave", "mniMore", "mniClose", "mniExit", "mniClear"};
inline const char* const kSubNames[] = {"mniAlpha", "mniBeta", "mniGamma"};

class MenuFixture : public ::testing::Test {
protected:
  static constexpr TPoint kFormOrigin{100, 50};

  void SetUp() override {
    win::SetScreenSize(1920, 1080, {0, 0, 1920, 1040});
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(kFormOrigin.X, kFormOrigin.Y, 400, 300);
    form->SetColor(clWhite);
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(20, 40, 300, 21);
    edit->OnKeyDown = [this](TObject*, uint16_t&, TShiftState) { log.push_back("edit key"); };
    edit->OnKeyPress = [this](TObject*, char32_t&) { log.push_back("edit char"); };
    edit->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("edit press"); };
    menu = new TPopupMenu(form.get());
    AddEntries(menu->Items(), kTopEntries, kTopNames);
    AddEntries(*menu->Items().Items(3), kSubEntries, kSubNames);
    form->Show();
    edit->SetFocus();
  }
  void TearDown() override {
    menu->CloseMenu();
    win::SetScreenSize(1920, 1080, {0, 0, 1920, 1040});
  }

  void AddEntries(TMenuItem& parent, const std::vector<Entry>& entries, const char* const* names) {
    for (const Entry& e : entries) {
      auto* item = new TMenuItem(form.get());
      std::string name = *names++;
      item->SetName(name);
      item->SetCaption(e.caption);
      item->SetEnabled(e.enabled);
      item->SetVisible(e.visible);
      item->OnClick = [this, name](TObject*) { log.push_back(name); };
      parent.Add(item);
    }
  }

  // The open levels' highlights, "-" for none, joined by ">"; "closed" when the menu is not open.
  std::string State() const {
    if (!menu->Shown()) return "closed";
    std::string state;
    for (int level = 0; level < menu->Tracking().LevelCount(); ++level) {
      int hot = menu->Tracking().HotIndex(level);
      state += (level ? ">" : "") + (hot < 0 ? std::string("-") : std::to_string(hot));
    }
    return state;
  }

  // The form client point at the middle of a row of the menu whose top-left lies at the form point origin.
  static TPoint Middle(TPoint origin, const TRect& row) {
    return {origin.X + (row.Left + row.Right) / 2, origin.Y + (row.Top + row.Bottom) / 2};
  }

  std::unique_ptr<TForm, Freer> form;
  TEdit* edit = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<std::string> log;
};

}  // namespace vcl::menu_test

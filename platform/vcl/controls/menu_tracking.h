#pragma once
// What an open popup menu does with the mouse and the keys. The menu shows as a chain of levels: the
// top menu, then each sub-menu opened from the highlighted entry of the level before, beside it. Only
// selectable entries (visible, enabled, not a separator) are highlighted.
// Mouse: pointing at an entry highlights it and opens its sub-menu, closing the deeper ones; a release
// on an entry without sub-entries chooses it; anywhere else in a menu the press or release does nothing.
// Keys (all of them go to the menu while it is open): Down/Up move the highlight with wrap-around,
// Right (or Enter) on an entry with sub-entries opens it and highlights its first, Left/Esc close the
// innermost sub-menu (Esc closes the top menu too), Enter chooses (or, with nothing highlighted, closes),
// a letter or digit chooses the entry with that accelerator (several such entries: the highlight moves
// on among them).

#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/graphics/geometry.h"

namespace vcl {

class TMenuItem;
class TPopupMenu;
class TSubMenuWindow;

class MenuTracking {
public:
  explicit MenuTracking(TPopupMenu& menu);
  ~MenuTracking();
  MenuTracking(const MenuTracking&) = delete;
  MenuTracking& operator=(const MenuTracking&) = delete;

  TPopupMenu& Menu() const { return menu_; }
  // Closes the sub-menus and clears the highlight of the top menu.
  void Reset();

  // Level 0 is the top menu, the last the innermost open sub-menu.
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  // The item whose sub-items the level shows.
  const TMenuItem& LevelItems(int level) const { return *Level(level).items; }
  // Where the level lies on the screen.
  TRect LevelBounds(int level) const;
  int HotIndex(int level) const { return Level(level).hot; }
  // Highlights a sub-item of the level (-1: none), closing the deeper levels.
  void SetHotIndex(int level, int index);

  // Input while the menu is open; true when it was taken.
  bool Mouse(unsigned msg, TPoint screen);
  bool Key(unsigned msg, uintptr_t key);

private:
  struct MenuLevel {
    const TMenuItem* items;
    TPoint origin;
    int hot = -1;
    std::unique_ptr<TSubMenuWindow> window;  // null for the top menu
  };

  const MenuLevel& Level(int level) const;
  MenuLevel& Level(int level);
  TMenuItem* HotItem(int level) const;
  int LevelAt(TPoint screen) const;
  void CloseFrom(int level);
  // Opens the sub-menu of the level's highlighted entry beside it.
  void OpenSubMenu(int level);
  // Opens the sub-menu of the level's highlighted entry (if not open yet) and highlights its first entry.
  void EnterSubMenu(int level);
  void PointAt(int level, int index);
  // The innermost level with a highlighted entry (the top menu when none has one).
  int KeyLevel() const;
  void MoveHot(int level, int step);
  void ChooseOrEnter(int level);
  void Accelerate(char32_t key);
  void KeyDown(uint16_t key);

  TPopupMenu& menu_;
  std::vector<MenuLevel> levels_;
};

}  // namespace vcl

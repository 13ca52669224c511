/*
 * Maps GBK's user-defined codes to private-use characters and back by arithmetic over a small
 * table of areas. Cells are numbered row by row from an area's first character, and both
 * directions rely on the same row length, which makes them inverses.
 */
#include "rtl/gbk_user_defined.h"

namespace rtl {

namespace {

// One user-defined area: a block of rows with the same cells, and the first character it maps to.
struct UserArea {
  unsigned char firstLead;
  unsigned char lastLead;
  unsigned char firstTrail;
  unsigned char lastTrail;
  bool skipsDelete;  // trail 7F is no cell: the cells run 40-7E, 80-A0
  char32_t firstCode;

  int CellsPerRow() const { return lastTrail - firstTrail + 1 - (skipsDelete ? 1 : 0); }
  // For the first area: 6 rows of 94 cells are 564 characters, so the last is U+E000 + 563 =
  // U+E233.
  char32_t LastCode() const { return firstCode + (lastLead - firstLead + 1) * CellsPerRow() - 1; }
};

constexpr UserArea kAreas[] = {
    {0xAA, 0xAF, 0xA1, 0xFE, false, 0xE000},
    {0xF8, 0xFE, 0xA1, 0xFE, false, 0xE234},
    {0xA1, 0xA7, 0x40, 0xA0, true, 0xE4C6},
};

}  // namespace

char32_t UserDefinedGbkToPrivateUse(unsigned char lead, unsigned char trail) {
  for (const UserArea& area : kAreas) {
    if (lead < area.firstLead || lead > area.lastLead || trail < area.firstTrail || trail > area.lastTrail ||
        (area.skipsDelete && trail == 0x7F)) {
      continue;
    }
    // Trails above 7F move down one cell to close the gap: 7E is cell 62 and 80 is cell 63.
    const int cell = trail - area.firstTrail - (area.skipsDelete && trail > 0x7F ? 1 : 0);
    return area.firstCode + (lead - area.firstLead) * area.CellsPerRow() + cell;
  }
  return 0;
}

bool AppendUserDefinedGbk(std::string& out, char32_t code) {
  for (const UserArea& area : kAreas) {
    if (code < area.firstCode || code > area.LastCode()) {
      continue;
    }
    const int offset = static_cast<int>(code - area.firstCode);
    int trail = area.firstTrail + offset % area.CellsPerRow();
    // Reopens the gap: cell 63 first gives 7F and becomes 80.
    if (area.skipsDelete && trail >= 0x7F) {
      ++trail;
    }
    out += static_cast<char>(area.firstLead + offset / area.CellsPerRow());
    out += static_cast<char>(trail);
    return true;
  }
  return false;
}

}  // namespace rtl

/*
 * Holds the push-button look as pure functions: name lists for the stored enums, colour tables,
 * and the arithmetic that places glyph and caption. Nothing here paints or keeps state besides the
 * constant name lists. Placement takes measured sizes, so a caller should measure the text that
 * ButtonText returns, blank included, before asking for positions.
 */
#include "controls/nuv_buttons.h"

namespace controls {

// The names stand in the order of TModalColorStyle, so a new style needs its name at the same
// position.
const std::vector<std::string>& ModalColorStyleNames() {
  static const std::vector<std::string> names{"lcsCustom",     "lcsGold",       "lcsChrome", "lcsBlue",
                                              "lcsRed",        "lcsUltraFlat1", "lcsUltraFlat2", "lcsAqua"};
  return names;
}

const std::vector<std::string>& SpeedButtonLayoutNames() {
  static const std::vector<std::string> names{"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
  return names;
}

const std::vector<std::string>& SpeedButtonStyleNames() {
  static const std::vector<std::string> names{"bsNormal", "bsEncarta", "bsModern"};
  return names;
}

const std::vector<std::string>& SpeedButtonSizeNames() {
  static const std::vector<std::string> names{"bsCustom", "bsSmall", "bsMedium", "bsLarge"};
  return names;
}

int ButtonSizeWidth(TNuvSpeedButtonSize size) {
  switch (size) {
    case bsSmall: return 60;
    case bsMedium: return 88;
    case bsLarge: return 144;
    default: return 0;
  }
}

// The disabled look is settled first, so neither kind nor hovering shows through it. Kinds without
// a case of their own share a filled look that ignores hovering.
TButtonColors ButtonColors(TModalButtonKind kind, bool hovered, bool enabled) {
  if (!enabled) return {0xF5F2F0, 0xE8E4E3, 0x999999, 0xF9F8F8};
  constexpr vcl::TColor kGlow = 0xF9F8F8, kHotGlow = 0xFBD3BB;
  switch (kind) {
    case mbkCancel: return hovered ? TButtonColors{0xFFF4EA, 0xF48542, 0xF48542, kHotGlow}
                                   : TButtonColors{0xFFFFFF, 0xF48542, 0xF48542, kGlow};
    case mbkClose: return hovered ? TButtonColors{0xF9F6F4, 0xD8D3D1, 0x333333, kHotGlow}
                                  : TButtonColors{0xFFFFFF, 0xD9D9D9, 0x333333, kGlow};
    case mbkNext: return hovered ? TButtonColors{0xE6F0FF, 0x086BFF, 0x086BFF, kHotGlow}
                                 : TButtonColors{0xFFFFFF, 0x086BFF, 0x086BFF, kGlow};
    default: return {0xDB7435, 0xDB7435, 0xFFFFFF, 0xF48542};
  }
}

TColorPreset ColorPresetOf(TModalColorStyle style) {
  switch (style) {
    case lcsGold: return {0x00C0FF, 0xC0FFFF, 0x40D0FF, 0x0090D0, 0x006090, false, bsNormal};
    case lcsChrome: return {0xC0C0C0, 0xFFFFFF, 0xE0E0E0, 0xA0A0A0, 0x808080, false, bsNormal};
    case lcsBlue: return {0xF48542, 0xFFFFFF, 0xF48542, 0xDB7435, 0xBC8263, false, bsModern};
    case lcsRed: return {0x4040E0, 0xC0C0FF, 0x6060F0, 0x2020B0, 0x101080, false, bsNormal};
    case lcsUltraFlat1: return {0xF0F0F0, 0xFFFFFF, 0xFFE0C0, 0xE0C0A0, 0x808080, true, bsModern};
    case lcsUltraFlat2: return {0xFFFFFF, 0xFFFFFF, 0xF0F0F0, 0xD0D0D0, 0xA0A0A0, true, bsModern};
    case lcsAqua: return {0xE0C080, 0xFFF0E0, 0xF0D090, 0xC0A060, 0x906030, false, bsEncarta};
    // lcsCustom lands here and gets the same values as lcsBlue.
    default: return {0xF48542, 0xFFFFFF, 0xF48542, 0xDB7435, 0xBC8263, false, bsModern};
  }
}

std::string ButtonText(const std::string& caption, bool hasGlyph, TNuvSpeedButtonLayout layout) {
  if (!hasGlyph) return caption;
  std::string text = layout == blGlyphLeft ? " " + caption : caption + " ";
  // An empty caption would leave just the added blank, which is dropped so that the text stays
  // empty.
  return text == " " ? std::string() : text;
}

namespace {

// Glyph beside the text: both vertically centred.
TButtonPlacement PlaceSideBySide(bool glyphLeft, vcl::TAlignment alignment, const TButtonMetrics& m) {
  // The shift goes into every coordinate, so a pressed button moves glyph and text together by one
  // pixel. The examples below use a button 100 wide, text 40, glyph 16 and no shift.
  int s = m.shift, g = s + 4, W = m.button.cx, H = m.button.cy;
  int tw = m.text.cx, gw = m.glyph.cx;
  int glyphTop = s + (H - m.glyph.cy) / 2, textTop = s + (H - m.text.cy) / 2;
  int glyphX = 0, textX = 0;
  if (glyphLeft) {
    if (alignment == vcl::taLeftJustify) {
      glyphX = g, textX = g + gw;
    } else if (alignment == vcl::taRightJustify) {
      // Worked back from the right edge: text at 56, glyph at 40, leaving a margin of 4.
      textX = W - tw - 4 + s, glyphX = textX - gw;
    } else {
      // Both are centred as one block: 44 is left over, so the glyph starts at 22 and the text at
      // 38.
      int i = (W - tw - gw) / 2;
      glyphX = i + s, textX = i + gw + s;
    }
  } else if (alignment == vcl::taLeftJustify) {
    textX = g, glyphX = s + tw + 4;
  } else if (alignment == vcl::taRightJustify) {
    // The glyph now ends the row: it stands at 80 and the text at 40.
    textX = W + s - tw - gw - 4, glyphX = W + s - gw - 4;
  } else {
    int j = (W - tw - gw) / 2;
    textX = j + s, glyphX = j + s + tw;
  }
  return {{glyphX, glyphTop}, {textX, textTop}};
}

// Glyph above or below the text: each placed horizontally on its own.
TButtonPlacement PlaceStacked(bool glyphTop, vcl::TAlignment alignment, const TButtonMetrics& m) {
  int s = m.shift, W = m.button.cx;
  // The pair is centred vertically as one block: in a height of 60, text 16 and glyph 24 leave 10
  // above. With the glyph on top it starts at 10 and the text at 34; otherwise the text is at 10
  // and the glyph at 26.
  int i = (m.button.cy - m.text.cy - m.glyph.cy) / 2;
  int glyphY = glyphTop ? i + s : i + m.text.cy + s;
  int textY = glyphTop ? i + m.glyph.cy + s : i + s;
  // A part 40 wide in a button of 100 goes to 4, 56 or 30 for left, right and centre.
  auto across = [&](int width) {
    if (alignment == vcl::taLeftJustify) return s + 4;
    if (alignment == vcl::taRightJustify) return W + s - width - 4;
    return s + (W - width) / 2;
  };
  return {{across(m.glyph.cx), glyphY}, {across(m.text.cx), textY}};
}

}  // namespace

TButtonPlacement PlaceGlyphAndText(TNuvSpeedButtonLayout layout, vcl::TAlignment alignment, const TButtonMetrics& m) {
  if (layout == blGlyphLeft || layout == blGlyphRight) return PlaceSideBySide(layout == blGlyphLeft, alignment, m);
  return PlaceStacked(layout == blGlyphTop, alignment, m);
}

}  // namespace controls

#pragma once
// The kit's push-button look: the button kinds and their colours, the colour presets of the stored
// ColorStyle property, and where the glyph and the caption go for each layout and alignment.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/controls/alignment.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"
#include "vcl/controls/modal_button_kind.h"

namespace controls {

// The kinds of the Quillon package's modal buttons.
using vcl::TModalButtonKind;
using enum vcl::TModalButtonKind;
using vcl::ModalButtonKindNames;
enum TModalColorStyle : uint8_t {
  lcsCustom, lcsGold, lcsChrome, lcsBlue, lcsRed, lcsUltraFlat1, lcsUltraFlat2, lcsAqua
};
enum TNuvSpeedButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TNuvSpeedButtonStyle : uint8_t { bsNormal, bsEncarta, bsModern };
enum TNuvSpeedButtonSize : uint8_t { bsCustom, bsSmall, bsMedium, bsLarge };

const std::vector<std::string>& ModalColorStyleNames();
const std::vector<std::string>& SpeedButtonLayoutNames();
const std::vector<std::string>& SpeedButtonStyleNames();
const std::vector<std::string>& SpeedButtonSizeNames();

// The width a size stands for; 0 for bsCustom.
int ButtonSizeWidth(TNuvSpeedButtonSize size);

struct TButtonColors {
  vcl::TColor fill, border, text, glow;
  bool operator==(const TButtonColors&) const = default;
};
TButtonColors ButtonColors(TModalButtonKind kind, bool hovered, bool enabled);

// The stored colours a ColorStyle preset loads.
struct TColorPreset {
  vcl::TColor color, light, hotTrack, whenDown, shadow;
  bool flat;
  TNuvSpeedButtonStyle style;
};
TColorPreset ColorPresetOf(TModalColorStyle style);

// The caption as drawn: with a glyph one blank goes before it (left layout) or after it (the others).
std::string ButtonText(const std::string& caption, bool hasGlyph, TNuvSpeedButtonLayout layout);

struct TButtonPlacement {
  vcl::TPoint glyph, text;
  bool operator==(const TButtonPlacement&) const = default;
};
struct TButtonMetrics {
  vcl::TSize button, text, glyph;  // glyph: one cell
  int shift;                       // 1 while pressed
};
TButtonPlacement PlaceGlyphAndText(TNuvSpeedButtonLayout layout, vcl::TAlignment alignment, const TButtonMetrics& m);

}  // namespace controls

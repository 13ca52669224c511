/*
 * Names the stock colours and packs or unpacks their channels. A constant is either a plain
 * colour, a system colour index, or one of the special values clNone and clDefault. ColorToRGB
 * turns all three kinds into a plain colour, and should run before the channels are read.
 */
#pragma once
// Colours are TColor values 0x00BBGGRR. Values with the top byte 0xFF name a system colour by index.

#include <cstdint>

namespace vcl {

using TColor = int32_t;

// Red is in the low byte, the reverse of web notation: clMaroon, 0x000080, is red 128 with no
// green or blue.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
// ColorToRGB must compare these two by value, because their top bytes are not 0xFF; masked like a
// plain colour, clNone would come out white.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours (index in the low byte).
constexpr TColor clScrollBar = static_cast<TColor>(0xFF000000);
// The literal does not fit a signed 32-bit integer, so the cast is needed and the stored value is
// negative.
constexpr TColor clBackground = static_cast<TColor>(0xFF000001);
constexpr TColor clActiveCaption = static_cast<TColor>(0xFF000002);
constexpr TColor clInactiveCaption = static_cast<TColor>(0xFF000003);
constexpr TColor clMenu = static_cast<TColor>(0xFF000004);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowFrame = static_cast<TColor>(0xFF000006);
constexpr TColor clMenuText = static_cast<TColor>(0xFF000007);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clCaptionText = static_cast<TColor>(0xFF000009);
constexpr TColor clActiveBorder = static_cast<TColor>(0xFF00000A);
constexpr TColor clInactiveBorder = static_cast<TColor>(0xFF00000B);
constexpr TColor clAppWorkSpace = static_cast<TColor>(0xFF00000C);
constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);
constexpr TColor clHighlightText = static_cast<TColor>(0xFF00000E);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);
constexpr TColor clGrayText = static_cast<TColor>(0xFF000011);
constexpr TColor clBtnText = static_cast<TColor>(0xFF000012);
constexpr TColor clInactiveCaptionText = static_cast<TColor>(0xFF000013);
constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014);
constexpr TColor cl3DDkShadow = static_cast<TColor>(0xFF000015);
constexpr TColor cl3DLight = static_cast<TColor>(0xFF000016);
constexpr TColor clInfoText = static_cast<TColor>(0xFF000017);
constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);
// Index 0x19 has no constant, so the numbering jumps from 0x18 to 0x1A.
constexpr TColor clHotLight = static_cast<TColor>(0xFF00001A);
constexpr TColor clGradientActiveCaption = static_cast<TColor>(0xFF00001B);
constexpr TColor clGradientInactiveCaption = static_cast<TColor>(0xFF00001C);
constexpr TColor clMenuHighlight = static_cast<TColor>(0xFF00001D);
// 0x1E is 30, the last entry of the 31-colour table in ColorToRGB; higher indexes resolve to
// black.
constexpr TColor clMenuBar = static_cast<TColor>(0xFF00001E);

// The RGB value of a colour: system colours resolve to the classic Windows scheme; clNone and
// clDefault resolve to black.
TColor ColorToRGB(TColor color);

// The colour as an 0xAARRGGBB value with the given opacity (system colours resolved).
uint32_t ColorToArgb(TColor color, uint8_t alpha = 255);

// The three readers do not resolve system colours: given clBtnFace, this one returns its index,
// 15.
constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
// Leaves the top byte zero, so the result is never taken for a system colour. RGB(0x33, 0x99,
// 0xFF) gives 0xFF9933.
constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (b << 16); }

}  // namespace vcl

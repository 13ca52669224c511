/*
 * Gives the cursors 16-bit constants and declares the conversions between them and text. Zero is
 * the default and the other constants are negative. TCursor is a plain integer, not an
 * enumeration, so it can also hold numbers that have no constant here.
 */
#pragma once
// Mouse cursors by the original's numbers, and their text in layout files.

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

using TCursor = int16_t;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
// Shares -22 with crSizeAll, so the two cannot be told apart once stored, nor both be case labels
// of one switch.
constexpr TCursor crSize = -22;

std::string CursorToString(TCursor cursor);
TCursor StringToCursor(std::string_view text);  // rtl::EConvertError for unknown text

}  // namespace vcl

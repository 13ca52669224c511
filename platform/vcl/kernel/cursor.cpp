/*
 * Turns cursor numbers into text and back through one name table, so a name added there serves
 * both directions. The work of matching is left to the shared identifier helpers.
 */
#include "vcl/kernel/cursor.h"

#include "rtl/property_text.h"
#include "vcl/layout/ident_text.h"

namespace vcl {

namespace {

constexpr IdentEntry kCursorNames[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},     {crSize, "crSize"},
};

}  // namespace

std::string CursorToString(TCursor cursor) { return IdentOrIntegerText(cursor, kCursorNames); }

TCursor StringToCursor(std::string_view text) {
  int32_t value = IdentOrIntegerValue(text, kCursorNames);
  // The lookup yields 32 bits but a TCursor holds 16, so the range is checked before the cast:
  // 40000 would otherwise wrap to -25536 and pass for another cursor.
  if (value < INT16_MIN || value > INT16_MAX) rtl::property_text::ThrowOutOfRange(text);
  return static_cast<TCursor>(value);
}

}  // namespace vcl

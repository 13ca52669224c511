/*
 * Lets font settings be read and written by name through one table, which a control's own table
 * refers to for its Font. Charset and Color pass through text conversions so that an identifier
 * can stand for a number; the other properties use typed accessors or the bits of a style set.
 */
#include "vcl/layout/font_properties.h"

#include "vcl/graphics/color_text.h"
#include "vcl/layout/ident_text.h"

namespace vcl {

namespace {

constexpr IdentEntry kCharsetNames[] = {
    {0, "ANSI_CHARSET"},       {1, "DEFAULT_CHARSET"},     {2, "SYMBOL_CHARSET"},   {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},   {130, "JOHAB_CHARSET"},  {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},  {162, "TURKISH_CHARSET"}, {177, "HEBREW_CHARSET"},
    {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},
    {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

}  // namespace

const rtl::PropertyTable<TFont>& FontProperties() {
  static const rtl::PropertyTable<TFont> table = [] {
    rtl::PropertyTable<TFont> t("TFont");
    // A charset of 134 is written as GB2312_CHARSET and read back as 134. A value with no entry,
    // such as 3, is written as plain 3, and reading accepts that too.
    t.AddText(
         "Charset", rtl::PropertyKind::Integer,
         [](const TFont& f) { return IdentOrIntegerText(f.Charset(), kCharsetNames); },
         [](TFont& f, std::string_view text) { f.SetCharset(IdentOrIntegerValue(text, kCharsetNames)); })
        .AddText(
            "Color", rtl::PropertyKind::Integer, [](const TFont& f) { return ColorToString(f.Color()); },
            [](TFont& f, std::string_view text) { f.SetColor(StringToColor(text)); })
        .AddInteger("Height", &TFont::Height, &TFont::SetHeight)
        .AddString("Name", &TFont::Name, &TFont::SetName)
        .AddInteger("Size", &TFont::Size, &TFont::SetSize)
        .AddSet(
            "Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
            [](const TFont& f) { return f.Style().Bits(); },
            [](TFont& f, uint8_t bits) { f.SetStyle(TFontStyles::FromBits(bits)); });
    return t;
  }();
  return table;
}

}  // namespace vcl

#pragma once
// A font description as the forms set it: name, size in points (or height in pixels, negative for the
// character height), colour, style and character set. Screens are 96 pixels per inch.

#include <cstdint>
#include <functional>
#include <string>

#include "vcl/graphics/color.h"

namespace vcl {

enum class TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A set of TFontStyle values.
class TFontStyles {
public:
  TFontStyles() = default;
  TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) Include(s);
  }
  bool Contains(TFontStyle s) const { return (bits_ & static_cast<uint8_t>(s)) != 0; }
  void Include(TFontStyle s) { bits_ |= static_cast<uint8_t>(s); }
  void Exclude(TFontStyle s) { bits_ &= static_cast<uint8_t>(~static_cast<uint8_t>(s)); }
  uint8_t Bits() const { return bits_; }
  static TFontStyles FromBits(uint8_t bits) {
    TFontStyles styles;
    styles.bits_ = bits & 0x0F;
    return styles;
  }
  bool operator==(const TFontStyles&) const = default;

private:
  uint8_t bits_ = 0;
};

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;
constexpr int kScreenPixelsPerInch = 96;

class TFont {
public:
  TFont() = default;
  TFont(const TFont& other) { Assign(other); }
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Size() const;  // points
  void SetSize(int points);
  int Height() const { return height_; }  // pixels; negative: character height without leading
  void SetHeight(int pixels);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  int Charset() const { return charset_; }
  void SetCharset(int charset);

  // Copies every attribute and fires OnChange once.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  // Called after any attribute changed (the owning control repaints or stops using its parent's font).
  std::function<void()> OnChange;

private:
  void Changed();

  std::string name_ = "宋体";
  int height_ = -12;
  TColor color_ = clWindowText;
  TFontStyles style_;
  int charset_ = DEFAULT_CHARSET;
};

}  // namespace vcl

/*
 * Formatting is not stored here: getters call read_, and setters pass write_ a function that edits
 * a TCharFormat. A single-property setter touches one field, so the others keep whatever value the
 * writer supplied. Sizes in points go through pixel heights, and whole-format assignment replaces
 * all the fields in one write.
 */
#include "vcl/graphics/text_attributes.h"

namespace vcl {

TCharFormat TCharFormat::FromFont(const TFont& font) {
  return {font.Name(), font.Height(), font.Color(), font.Style()};
}

void TCharFormat::ApplyTo(TFont& font) const {
  font.SetName(Name);
  font.SetHeight(Height);
  font.SetColor(Color);
  font.SetStyle(Style);
}

void TTextAttributes::SetColor(TColor color) {
  write_([color](TCharFormat& f) { f.Color = color; });
}

void TTextAttributes::SetName(const std::string& name) {
  write_([&name](TCharFormat& f) { f.Name = name; });
}

void TTextAttributes::SetHeight(int pixels) {
  write_([pixels](TCharFormat& f) { f.Height = pixels; });
}

int TTextAttributes::Size() const {
  TFont font;
  font.SetHeight(Height());
  return font.Size();
}

// A scratch TFont converts points to pixels, the reverse of Size(), so both directions follow
// TFont's own rule.
void TTextAttributes::SetSize(int points) {
  TFont font;
  font.SetSize(points);
  SetHeight(font.Height());
}

void TTextAttributes::SetStyle(TFontStyles style) {
  write_([style](TCharFormat& f) { f.Style = style; });
}

void TTextAttributes::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TTextAttributes*>(&source)) {
    // The source is read in full before the write starts, so assigning an object to itself never
    // reads halfway through a change.
    TCharFormat format = other->read_();
    write_([&format](TCharFormat& f) { f = format; });
    return;
  }
  TPersistent::Assign(source);
}

void TTextAttributes::AssignFont(const TFont& font) {
  TCharFormat format = TCharFormat::FromFont(font);
  write_([&format](TCharFormat& f) { f = format; });
}

}  // namespace vcl

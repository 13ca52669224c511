/*
 * Lets a control's property table take on the settings common to both marks, so that each class
 * needs one call instead of its own list. AddMarkProperties fills the caller's table in two steps,
 * first pictures, sizes, switches and the tag, then the colours from a local list. Values pass
 * through the control's accessors, so a change made by a layout repaints just as one made in code
 * does.
 */
#pragma once
// The published properties the kit's check box and radio button share, as layout files set them.

#include "controls/nuv_mark_control.h"
#include "vcl/layout/color_property.h"
#include "vcl/graphics/picture.h"

namespace controls {

// A strip picture as layouts give it; data that does not decode leaves the picture empty, so that the
// control draws its own mark.
const rtl::PropertyTable<vcl::TPicture>& GlyphStripProperties();

// E must offer all the accessors named here. The pictures have no setter: the table works on the
// control's own objects, whose OnChange asks for the repaint.
template <class E>
void AddMarkProperties(rtl::PropertyTable<E>& t) {
  t.AddObject("Glyph", GlyphStripProperties(), [](E& e) -> vcl::TPicture& { return e.Glyph(); })
      .AddObject("CheckedGlyph", GlyphStripProperties(),
                 [](E& e) -> vcl::TPicture& { return e.CheckedGlyph(); })
      .AddInteger("ThumbWidth", [](const E& e) { return e.ThumbWidth(); }, [](E& e, int v) { e.SetThumbWidth(v); })
      .AddInteger("IconSpace", [](const E& e) { return e.IconSpace(); }, [](E& e, int v) { e.SetIconSpace(v); })
      .AddBoolean("DrawFocusRect", [](const E& e) { return e.DrawFocusRect(); },
                  [](E& e, bool v) { e.SetDrawFocusRect(v); })
      .AddBoolean("Transparent", [](const E& e) { return e.Transparent(); }, [](E& e, bool v) { e.SetTransparent(v); })
      .AddString("ExtraTag", [](const E& e) { return e.ExtraTag(); },
                 [](E& e, const std::string& v) { e.SetExtraTag(v); });
  // Accessors that E inherits have the base class's member-pointer type; storing them in these
  // fields converts them to pointers to members of E.
  struct Colour {
    const char* name;
    vcl::TColor (E::*get)() const;
    void (E::*set)(vcl::TColor);
  };
  // The two CheckedAreaSelect colours are the fill and outline of the held state. The last four
  // entries are only stored and cause no repaint.
  const Colour colours[] = {
      {"DisabledColor", &E::DisabledColor, &E::SetDisabledColor},
      {"MouseInBorderColor", &E::MouseInBorderColor, &E::SetMouseInBorderColor},
      {"MouseInInnerColor", &E::MouseInInnerColor, &E::SetMouseInInnerColor},
      {"MouseOutBorderColor", &E::MouseOutBorderColor, &E::SetMouseOutBorderColor},
      {"MouseOutInnerColor", &E::MouseOutInnerColor, &E::SetMouseOutInnerColor},
      {"CheckedAreaSelectColor", &E::CheckedAreaSelectColor, &E::SetCheckedAreaSelectColor},
      {"CheckedAreaSelectBorderColor", &E::CheckedAreaSelectBorderColor, &E::SetCheckedAreaSelectBorderColor},
      {"FocusBorderColor", &E::FocusBorderColor, &E::SetFocusBorderColor},
      {"FocusInnerColor", &E::FocusInnerColor, &E::SetFocusInnerColor},
      {"UnFocusBorderColor", &E::UnFocusBorderColor, &E::SetUnFocusBorderColor},
      {"UnFocusInnerColor", &E::UnFocusInnerColor, &E::SetUnFocusInnerColor},
  };
  for (const Colour& c : colours) vcl::AddColorProperty(t, c.name, c.get, c.set);
}

}  // namespace controls

// The published properties of the picture buttons and the state picture, as layout files set them.
#include "controls/png_image_button.h"
#include "controls/png_image_state.h"
#include "rtl/hex.h"
#include "vcl/graphics/graphic.h"

namespace controls {

namespace {

// A picture of a layout that does not decode leaves the control's picture empty, so the form still loads
// and the control shows its dashed outline.
const rtl::PropertyTable<vcl::TPngImage>& PngDataProperties() {
  // Built on the first call and shared by all the PNG properties below, whichever control they
  // belong to.
  static const rtl::PropertyTable<vcl::TPngImage> table = [] {
    rtl::PropertyTable<vcl::TPngImage> t("TPngImage", vcl::TPersistent::StaticProperties());
    // The picture travels as hexadecimal text, two digits per byte, so a byte of value 175 is
    // written as AF. An empty picture is written as empty text.
    t.AddText(
        "Data", rtl::PropertyKind::String,
        [](const vcl::TPngImage& png) { return png.Empty() ? std::string() : rtl::HexUpper(png.WriteData()); },
        [](vcl::TPngImage& png, std::string_view text) {
          // Only EInvalidGraphic is absorbed; an exception of another type still reaches the
          // caller.
          try {
            png.ReadData(rtl::HexDecode(text));
          } catch (const vcl::EInvalidGraphic&) {
            png.Clear();
          }
        });
    return t;
  }();
  return table;
}

// A PNG property: the layout's "Data" goes into the control's own picture.
template <class C>
void AddPng(rtl::PropertyTable<C>& table, std::string name, vcl::TPngImage& (C::*get)()) {
  // The getter is captured by value because the table outlives this call. It is applied to
  // whichever control is passed in, so one table serves all instances of the class.
  table.AddObject(std::move(name), PngDataProperties(), [get](C& c) -> vcl::TPngImage& { return (c.*get)(); });
}

}  // namespace

const rtl::PropertyTable<TPNGImageButton>& TPNGImageButton::StaticProperties() {
  static const rtl::PropertyTable<TPNGImageButton> table = [] {
    using C = TPNGImageButton;
    // Starts from the shared control's table, so Icon, Stretch, AutoSize and the rest stay
    // available under the button.
    rtl::PropertyTable<C> t("TPNGImageButton", TPngPictureControl::StaticProperties());
    AddPng(t, "PngImg", &C::PngImg);
    AddPng(t, "PngOver", &C::PngOver);
    AddPng(t, "PngDown", &C::PngDown);
    AddPng(t, "PngUp", &C::PngUp);
    AddPng(t, "PngDisabled", &C::PngDisabled);
    // The arrow is a TPicture, not a TPngImage, so it uses that class's own property table instead
    // of the "Data" one above.
    t.AddObject("PopupArrow", vcl::TPicture::StaticProperties(), [](C& c) -> vcl::TPicture& { return c.PopupArrow(); })
        .AddInteger("PopupArrowOffsetX", &C::PopupArrowOffsetX, &C::SetPopupArrowOffsetX)
        .AddInteger("PopupArrowOffsetY", &C::PopupArrowOffsetY, &C::SetPopupArrowOffsetY);
    return t;
  }();
  return table;
}

const rtl::PropertyTable<TPNGImageButtonEx>& TPNGImageButtonEx::StaticProperties() {
  static const rtl::PropertyTable<TPNGImageButtonEx> table = [] {
    using C = TPNGImageButtonEx;
    rtl::PropertyTable<C> t("TPNGImageButtonEx", TPNGImageButton::StaticProperties());
    // Down goes through SetDown, which releases the others only if GroupIndex is already nonzero
    // and the button has a parent. Setting Down before GroupIndex therefore leaves the rest of the
    // group as it was. It also selects no picture; PngDown appears on a mouse press.
    t.AddEnum("Alignment", vcl::AlignmentNames(), &C::Alignment, &C::SetAlignment)
        .AddInteger("CaptionOffsetX", &C::CaptionOffsetX, &C::SetCaptionOffsetX)
        .AddInteger("CaptionOffsetY", &C::CaptionOffsetY, &C::SetCaptionOffsetY)
        .AddInteger("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
        .AddBoolean("Down", &C::Down, &C::SetDown)
        .AddInteger("FontSpace", &C::FontSpace, &C::SetFontSpace);
    return t;
  }();
  return table;
}

const rtl::PropertyTable<TPNGImageState>& TPNGImageState::StaticProperties() {
  static const rtl::PropertyTable<TPNGImageState> table = [] {
    using C = TPNGImageState;
    rtl::PropertyTable<C> t("TPNGImageState", TPngPictureControl::StaticProperties());
    AddPng(t, "PngState1", &C::PngState1);
    AddPng(t, "PngState2", &C::PngState2);
    AddPng(t, "PngState3", &C::PngState3);
    AddPng(t, "StateDisabled", &C::StateDisabled);
    // Depends on the pictures above: SetStateIndex ignores a state whose picture is still empty,
    // so a StateIndex of 2 applied before PngState2 has no effect and the index stays at 1 on a
    // new control.
    t.AddInteger("StateIndex", &C::StateIndex, &C::SetStateIndex);
    return t;
  }();
  return table;
}

}  // namespace controls

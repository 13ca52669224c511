#pragma once
// The rounded outline the identity pages paint just outside a password edit: blue while it has the
// focus, light grey otherwise.

namespace vcl {
class TCanvas;
class TControl;
}  // namespace vcl

namespace controls {

void PaintEditFrame(vcl::TCanvas& canvas, const vcl::TControl& edit, bool focused, int radius);

}  // namespace controls

// The published properties of forms, as layout files set them.
#include "vcl/controls/form.h"

namespace vcl {

namespace {

// Gives an empty name when no control is active, the same text that SetActiveControlByName takes
// to clear it.
std::string ActiveControlName(const TCustomForm& form) {
  return form.ActiveControl() ? form.ActiveControl()->Name() : std::string();
}

void SetActiveControlByName(TCustomForm& form, std::string_view name) {
  if (name.empty()) {
    form.SetActiveControl(nullptr);
    return;
  }
  // The search starts at the form itself, whereas a label asks its owner. It runs at once, so the
  // control must already exist when the name is set. An unknown name and a component that is not a
  // TWinControl both end as null and raise the same error, which leaves the active control
  // unchanged.
  auto* control = dynamic_cast<TWinControl*>(form.FindComponent(name));
  if (!control) throw rtl::EPropertyError("No windowed control named " + std::string(name));
  form.SetActiveControl(control);
}

}  // namespace

const rtl::PropertyTable<TCustomForm>& TCustomForm::StaticProperties() {
  static const rtl::PropertyTable<TCustomForm> table = [] {
    using F = TCustomForm;
    rtl::PropertyTable<F> t("TCustomForm", TWinControl::StaticProperties());
    // Scaled, PixelsPerInch, TextHeight and OldCreateOrder are plain data members, so their
    // lambdas read and assign them directly and no setter runs on a change. The other properties
    // go through accessors: BorderIcons as the bits of a set, and ActiveControl by name through
    // the two functions above.
    t.AddEnum("BorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
              &F::BorderStyle, &F::SetBorderStyle)
        .AddSet(
            "BorderIcons", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
            [](const F& f) { return f.BorderIcons().Bits(); },
            [](F& f, uint32_t bits) { f.SetBorderIcons(TBorderIcons::FromBits(bits)); })
        .AddEnum("FormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}, &F::FormStyle,
                 &F::SetFormStyle)
        .AddEnum("Position",
                 {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                  "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                 &F::Position, &F::SetPosition)
        .AddEnum("WindowState", {"wsNormal", "wsMinimized", "wsMaximized"}, &F::WindowState, &F::SetWindowState)
        .AddBoolean("KeyPreview", &F::KeyPreview, &F::SetKeyPreview)
        .AddInteger("ModalResult", &F::ModalResult, &F::SetModalResult)
        .AddBoolean("AlphaBlend", &F::AlphaBlend, &F::SetAlphaBlend)
        .AddInteger("AlphaBlendValue", &F::AlphaBlendValue, &F::SetAlphaBlendValue)
        .AddText("ActiveControl", rtl::PropertyKind::Object, &ActiveControlName, &SetActiveControlByName)
        .AddBoolean(
            "Scaled", [](const F& f) { return f.Scaled; }, [](F& f, bool v) { f.Scaled = v; })
        .AddInteger(
            "PixelsPerInch", [](const F& f) { return f.PixelsPerInch; }, [](F& f, int v) { f.PixelsPerInch = v; })
        .AddInteger(
            "TextHeight", [](const F& f) { return f.TextHeight; }, [](F& f, int v) { f.TextHeight = v; })
        .AddBoolean(
            "OldCreateOrder", [](const F& f) { return f.OldCreateOrder; },
            [](F& f, bool v) { f.OldCreateOrder = v; });
    return t;
  }();
  return table;
}

}  // namespace vcl

/*
 * Provides controls that a test registers under their class names so that a layout can create
 * them, and records the order in which they finish loading. A template slipped between each
 * control and its library base does the recording, so the controls only add their own painting,
 * typing or property reading. Each control's class description is built on first use and returned
 * by ClassType, which ties an instance to its registered class. RegisterTestClasses has to run on
 * a registry before these names can be found there.
 */
#pragma once
// Test helper: small controls that layouts of the tests create by class name, as a plug-in's controls
// would be: a panel and a button that paint a black frame and their caption, an edit that takes typed
// characters, and a list that reads its items and columns from the layout. Each notes when it is loaded.

#include <deque>
#include <string>
#include <vector>

#include "rtl/class_registry.h"
#include "rtl/utf8.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/custom_control.h"
#include "vcl/layout/layout_property.h"
#include "vcl/layout/layout_value.h"
#include "vcl/layout/standard_classes.h"

namespace vcl::testing {

// Names of the components loaded, in the order Loaded ran.
inline std::vector<std::string>& LoadLog() {
  // One log serves the whole program, since an inline function's static is shared by all the
  // sources that include it. Nothing here empties it, so names from an earlier load stay until a
  // test clears them.
  static std::vector<std::string> log;
  return log;
}

// Sits between a control and its base and inherits the base's constructors. It has no class
// description of its own, which is why the controls below name the library base as their parent
// class.
template <class Base>
class TLoadLogged : public Base {
public:
  using Base::Base;
  void Loaded() override {
    // The name goes in before the base runs, so whatever the base's Loaded sets off is logged
    // after it.
    LoadLog().push_back(this->Name());
    Base::Loaded();
  }
};

class TTestPanel : public TLoadLogged<TCustomControl> {
public:
  using TLoadLogged::TLoadLogged;
  static const TComponentClass& StaticClass() {
    // Built at the first call, which avoids any dependence on the order in which statics of
    // different sources are set up. Asking for the parent's description here makes sure that it
    // exists first.
    static const TComponentClass cls = MakeComponentClass<TTestPanel>("TTestPanel", &TCustomControl::StaticClass());
    return cls;
  }
  // Without this override an instance would report the class of its base.
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  static constexpr int kCaptionIndent = 4;

protected:
  // The frame is drawn with the brush, so the colour is set first. The brush is then cleared so
  // that the caption does not fill the background behind its letters.
  void Paint() override {
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(ClientRect());
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.TextOut(kCaptionIndent, kCaptionIndent, Caption());
  }
};

class TTestButton : public TTestPanel {
public:
  explicit TTestButton(TComponent* owner) : TTestPanel(owner) { SetTabStop(true); }
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TTestButton>("TTestButton", &TTestPanel::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

class TTestEdit : public TLoadLogged<TWinControl> {
public:
  explicit TTestEdit(TComponent* owner) : TLoadLogged(owner) { SetTabStop(true); }
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TTestEdit>("TTestEdit", &TWinControl::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  // The base runs first and gets the key by reference, so the test below sees any change it made.
  // Codes under 0x20, such as Enter (13) and Backspace (8), add nothing. Other characters go at
  // the end of the text as UTF-8, so one key may add several bytes.
  void KeyPress(char32_t& key) override {
    TLoadLogged::KeyPress(key);
    if (key >= 0x20) {
      std::string text = Text();
      rtl::AppendUtf8(text, key);
      SetText(text);
    }
  }
};

// A collection item rather than a component: it is filled through its property table and has no
// class description.
class TTestColumn : public TPersistent {
public:
  std::string caption;
  int width = 0;
  static const rtl::PropertyTable<TTestColumn>& StaticProperties() {
    // One table serves all columns, because the accessors receive the object as an argument and
    // capture nothing. It starts from the parent's table, so inherited properties are found as
    // well.
    static const rtl::PropertyTable<TTestColumn> table = [] {
      rtl::PropertyTable<TTestColumn> t("TTestColumn", TPersistent::StaticProperties());
      t.AddString(
           "Caption", [](const TTestColumn& c) { return c.caption; },
           [](TTestColumn& c, const std::string& v) { c.caption = v; })
          .AddInteger(
              "Width", [](const TTestColumn& c) { return c.width; }, [](TTestColumn& c, int v) { c.width = v; });
      return t;
    }();
    return table;
  }
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
};

class TTestList : public TLoadLogged<TWinControl> {
public:
  using TLoadLogged::TLoadLogged;
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TTestList>("TTestList", &TWinControl::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Takes two paths itself and returns true for them; for other paths the result is false and
  // nothing changes.
  bool ReadLayoutProperty(std::string_view path, const LayoutValue& value) override {
    if (path == "Items.Strings") {
      // Keeps the loading state as it was at this moment, so a test can check later that the items
      // arrived while the list was still being loaded.
      itemsReadWhileLoading = ComponentState().Contains(csLoading);
      items = value.AsStrings();
      return true;
    }
    if (path == "Columns") {
      // Reading the property again replaces the columns instead of adding to them.
      columns.clear();
      for (const LayoutCollectionItem& item : value.AsCollection()) {
        // The column is created in place first and then filled, so its properties are written
        // straight into the stored object.
        columns.emplace_back();
        ReadLayoutItem(columns.back(), item);
      }
      return true;
    }
    return false;
  }

  std::vector<std::string> items;
  // A deque does not move its elements when one is added at the end, so a reference to an earlier
  // column stays valid while more are read.
  std::deque<TTestColumn> columns;
  bool itemsReadWhileLoading = false;
};

// The library's classes and the test controls.
inline void RegisterTestClasses(rtl::ClassRegistry& registry) {
  RegisterStandardClasses(registry);
  // The descriptions are function statics and last until the program ends, so they outlive a
  // registry made inside a test.
  const TComponentClass* classes[] = {&TTestPanel::StaticClass(), &TTestButton::StaticClass(),
                                      &TTestEdit::StaticClass(), &TTestList::StaticClass()};
  for (const TComponentClass* cls : classes) registry.Register(*cls);
}

}  // namespace vcl::testing

/*
 * Checks how a frame controller hands its settings to the controls attached to it, how those
 * settings survive assignment and layout loading, and how an ini location reopens its file. Three
 * kinds of receiver are used: a real panel, a probe that records property writes as text, and a
 * control that frames itself and is merely notified. Probe tests attach the probe, drain its log
 * with Take, change the controller and compare what arrived since, so a missing Take lets earlier
 * writes leak into the next expectation. Each form owns the components created on it, which is why
 * the tests hold those as raw pointers.
 */
#include "controls/tests/kit_layout.h"
#include "controls/frame_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/brel_reg_ini_file.h"
#include "controls/custom_framing.h"
#include "controls/register_control_kit_classes.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/standard_classes.h"

namespace controls {
namespace {

class FrameControllerFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    controller = vcl::Create<TBrelFrameController>(form.get());
    panel = vcl::Create<TBrelPanel>(form.get());
    panel->SetParent(form.get());
  }
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TBrelFrameController* controller = nullptr;
  TBrelPanel* panel = nullptr;
};

// Style, sides and visibility are set before attaching, so the attach itself has every chance to
// deliver them; only the colour arrives, and ParentColor goes off with it. The later SetColor
// shows that an attached panel follows changes without being attached again.
TEST_F(FrameControllerFixture, PanelTakesOnlyTheColourSettings) {
  controller->SetFrameStyle(fsFlatBold);
  controller->SetFrameSides(sdTop);
  controller->SetFrameVisible(true);
  panel->SetFrameController(controller);
  EXPECT_EQ(panel->Color(), vcl::clWindow);  // the controller's default colour
  EXPECT_FALSE(panel->ParentColor());
  EXPECT_EQ(panel->BorderOuter(), fsNone);  // the panel publishes no FrameStyle/FrameSides
  EXPECT_EQ(panel->BorderSides(), AllSides);
  controller->SetColor(vcl::clRed);
  EXPECT_EQ(panel->Color(), vcl::clRed);
}

// While locked, the controller already holds yellow but the panel keeps clWindow. The unlock
// delivers the held change, with no further setter call needed.
TEST_F(FrameControllerFixture, LockedUpdatesArriveOnUnlock) {
  panel->SetFrameController(controller);
  controller->LockUpdates();
  controller->SetColor(vcl::clYellow);
  EXPECT_EQ(panel->Color(), vcl::clWindow);
  controller->UnlockUpdates();
  EXPECT_EQ(panel->Color(), vcl::clYellow);
}

// ApplyFrameController fetches the style and sides that ordinary pushes do not bring to a panel,
// and derives the highlight and shadow colours from the controller's colour.
TEST_F(FrameControllerFixture, ApplyingTakesTheFraming) {
  panel->SetFrameController(controller);
  controller->SetFrameStyle(fsFlatBold);
  controller->SetFrameSides(sdTop | sdBottom);
  controller->SetColor(vcl::clWhite);
  controller->SetFrameVisible(true);
  panel->ApplyFrameController();
  EXPECT_EQ(panel->BorderOuter(), fsFlatBold);
  EXPECT_EQ(panel->BorderSides(), sdTop | sdBottom);
  EXPECT_EQ(panel->FlatColorAdjustment(), 0);
  EXPECT_EQ(panel->BorderHighlight(), vcl::clWhite);  // white lightened stays white
  // White darkened by 50: L 240 -> 190, grey 190/240*255 = 201.875 -> 202.
  EXPECT_EQ(panel->BorderShadow(), 202 | 202 << 8 | 202 << 16);
}

// The controller goes before the form here, so the panel must drop its pointer at that moment or
// it would be left dangling.
TEST_F(FrameControllerFixture, FreeingTheControllerClearsThePanelsReference) {
  panel->SetFrameController(controller);
  controller->Free();
  EXPECT_EQ(panel->FrameController(), nullptr);
}

// A control that publishes every setting of the controller and records what is written to it.
class FramedProbe : public vcl::TCustomControl {
public:
  using vcl::TCustomControl::TCustomControl;
  // The table is static: it is built on the first call and shared by all probes, and Bind ties it
  // to this instance. The setters therefore take the probe as a parameter instead of capturing it.
  rtl::PropertyTarget Properties() override {
    static const rtl::PropertyTable<FramedProbe> table = [] {
      rtl::PropertyTable<FramedProbe> t("FramedProbe");
      for (const char* name : {"ParentColor", "Color", "DisabledColor", "FocusColor", "FlatButtonColor",
                               "FlatButtons", "FrameColor", "FrameHotColor", "FrameHotTrack", "FrameHotStyle",
                               "FrameSides", "FrameStyle", "FrameVisible", "FramingPreference"}) {
        std::string key = name;
        // Writes are logged as "Name=text", for example "Color=clRed". The key is captured by
        // value because the setter outlives the loop pass that made it. Reading yields an empty
        // string, so the probe tells nothing about its current state.
        t.AddText(
            key, rtl::PropertyKind::String, [](const FramedProbe&) { return std::string(); },
            [key](FramedProbe& p, std::string_view text) { p.writes.push_back(key + "=" + std::string(text)); });
      }
      return t;
    }();
    return table.Bind(*this);
  }
  // Returns the log and leaves it empty in one step, so each call covers just the writes since the
  // previous one.
  std::vector<std::string> Take() { return std::exchange(writes, {}); }
  std::vector<std::string> writes;
};

using Writes = std::vector<std::string>;

// The probe is parented but not attached: every test calls AddControl itself and so decides which
// settings the first push carries.
class ControllerCodesFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    controller = vcl::Create<TBrelFrameController>(form.get());
    probe = new FramedProbe(form.get());
    probe->SetParent(form.get());
  }
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TBrelFrameController* controller = nullptr;
  FramedProbe* probe = nullptr;
};

// The full push of an untouched controller, in the order it is sent. The order matters twice:
// whole lists are compared, and the Assign test picks entries by position, such as 10 for
// FrameSides and 12 for FrameVisible.
const Writes kAllDefaults{"ParentColor=False",      "Color=clWindow",       "DisabledColor=clBtnFace",
                          "FocusColor=clWindow",    "FlatButtonColor=clBtnFace", "FlatButtons=True",
                          "FrameColor=clBtnShadow", "FrameHotColor=clBtnShadow", "FrameHotTrack=False",
                          "FrameHotStyle=fsFlatBold", "FrameSides=[sdLeft,sdTop,sdRight,sdBottom]",
                          "FrameStyle=fsFlat",      "FrameVisible=False",   "FramingPreference=fpXPThemes"};

TEST_F(ControllerCodesFixture, AttachingPushesEverySettingInOrder) {
  controller->AddControl(probe);
  EXPECT_EQ(probe->Take(), kAllDefaults);
  controller->AddControl(probe);  // once only
  EXPECT_TRUE(probe->Take().empty());
  controller->SetParentColor(true);
  probe->Take();
  // An argument of 0 pushes the full set rather than a single setting.
  controller->UpdateControls(0);  // a parent colour leaves Color out
  Writes expected = kAllDefaults;
  // Takes out ParentColor=False and Color, then puts ParentColor=True in front: 14 entries become
  // 12, then 13.
  expected.erase(expected.begin(), expected.begin() + 2);
  expected.insert(expected.begin(), "ParentColor=True");
  EXPECT_EQ(probe->Take(), expected);
}

TEST_F(ControllerCodesFixture, EachSettingPushesOnlyItselfAndOnlyWhenItChanges) {
  controller->AddControl(probe);
  probe->Take();
  struct Case {
    std::function<void()> set;
    Writes pushed;
  };
  // The cases run in order on one controller, so each starts from the state the previous one left.
  // FocusColor follows Color to yellow because both were clWindow; once it is set to aqua the two
  // differ, and lime moves Color alone. Switching the parent colour off sends Color again, since
  // the control needs its own colour back.
  const Case cases[] = {
      {[&] { controller->SetFlatButtonColor(vcl::clRed); }, {"FlatButtonColor=clRed"}},
      {[&] { controller->SetFlatButtons(false); }, {"FlatButtons=False"}},
      {[&] { controller->SetDisabledColor(vcl::clGray); }, {"DisabledColor=clGray"}},
      {[&] { controller->SetFrameHotColor(vcl::clBlue); }, {"FrameHotColor=clBlue"}},
      {[&] { controller->SetFrameHotStyle(fsRaised); }, {"FrameHotStyle=fsRaised"}},
      {[&] { controller->SetFramingPreference(fpCustomFraming); }, {"FramingPreference=fpCustomFraming"}},
      {[&] { controller->SetFramingPreference(fpCustomFraming); }, {}},
      // FocusColor equals Color, so it moves along.
      {[&] { controller->SetColor(vcl::clYellow); }, {"Color=clYellow", "FocusColor=clYellow"}},
      {[&] { controller->SetFocusColor(vcl::clAqua); }, {"FocusColor=clAqua"}},
      {[&] { controller->SetColor(vcl::clLime); }, {"Color=clLime"}},
      {[&] { controller->SetParentColor(true); }, {"ParentColor=True"}},
      {[&] { controller->SetParentColor(false); }, {"ParentColor=False", "Color=clLime"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].set();
    EXPECT_EQ(probe->Take(), cases[i].pushed) << "case " << i;
  }
  EXPECT_EQ(controller->FocusColor(), vcl::clAqua);
  controller->SetParentColor(true);
  // Choosing a colour explicitly ends the use of the parent's colour.
  controller->SetColor(vcl::clWhite);
  EXPECT_FALSE(controller->ParentColor());
}

TEST_F(ControllerCodesFixture, HotTrackingShowsTheFrameOnAllSidesExceptWhileLoading) {
  controller->SetFrameSides(sdTop);
  controller->AddControl(probe);
  probe->Take();
  controller->SetFrameHotTrack(true);
  EXPECT_EQ(probe->Take(), (Writes{"FrameHotTrack=True", "FrameVisible=True",
                                   "FrameSides=[sdLeft,sdTop,sdRight,sdBottom]"}));
  controller->SetFrameHotTrack(false);
  // Hot tracking widened the sides to all four above, so they are narrowed again before the
  // loading case.
  controller->SetFrameSides(sdTop);
  controller->BeginLoading();
  controller->SetFrameHotTrack(true);
  EXPECT_EQ(controller->FrameSides(), sdTop);
  EXPECT_TRUE(controller->FrameVisible());
}

TEST_F(ControllerCodesFixture, AssignCopiesEverySettingAndPushesOnceAtTheEnd) {
  auto* source = vcl::Create<TBrelFrameController>(form.get());
  auto* location = vcl::Create<TBrelRegIniFile>(form.get());
  source->SetColor(vcl::clRed);
  source->SetFocusColor(vcl::clBlue);
  source->SetFlatButtons(false);
  source->SetFrameHotTrack(true);
  // Must come after SetFrameHotTrack(true), which would otherwise widen the sides to all four
  // again. FrameVisible is never set directly; the True expected below comes from hot tracking.
  source->SetFrameSides(sdLeft);
  source->SetFrameStyle(fsGroove);
  source->SetFramingPreference(fpCustomFraming);
  source->SetRegIniFile(location);
  controller->AddControl(probe);
  probe->Take();
  controller->Assign(*source);
  Writes pushed = probe->Take();
  // Exactly one full set of 14: a push for each copied setting would make the list longer.
  ASSERT_EQ(pushed.size(), kAllDefaults.size());
  EXPECT_EQ(pushed[1], "Color=clRed");
  EXPECT_EQ(pushed[3], "FocusColor=clBlue");
  EXPECT_EQ(pushed[5], "FlatButtons=False");
  EXPECT_EQ(pushed[8], "FrameHotTrack=True");
  EXPECT_EQ(pushed[10], "FrameSides=[sdLeft]");
  EXPECT_EQ(pushed[11], "FrameStyle=fsGroove");
  EXPECT_EQ(pushed[12], "FrameVisible=True");
  EXPECT_EQ(pushed[13], "FramingPreference=fpCustomFraming");
  EXPECT_EQ(controller->RegIniFile(), location);
  EXPECT_THROW(controller->Assign(*vcl::Create<TBrelPanel>(form.get())), rtl::EConvertError);
}

// Nothing changes between BeginLoading and Loaded, yet the full set is still pushed.
TEST_F(ControllerCodesFixture, LoadedPushesEverySetting) {
  controller->AddControl(probe);
  probe->Take();
  controller->BeginLoading();
  controller->Loaded();
  EXPECT_EQ(probe->Take(), kAllDefaults);
}

// Implements ICustomFraming and counts the notifications instead of taking any setting.
class SelfFramed : public vcl::TCustomControl, public ICustomFraming {
public:
  using vcl::TCustomControl::TCustomControl;
  void FrameControllerChanged() override { ++told; }
  int told = 0;
};

TEST_F(ControllerCodesFixture, AControlThatFramesItselfIsOnlyTold) {
  auto* framed = new SelfFramed(form.get());
  framed->SetParent(form.get());
  controller->AddControl(framed);
  controller->SetColor(vcl::clRed);
  EXPECT_EQ(framed->told, 3);  // attached, Color, and FocusColor moving along
  EXPECT_NE(framed->Color(), vcl::clRed);
}

// The file object is created on request and reused while the location stays the same. A new
// registry key marks it for reopening even though the path type is still an ini file, and a
// registry path type yields no ini file at all.
TEST(RegIniFileTest, LocationChangesReopenTheIniFileAndFreeingClearsTheReference) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  auto* location = vcl::Create<TBrelRegIniFile>(form.get());
  EXPECT_EQ(location->PathType(), ptIniFile);
  EXPECT_EQ(location->RegKey(), hkeyCurrentUser);
  EXPECT_EQ(location->GetPropText("RegAccess"), "[keyAllAccess]");
  EXPECT_EQ(location->IniFile(), nullptr);  // no path yet
  location->SetPath("/tmp/a.ini");
  rtl::IniFile* first = location->IniFile();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FileName(), "/tmp/a.ini");
  EXPECT_FALSE(location->ReopenNeeded());
  EXPECT_EQ(location->IniFile(), first);
  location->SetRegKey(hkeyLocalMachine);
  EXPECT_TRUE(location->ReopenNeeded());
  location->SetPath("/tmp/b.ini");
  EXPECT_EQ(location->IniFile()->FileName(), "/tmp/b.ini");
  location->SetPathType(ptRegistry);
  EXPECT_EQ(location->IniFile(), nullptr);

  auto* controller = vcl::Create<TBrelFrameController>(form.get());
  controller->SetRegIniFile(location);
  location->Free();
  EXPECT_EQ(controller->RegIniFile(), nullptr);
}

// FrameFlat, FrameFlatStyle, FrameFocusStyle and the panel's FrameSides are the obsolete entries;
// the rest are current properties.
constexpr const char* kOldLayout = R"(object OldForm: TForm
  object Location: TBrelRegIniFile
    Path = 'frames.ini'
    PathType = ptRegistry
    RegAccess = [keyRead, keyWrite]
  end
  object Flat: TBrelFrameController
    FrameSides = [sdTop]
    FrameFlat = True
    FrameFlatStyle = fsButtonDown
    RegIniFile = Location
  end
  object Focus: TBrelFrameController
    FrameFocusStyle = fsRaised
    FramingPreference = fpCustomFraming
    FlatButtonColor = clRed
  end
  object Old: TBrelPanel
    FrameSides = [sdTop]
    FrameController = Focus
  end
end
)";

TEST(FrameControllerLayoutTest, OlderLayoutsLoadTheirObsoleteProperties) {
  auto form = controls::KitFormFromLayout(kOldLayout, "Old.lay");
  auto* flat = dynamic_cast<TBrelFrameController*>(form->FindComponent("Flat"));
  auto* focus = dynamic_cast<TBrelFrameController*>(form->FindComponent("Focus"));
  auto* location = dynamic_cast<TBrelRegIniFile*>(form->FindComponent("Location"));
  auto* old = dynamic_cast<TBrelPanel*>(form->FindComponent("Old"));
  // A component that is absent or of another type gives a null cast, so this stops the test before
  // anything is dereferenced.
  ASSERT_TRUE(flat && focus && location && old);
  EXPECT_TRUE(flat->FrameHotTrack());
  EXPECT_TRUE(flat->FrameVisible());
  EXPECT_EQ(flat->FrameStyle(), fsStatus);
  EXPECT_EQ(flat->FrameHotStyle(), fsLowered);
  // FrameFlat switches hot tracking on after FrameSides was read; outside loading that would have
  // replaced sdTop with all four sides.
  EXPECT_EQ(flat->FrameSides(), sdTop);  // read while loading: the sides stay
  EXPECT_EQ(flat->RegIniFile(), location);
  EXPECT_EQ(location->PathType(), ptRegistry);
  // The set is stored as a bit mask, one bit per element at the position of its enum value.
  EXPECT_EQ(location->RegAccess(), (1u << keyRead) | (1u << keyWrite));
  EXPECT_EQ(focus->FrameHotStyle(), fsRaised);
  EXPECT_EQ(focus->FramingPreference(), fpCustomFraming);
  EXPECT_EQ(focus->FlatButtonColor(), vcl::clRed);
  EXPECT_EQ(old->BorderSides(), AllSides);  // the old sides are dropped
  EXPECT_EQ(old->FrameController(), focus);
}

}  // namespace
}  // namespace controls

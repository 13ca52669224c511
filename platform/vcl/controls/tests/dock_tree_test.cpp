/*
 * Docks plain coloured panels into a site panel with ManualDock and checks who holds them, their
 * bounds within the site and the pixels painted around them. The fixture nests form, host and
 * site; a client starts as a child of the host, outside the site, and becomes the site's child
 * when docked. The site has both docking flags set, so a dock manager lays its clients out, and
 * tests that need other conditions change the flags or replace a message handler before docking.
 * Host and site share the form's origin, so site coordinates also serve as form coordinates.
 */
#include "vcl/controls/dock_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/tests/pixel_map.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/docking.h"
#include "vcl/controls/form.h"
#include "vcl/controls/panel.h"

namespace vcl {
namespace {

using Rows = std::vector<std::string>;

// A 200 x 100 area holding a 100 x 60 dock site at its top-left; clients are plain red panels.
class DockTreeFixture : public ::testing::Test {
protected:
  // Tests that loop over cases call this again to start from an empty site. The reset frees the
  // previous form, so panel pointers taken before the call must not be used after it.
  void SetUp() override {
    form.reset(Create<TForm>(nullptr));
    form->SetBounds(0, 0, 200, 100);
    host = Plain(form.get(), clLime);
    host->SetBounds(0, 0, 200, 100);
    site = Plain(host, clBlue);
    site->SetBounds(0, 0, 100, 60);
    site->SetDockSite(true);
    site->SetUseDockManager(true);
  }
  TPanel* Plain(TWinControl* parent, TColor color) {
    auto* panel = new TPanel(form.get());
    // A bevel would paint its own edge colours, and the pixel maps expect plain panel colour right
    // up to the edges.
    panel->SetBevelOuter(bvNone);
    panel->SetColor(color);
    panel->SetParent(parent);
    return panel;
  }
  TPanel* Client(int width = 30, int height = 20) {
    TPanel* client = Plain(host, clRed);
    // The corner (150, 70) is outside the 100 x 60 site, so a client not yet docked never covers
    // the pixels a test looks at.
    client->SetBounds(150, 70, width, height);
    return client;
  }
  // Paints the whole form and turns one area of it into rows of letters, one letter per pixel, by
  // the legend. The area is in form coordinates.
  Rows Render(const TRect& area) {
    Surface surface(200, 100);
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    return testing::PixelMap(surface, area, legend);
  }
  std::unique_ptr<TForm, Freer> form;
  TPanel* host = nullptr;
  TPanel* site = nullptr;
  std::map<TColor, char> legend{{clBlue, 'b'},
                                {clRed, 'r'},
                                {ColorToRGB(clBtnHighlight), 'h'},
                                {ColorToRGB(clBtnShadow), 's'},
                                {ColorToRGB(clBtnFace), 'f'},
                                {ColorToRGB(cl3DDkShadow), 'd'},
                                {ColorToRGB(clBtnText), 't'}};
};

TEST_F(DockTreeFixture, ClientsShareTheSiteBehindTwelvePixelGrabbers) {
  struct Case {
    TAlign siteAlign;
    TRect first, second;  // bounds within the site
  };
  // Stacked one above the other (zones 30 high, grabber on top), or side by side for a site aligned to
  // the top or bottom (zones 100 wide of the 200-px host, grabber at the left).
  const Case cases[] = {
      {alNone, {0, 12, 100, 30}, {0, 42, 100, 60}},
      {alTop, {12, 0, 100, 60}, {112, 0, 200, 60}},
      {alBottom, {12, 0, 100, 60}, {112, 0, 200, 60}},
  };
  for (const Case& c : cases) {
    SetUp();
    // The alignment is set before any docking, so the site already has its final width and
    // stacking direction when the first client arrives.
    site->SetAlign(c.siteAlign);
    TPanel* first = Client();
    TPanel* second = Client();
    first->ManualDock(site);
    second->ManualDock(site);
    SCOPED_TRACE(c.siteAlign);
    ASSERT_EQ(site->DockClientCount(), 2);
    EXPECT_EQ(site->DockClients(0), first);
    EXPECT_EQ(site->DockClients(1), second);
    EXPECT_EQ(first->Parent(), site);
    EXPECT_EQ(first->HostDockSite(), site);
    EXPECT_EQ(first->BoundsRect(), c.first);
    EXPECT_EQ(second->BoundsRect(), c.second);
  }
}

TEST_F(DockTreeFixture, ZonesFollowTheSiteSize) {
  TPanel* client = Client();
  client->ManualDock(site);
  // The site shrinks after docking. A lone client takes all of it below the 12-pixel grabber, so
  // it must end at 80 and 50.
  site->SetBounds(0, 0, 80, 50);
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 12, 80, 50}));
}

TEST_F(DockTreeFixture, SiteReceivesTheDockObject) {
  TPanel* client = Client(30, 20);
  client->SetParent(nullptr);
  client->SetBounds(5, 7, 30, 20);  // no parent: these are screen coordinates
  TDragDockObject seen;
  site->SetMessageHandler(CM_DOCKCLIENT, [&](TMessage& message) {
    // The message carries a pointer to the dock object in WParam. The handler copies the object so
    // the checks below do not depend on how long it lives.
    seen = *reinterpret_cast<TDragDockObject*>(message.WParam);
    // Passing the message on is what docks the client; a handler that leaves this out keeps the
    // client out, as the next test shows.
    site->DefaultHandler(message);
  });
  client->ManualDock(site);
  EXPECT_EQ(seen.Control, client);
  // The client's size is added to its screen position: 5 + 30 = 35 and 7 + 20 = 27.
  EXPECT_EQ(seen.DockRect, (TRect{5, 7, 35, 27}));
  EXPECT_EQ(client->HostDockSite(), site);
}

TEST_F(DockTreeFixture, SiteThatSkipsTheStandardHandlingKeepsTheClientOut) {
  TPanel* client = Client();
  site->SetMessageHandler(CM_DOCKCLIENT, [](TMessage&) {});
  client->ManualDock(site);
  EXPECT_EQ(site->DockClientCount(), 0);
  EXPECT_EQ(client->Parent(), host);
}

TEST_F(DockTreeFixture, UndockingByEitherWayGivesTheZoneBack) {
  for (bool byReparenting : {false, true}) {
    SetUp();
    TPanel* leaving = Client();
    TPanel* staying = Client();
    leaving->ManualDock(site);
    staying->ManualDock(site);
    TControl* undocked = nullptr;
    // This handler only records the control from LParam and passes nothing on, yet the undocking
    // must still complete.
    site->SetMessageHandler(CM_UNDOCKCLIENT,
                            [&](TMessage& message) { undocked = reinterpret_cast<TControl*>(message.LParam); });
    if (byReparenting) {
      leaving->SetParent(host);
    } else {
      leaving->ManualDock(nullptr);
    }
    SCOPED_TRACE(byReparenting);
    EXPECT_EQ(undocked, leaving);
    EXPECT_EQ(leaving->HostDockSite(), nullptr);
    ASSERT_EQ(site->DockClientCount(), 1);
    EXPECT_EQ(site->DockClients(0), staying);
    // The second client was at {0, 42, 100, 60}; with the first zone gone it moves up and fills
    // the site below one grabber.
    EXPECT_EQ(staying->BoundsRect(), (TRect{0, 12, 100, 60}));
  }
}

TEST_F(DockTreeFixture, RedockingMovesTheClientBetweenSites) {
  TPanel* other = Plain(host, clBlue);
  other->SetBounds(100, 0, 100, 60);
  other->SetDockSite(true);
  other->SetUseDockManager(true);
  TPanel* client = Client();
  client->ManualDock(site);
  // Docked straight from one site to the other, with no undocking between; the first site must let
  // go by itself.
  client->ManualDock(other);
  EXPECT_EQ(site->DockClientCount(), 0);
  EXPECT_EQ(client->HostDockSite(), other);
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 12, 100, 60}));
}

TEST_F(DockTreeFixture, DockingWhereNoClientCanGoFails) {
  TPanel* client = Client();
  TPanel* plain = Plain(host, clBlue);
  EXPECT_THROW(client->ManualDock(plain), EDockError);
  // A site can go neither into itself nor, below, into a panel it contains, as either would make
  // it its own ancestor.
  EXPECT_THROW(site->ManualDock(site), EDockError);
  TPanel* inner = Plain(site, clBlue);
  inner->SetDockSite(true);
  EXPECT_THROW(site->ManualDock(inner), EDockError);
  EXPECT_EQ(client->Parent(), host);
  // The site's list is still empty after the failed attempts, so even index 0 is out of range.
  EXPECT_THROW(site->DockClients(0), rtl::EOutOfRange);
}

TEST_F(DockTreeFixture, WithoutTheManagerTheClientStaysAtItsDockRect) {
  site->SetUseDockManager(false);
  EXPECT_EQ(site->DockManager(), nullptr);
  TPanel* client = Client(30, 20);
  client->SetBounds(40, 30, 30, 20);  // host and site share the origin
  client->ManualDock(site);
  EXPECT_EQ(client->HostDockSite(), site);
  // No grabber strip is taken off: the client keeps its place and size, 40 + 30 = 70 and 30 + 20 =
  // 50.
  EXPECT_EQ(client->BoundsRect(), (TRect{40, 30, 70, 50}));
}

TEST_F(DockTreeFixture, GrabberShowsGripLinesAndACloseButton) {
  Client()->ManualDock(site);
  // x 84..99, y 0..11 of the site: the grip lines end clear of the 10 x 10 button at x 89..98.
  Rows expected = {
      "bbbbbbbbbbbbbbbb",  //
      "bbbbbhhhhhhhhhdb",  //
      "bbbbbhffffffffdb",  //
      "hhhbbhffffffffdb",  //
      "sssbbhfftfftffdb",  //
      "bbbbbhfffttfffdb",  //
      "hhhbbhfffttfffdb",  //
      "sssbbhfftfftffdb",  //
      "bbbbbhffffffffdb",  //
      "bbbbbhffffffffdb",  //
      "bbbbbddddddddddb",  //
      "bbbbbbbbbbbbbbbb",  //
  };
  EXPECT_EQ(Render({84, 0, 100, 12}), expected);
  // Rows 12 and 13 are the first below the strip, so they must be all client red.
  EXPECT_EQ(Render({0, 12, 4, 14}), (Rows{"rrrr", "rrrr"}));  // the client below the strip
}

TEST_F(DockTreeFixture, ManagerIsMadeOnlyForADockSiteThatUsesOne) {
  TPanel* panel = Plain(host, clBlue);
  EXPECT_EQ(panel->DockManager(), nullptr);
  // The flag alone makes no manager; the panel must be a dock site too. Double buffering comes on
  // with the manager.
  panel->SetUseDockManager(true);
  EXPECT_EQ(panel->DockManager(), nullptr);
  EXPECT_FALSE(panel->DoubleBuffered());
  panel->SetDockSite(true);
  ASSERT_NE(panel->DockManager(), nullptr);
  EXPECT_EQ(panel->DockManager()->DockSite(), panel);
  EXPECT_EQ(panel->DockManager()->GrabberSize(), 12);
  EXPECT_TRUE(panel->DoubleBuffered());
  panel->SetDockSite(false);
  EXPECT_EQ(panel->DockManager(), nullptr);
}

}  // namespace
}  // namespace vcl

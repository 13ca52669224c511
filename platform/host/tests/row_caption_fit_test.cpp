/*
 * Measures captions on a real canvas and checks how FitRowCaption shortens them to a width in
 * pixels. Each width is derived from a text measured on that same canvas, so the cases do not rest
 * on the exact metrics of the font. A qualifier in brackets at the very end is expected to outlive
 * the cut as long as it fits together with the ellipsis; failing that, the end of the caption is
 * cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/row_caption_fit.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace host {
namespace {

class RowCaptionFitTest : public ::testing::Test {
protected:
  RowCaptionFitTest() : surface_(400, 30), canvas_(surface_) {
    canvas_.Font().SetName("宋体");
    canvas_.Font().SetHeight(-12);
  }

  int Width(const std::string& text) const { return canvas_.TextWidth(text); }

  vcl::Surface surface_;
  vcl::TCanvas canvas_;
};

TEST_F(RowCaptionFitTest, CaptionsThatDifferOnlyInTheirQualifierStayApartWhenCut) {
  const std::string byPerson = "新参保职工缴费工资申报（按人员）";
  const std::string byKind = "新参保职工缴费工资申报（按险种）";
  // One pixel less than the first caption needs, so it cannot come back whole.
  const int width = Width(byPerson) - 1;

  const std::string person = FitRowCaption(canvas_, byPerson, width);
  const std::string kind = FitRowCaption(canvas_, byKind, width);

  EXPECT_NE(person, kind);
  EXPECT_TRUE(person.starts_with("新参保")) << person;
  EXPECT_TRUE(person.ends_with("…（按人员）")) << person;
  EXPECT_TRUE(kind.ends_with("…（按险种）")) << kind;
  EXPECT_LE(Width(person), width);
  EXPECT_LE(Width(kind), width);
}

TEST_F(RowCaptionFitTest, ACaptionThatFitsIsWholeAndOtherwiseItsEndIsCut) {
  struct Case {
    std::string caption;
    int widthLess;       // pixels short of the caption's whole width
    std::string expectedStart;
    std::string expectedEnd;
  };
  // With widthLess 0 the width equals the caption's, so an exact fit must leave it untouched and
  // expectedStart is the full text.
  const Case cases[] = {
      {"税收完税证明（非印刷）开具", 0, "税收完税证明（非印刷）开具", "开具"},
      {"税收完税证明（非印刷）开具", 1, "税收完税证明", "…"},  // a bracket not at the end is no qualifier
      {"职工缴费登记", 1, "职工缴费", "…"},
  };
  for (const Case& c : cases) {
    const int width = Width(c.caption) - c.widthLess;
    const std::string fitted = FitRowCaption(canvas_, c.caption, width);
    EXPECT_TRUE(fitted.starts_with(c.expectedStart)) << c.caption << " -> " << fitted;
    EXPECT_TRUE(fitted.ends_with(c.expectedEnd)) << c.caption << " -> " << fitted;
    EXPECT_LE(Width(fitted), width) << fitted;
  }
}

TEST_F(RowCaptionFitTest, AQualifierWiderThanThePlaceGivesWayToACutEnd) {
  const std::string caption = "新参保职工缴费工资申报（按人员）";
  // One pixel too narrow for the ellipsis and the qualifier alone, so the qualifier could not stay
  // whole even with nothing left in front of it.
  const int width = Width("…（按人员）") - 1;

  const std::string fitted = FitRowCaption(canvas_, caption, width);

  EXPECT_TRUE(fitted.ends_with("…")) << fitted;
  EXPECT_EQ(fitted.find("按人员"), std::string::npos) << fitted;
  EXPECT_LE(Width(fitted), width);
}

}  // namespace
}  // namespace host

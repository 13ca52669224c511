#include <gtest/gtest.h>

#include <filesystem>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/graphics/font_config.h"
#include "vcl/graphics/tests/same_pixels.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {
namespace {

// The box around every pixel that is no longer white; empty when nothing was painted.
TRect TextInkBox(const Surface& surface) {
  TRect box{surface.Width(), surface.Height(), 0, 0};
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) != clWhite) {
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
    }
  }
  return box.IsEmpty() ? TRect{} : box;
}

using testing::SamePixels;

class TextTest : public ::testing::Test {
protected:
  TextTest() : surface_(120, 40), canvas_(surface_) {
    surface_.Clear(clWhite);
    canvas_.Font().SetName("宋体");
    canvas_.Font().SetHeight(-12);
    canvas_.Brush().SetStyle(TBrushStyle::bsClear);
  }

  // The same drawing on a fresh white surface of the same size.
  Surface Render(const std::function<void(TCanvas&)>& paint) {
    Surface other(surface_.Width(), surface_.Height());
    other.Clear(clWhite);
    TCanvas canvas(other);
    canvas.Font().Assign(canvas_.Font());
    canvas.Brush().Assign(canvas_.Brush());
    paint(canvas);
    return other;
  }

  Surface surface_;
  TCanvas canvas_;
};

TEST_F(TextTest, FontSetupTravelsWithTheLibrary) {
  EXPECT_TRUE(std::filesystem::exists(FontConfigPath())) << FontConfigPath();
  EXPECT_EQ(FontConfigPath(), std::string(M7_BIN_DIR) + "/fonts/fonts.conf");
}

TEST_F(TextTest, NamesBeyondTheHouseFontTakeTheFallbackFace) {
  // Ideographs of CJK extension B, common in names; U+10FFFD is in no face, so the count can fail.
  EXPECT_EQ(TextLayout(canvas_.Font(), "王𠀋 李𡈽").MissingGlyphs(), 0);
  EXPECT_EQ(TextLayout(canvas_.Font(), "王\U0010FFFD").MissingGlyphs(), 1);
}

TEST_F(TextTest, CjkCharactersAreOneEmWide) {
  // A CJK ideograph advances by exactly the em height, which a negative font height gives in pixels.
  for (int em : {12, 14, 20}) {
    canvas_.Font().SetHeight(-em);
    EXPECT_EQ(canvas_.TextWidth("中"), em);
    EXPECT_EQ(canvas_.TextWidth("中文中文"), 4 * em);
    TTextMetric metric = FontMetric(canvas_.Font());
    EXPECT_EQ(metric.Ascent + metric.Descent, metric.Height);
    EXPECT_GE(metric.Height, em);
    EXPECT_EQ(canvas_.TextHeight("中"), metric.Height);
  }
  EXPECT_EQ(canvas_.TextWidth(""), 0);
  EXPECT_GT(canvas_.TextHeight(""), 0);
}

TEST_F(TextTest, EveryFaceNameMapsToTheHouseFont) {
  auto draw = [](const char* face) {
    return [face](TCanvas& canvas) {
      canvas.Font().SetName(face);
      canvas.TextOut(2, 2, "Ab中文");
    };
  };
  Surface song = Render(draw("宋体"));
  for (const char* face : {"微软雅黑", "Tahoma", "Arial", "No Such Face"}) {
    EXPECT_TRUE(SamePixels(song, Render(draw(face)))) << face;
  }
}

// Text in a symbol font shows the symbols its codes stand for, in any case of the name and through the
// font's private-use codes alike; an accelerator underline stays under its character.
TEST_F(TextTest, SymbolFontTextDrawsTheSymbolsOfItsCodes) {
  auto draw = [](const char* face, const char* text) {
    return [face, text](TCanvas& canvas) {
      canvas.Font().SetName(face);
      canvas.TextOut(2, 2, text);
    };
  };
  struct Case {
    const char* face;
    const char* text;
    const char* shown;
  } cases[] = {
      {"Wingdings", "llllll", "●●●●●●"},
      {"wingdings", "\xef\x81\xac", "●"},  // U+F06C
      {"Wingdings", "\xc3\xbc\xc2\x81n\xc2\xab(", "✔①■★☎"},
      {"Wingdings", "中", "中"},
      {"宋体", "l", "l"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SamePixels(Render(draw(c.face, c.text)), Render(draw("宋体", c.shown)))) << c.face << " " << c.text;
  }
  auto underlined = [](const char* face, const char* text) {
    return [face, text](TCanvas& canvas) {
      canvas.Font().SetName(face);
      TRect r{0, 0, 120, 40};
      DrawText(canvas, text, r, 0);
    };
  };
  EXPECT_TRUE(SamePixels(Render(underlined("Wingdings", "ll&n")), Render(underlined("宋体", "●●&■"))));
}

TEST_F(TextTest, StylesChangeTheDrawing) {
  Surface plain = Render([](TCanvas& c) { c.TextOut(2, 2, "Ab中"); });
  for (TFontStyle style : {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut}) {
    Surface styled = Render([style](TCanvas& c) {
      c.Font().SetStyle({style});
      c.TextOut(2, 2, "Ab中");
    });
    EXPECT_FALSE(SamePixels(plain, styled)) << static_cast<int>(style);
  }
}

TEST_F(TextTest, TextOutFillsTheCellWithASolidBrushAndMovesThePen) {
  canvas_.Brush().SetColor(clYellow);
  canvas_.Font().SetColor(clRed);
  canvas_.TextOut(5, 3, "中文");
  int height = canvas_.TextHeight("中文");
  EXPECT_EQ(TextInkBox(surface_), (TRect{5, 3, 5 + 24, 3 + height}));
  EXPECT_EQ(surface_.Pixel(5, 3), clYellow);  // the cell's corner holds no ink
  EXPECT_EQ(canvas_.PenPos(), (TPoint{29, 3}));
}

TEST_F(TextTest, TextRectClipsToItsRectangle) {
  canvas_.Brush().SetColor(clYellow);
  canvas_.TextRect({10, 5, 20, 30}, 4, 8, "中文中文");
  EXPECT_EQ(TextInkBox(surface_), (TRect{10, 5, 20, 30}));
}

TEST_F(TextTest, CentredSingleLineInTheFontColour) {
  canvas_.Font().SetColor(clRed);
  TRect rect{0, 0, 80, 30};
  int height = canvas_.TextHeight("中文");
  DrawText(canvas_, "中文", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Cell of 24 x height: left (0 + 80 - 24) / 2 = 28, top 30 / 2 - height / 2.
  TRect cell = Bounds(28, 15 - height / 2, 24, height);
  TRect ink = TextInkBox(surface_);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_EQ(IntersectRect(ink, cell), ink);
  EXPECT_GT(ink.Width(), 16);  // two characters' worth, not a dot
  bool solid_red = false;
  for (int y = ink.Top; y < ink.Bottom; ++y) {
    for (int x = ink.Left; x < ink.Right; ++x) {
      TColor p = surface_.Pixel(x, y);
      // Anti-aliased red on white keeps red at 255 and green equal to blue.
      EXPECT_EQ(GetRValue(p), 255);
      EXPECT_EQ(GetGValue(p), GetBValue(p));
      solid_red = solid_red || GetGValue(p) < 64;
    }
  }
  EXPECT_TRUE(solid_red);
}

TEST_F(TextTest, RightAndBottomAlignment) {
  TRect rect{0, 0, 100, 40};
  int height = canvas_.TextHeight("中");
  DrawText(canvas_, "中", rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  TRect ink = TextInkBox(surface_);
  EXPECT_EQ(IntersectRect(ink, Bounds(88, 40 - height, 12, height)), ink);
  EXPECT_GT(ink.Width(), 6);
}

TEST_F(TextTest, EndEllipsisShortensWhatDoesNotFit) {
  // The room holds "中文中" and "...", measured in the house font; a fourth character does not fit.
  const int dots = canvas_.TextWidth("...");
  const int three = canvas_.TextWidth("中文中");
  const int room = three + dots + 1;
  ASSERT_GT(canvas_.TextWidth("中文中文") + dots, room);
  TRect rect{0, 0, room, 20};
  DrawText(canvas_, "中文中文中文", rect, DT_SINGLELINE | DT_END_ELLIPSIS);
  Surface expected = Render([room](TCanvas& c) {
    TRect r{0, 0, room, 20};
    DrawText(c, "中文中...", r, DT_SINGLELINE);
  });
  EXPECT_TRUE(SamePixels(surface_, expected));
  TRect measured{0, 0, room, 20};
  DrawText(canvas_, "中文中文中文", measured, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(measured.Right, three + dots);
  TRect fits{0, 0, room, 20};
  DrawText(canvas_, "中文", fits, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(fits.Right, canvas_.TextWidth("中文"));
}

TEST(CutToCharsTest, KeepsWholeCharactersUpToTheBound) {
  struct Case {
    std::string text;
    size_t chars;
    std::string kept;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abc", 2, "ab"},
      {"中文abc", 2, "中文"},
      {"中文abc", 1, "中"},
      {"a\xff\xfe" "b", 3, "a\xff\xfe"},  // a malformed byte is a character of its own
      {"\xe4\xb8", 1, "\xe4"},            // so is each byte of a cut-off sequence
      {"中", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutToChars(c.text, c.chars), c.kept) << c.text << " " << c.chars;
}

// Ten megabytes of one repeated sentence, starting as `start` does.
std::string TenMegabytesStartingWith(const std::string& start) {
  std::string text = start;
  while (text.size() < 10'000'000) text += start;
  return text;
}

TEST_F(TextTest, ALayoutGetsNoMoreThanOneLineCanShowOfALongText) {
  const std::string sentence = "单位编号 0001 应缴费额 ";
  const std::string huge = TenMegabytesStartingWith(sentence);
  const std::string first(CutToChars(huge, kMaxLineChars));
  ASSERT_LT(first.size(), huge.size());
  TextLayout layout(canvas_.Font(), huge);
  EXPECT_EQ(layout.Shown(), first);
  EXPECT_EQ(layout.Extent(), MeasureText(canvas_.Font(), first));
}

TEST_F(TextTest, ALongTextDrawsAsItsFirstCharactersDo) {
  // Cut before it is measured: ellipsised, clipped or wrapped, ten megabytes look as their start does.
  const std::string start = "单位编号 0001 应缴费额，本月合计 12,345.67 元。";
  const std::string huge = TenMegabytesStartingWith(start);
  const std::string first300(CutToChars(huge, 300));
  for (unsigned flags : {DT_SINGLELINE | DT_END_ELLIPSIS, DT_SINGLELINE | DT_VCENTER, DT_WORDBREAK | DT_END_ELLIPSIS}) {
    auto drawn = [&](const std::string& text) {
      return Render([&](TCanvas& c) {
        TRect r{2, 2, 118, 38};
        DrawText(c, text, r, flags);
      });
    };
    const Surface shortText = drawn(first300);
    EXPECT_FALSE(TextInkBox(shortText).IsEmpty()) << flags;
    EXPECT_TRUE(SamePixels(shortText, drawn(huge))) << flags;
  }
}

TEST_F(TextTest, TextOfManyLinesIsCutAtItsBound) {
  // One character and a line end per line: the bound keeps half as many lines as characters, and the
  // empty line after the last line end.
  std::string lines;
  for (size_t i = 0; i < kMaxTextChars; ++i) lines += "a\n";
  const int line = canvas_.TextHeight("a");
  TRect measured{0, 0, 100, 0};
  EXPECT_EQ(DrawText(canvas_, lines, measured, DT_CALCRECT), line * static_cast<int>(kMaxTextChars / 2 + 1));
}

TEST_F(TextTest, CalcRectMeasuresLinesAndWordBreaks) {
  int line = canvas_.TextHeight("中");
  TRect single{5, 5, 6, 6};
  EXPECT_EQ(DrawText(canvas_, "中文", single, DT_SINGLELINE | DT_CALCRECT), line);
  EXPECT_EQ(single, (TRect{5, 5, 29, 5 + line}));
  TRect lines{0, 0, 200, 0};
  EXPECT_EQ(DrawText(canvas_, "中\r\n中文中\n文", lines, DT_CALCRECT), 3 * line);
  EXPECT_EQ(lines.Right, 36);
  // Word breaking: CJK text breaks between characters, Latin text between words; blanks at a
  // break are dropped and a word wider than the rectangle stays whole.
  TRect cjk{0, 0, 30, 0};
  DrawText(canvas_, "中文中文中", cjk, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(cjk, (TRect{0, 0, 24, 3 * line}));
  int word = canvas_.TextWidth("abc");
  TRect latin{0, 0, word + 2, 0};
  DrawText(canvas_, "abc abc", latin, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(latin, (TRect{0, 0, word, 2 * line}));
  int long_word = canvas_.TextWidth("abcdefgh");
  TRect narrow{0, 0, 10, 0};
  DrawText(canvas_, "abcdefgh", narrow, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(narrow, (TRect{0, 0, long_word, line}));
  TRect empty{3, 3, 50, 50};
  DrawText(canvas_, "", empty, DT_CALCRECT);
  EXPECT_EQ(empty, (TRect{3, 3, 3, 3}));
}

// A header such as "（原）月缴费工资（社保）" must not break between "（" and "社", nor a sentence put its
// comma at the head of a line.
TEST_F(TextTest, AChineseLineNeverEndsOnAnOpeningMarkNorStartsWithAClosingOne) {
  const int line = canvas_.TextHeight("中");
  struct Case {
    const char* text;
    const char* room;   // the rectangle is as wide as this text
    const char* widest; // the widest line once broken
    int lines;
  };
  const Case cases[] = {
      {"（原）月缴费工资（社保）", "（原）月缴费工资（", "（原）月缴费工资", 2},
      {"工资，社保", "工资", "资，", 3},
      {"《通知》下载", "《通知》", "《通知》", 2},
  };
  for (const Case& c : cases) {
    TRect rect{0, 0, canvas_.TextWidth(c.room), 0};
    EXPECT_EQ(DrawText(canvas_, c.text, rect, DT_WORDBREAK | DT_CALCRECT), c.lines * line) << c.text;
    EXPECT_EQ(rect.Right, canvas_.TextWidth(c.widest)) << c.text;
  }
}

TEST_F(TextTest, AmpersandMarksAnUnderlinedAccelerator) {
  auto draw = [](const char* text, unsigned flags) {
    return [text, flags](TCanvas& c) {
      TRect r{0, 0, 120, 40};
      DrawText(c, text, r, flags);
    };
  };
  EXPECT_TRUE(SamePixels(Render(draw("A&&B", 0)), Render(draw("A&B", DT_NOPREFIX))));
  EXPECT_TRUE(SamePixels(Render(draw("&Save", DT_HIDEPREFIX)), Render(draw("Save", 0))));
  Surface marked = Render(draw("&Save", 0));
  Surface plain = Render(draw("Save", 0));
  int s_width = canvas_.TextWidth("S");
  int ascent = FontMetric(canvas_.Font()).Ascent;
  bool differs = false;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (marked.Argb(x, y) != plain.Argb(x, y)) {
        differs = true;
        EXPECT_LT(x, s_width + 1) << "underline beyond the S at " << x;
        EXPECT_GE(y, ascent) << "underline above the baseline at " << y;
      }
    }
  }
  EXPECT_TRUE(differs);
}

TEST_F(TextTest, DrawTextClipsUnlessAskedNotTo) {
  TRect rect{10, 10, 20, 20};
  DrawText(canvas_, "中文中文", rect, DT_SINGLELINE);
  TRect ink = TextInkBox(surface_);
  EXPECT_EQ(IntersectRect(ink, rect), ink);
  surface_.Clear(clWhite);
  DrawText(canvas_, "中文中文", rect, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(TextInkBox(surface_).Right, 40);
}

TEST_F(TextTest, OpaqueDrawTextFillsOnlyTheLineBehindTheText) {
  canvas_.Brush().SetColor(clYellow);
  TRect rect{0, 0, 100, 40};
  DrawText(canvas_, "中文", rect, DT_CENTER | DT_SINGLELINE);
  int height = canvas_.TextHeight("中文");
  EXPECT_EQ(TextInkBox(surface_), Bounds(38, 0, 24, height));
}

}  // namespace
}  // namespace vcl

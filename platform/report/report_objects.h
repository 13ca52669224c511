#pragma once
// The objects of a report template: pages, bands and the memos and pictures on them. Positions and sizes
// are pixels at 96 per inch, as the templates give them; page sizes are millimetres.

#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/picture.h"

namespace rtl {
class Stream;
}

namespace report {

enum class TfrxObjectKind { Memo, Picture, Band, Page };

class TfrxComponent {
public:
  virtual ~TfrxComponent() = default;
  virtual TfrxObjectKind Kind() const = 0;
  std::string Name;
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
};

enum class TfrxHAlign { Left, Center, Right };

class TfrxMemoView : public TfrxComponent {
public:
  TfrxObjectKind Kind() const override { return TfrxObjectKind::Memo; }
  // The text as printed: fixed text, [dataset."field"] and [Function(args)] are filled in when printed.
  std::string Text;
  std::string FontName = "宋体";
  double FontSize = 10;  // points
  bool Bold = false;
  TfrxHAlign HAlign = TfrxHAlign::Left;
  bool WordWrap = true;
  bool Stretch = false;  // grows downwards to hold its text
  bool Frame = false;    // a thin line round the memo
};

class TfrxPictureView : public TfrxComponent {
public:
  TfrxObjectKind Kind() const override { return TfrxObjectKind::Picture; }
  // A PNG, JPEG or BMP picture from a stream or an image; a template never names a file.
  vcl::TPicture Picture;
  // Loads a PNG, JPEG or BMP picture; data that is none of them, or a picture past the cap, leaves the
  // picture empty, is logged (win::OutputDebugString) and answers false.
  bool LoadPictureFromStream(rtl::Stream& stream, vcl::PictureCap cap = vcl::kGeneralPictureCap) noexcept;
};

enum class TfrxBandKind { ReportTitle, PageHeader, GroupHeader, MasterData, Summary, PageFooter };

class TfrxBand : public TfrxComponent {
public:
  TfrxObjectKind Kind() const override { return TfrxObjectKind::Band; }
  TfrxBandKind BandKind = TfrxBandKind::MasterData;
  std::string DataSetName;  // MasterData: the report dataset's user name
  std::string Condition;    // GroupHeader: dataset."field" whose change starts a group
  bool StartNewPage = false;
  std::vector<std::unique_ptr<TfrxComponent>> Objects;
};

class TfrxReportPage : public TfrxComponent {
public:
  TfrxObjectKind Kind() const override { return TfrxObjectKind::Page; }
  double PaperWidth = 210, PaperHeight = 297;  // millimetres
  double Margin = 10;                          // millimetres, all four sides
  std::vector<std::unique_ptr<TfrxBand>> Bands;
  TfrxBand* FindBand(TfrxBandKind kind) const;
};

inline constexpr double kPixelsPerMm = 96.0 / 25.4;

}  // namespace report

#pragma once
// A PDF file opened to draw pictures on its pages and saved again. Positions and sizes are in points
// (1/72 inch) measured from the lower-left corner of the page's media box, the way PDF itself measures.
// No call raises: each reports false with a reason in the error text.

#include <memory>
#include <string>

namespace pdf {

struct JpegImage;

class PdfDocument {
public:
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Opens the file. A damaged file (one that would need repairing) or an encrypted one that opens only
  // with a password is refused; the document is then empty.
  bool LoadFromFile(const std::string& path, std::string& error);
  int PageCount() const;

  // Draws the picture on page pageNumber (from 1) with its left edge at left and its top edge at top,
  // stretched to width × height. The page's earlier drawing keeps its state: it cannot move the picture.
  bool DrawImage(int pageNumber, const JpegImage& image, double left, double top, double width, double height,
                 std::string& error);

  // Writes the whole document to a temporary file beside path, flushes it and renames it over path, so a
  // failed save leaves an earlier file of that name whole. An existing file keeps its permissions; a new
  // one is created for its owner only.
  bool SaveToFile(const std::string& path, std::string& error);

private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pdf

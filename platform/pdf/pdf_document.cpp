/*
 * Opens a PDF with qpdf, adds JPEG pictures to its pages as image XObjects and writes the result
 * out. Loading fills the shared state with the document and its page list, drawing changes those
 * objects in memory, and only saving writes to disk. Exceptions raised by qpdf on the way are
 * turned into false and an error text.
 */
#include "pdf/pdf_document.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <exception>
#include <vector>

#include "pdf/jpeg_image.h"
#include "rtl/atomic_file.h"

namespace pdf {

// The page handles refer to objects of the document, so both are replaced together. Members are
// destroyed in reverse order, which lets the pages go before the document.
struct PdfDocument::State {
  std::unique_ptr<QPDF> document;
  std::vector<QPDFPageObjectHelper> pages;
};

namespace {

QPDFObjectHandle ColourSpace(const JpegImage& image) {
  switch (image.components) {
    case 1: return QPDFObjectHandle::newName("/DeviceGray");
    case 4: return QPDFObjectHandle::newName("/DeviceCMYK");
    default: return QPDFObjectHandle::newName("/DeviceRGB");
  }
}

// The JPEG bytes as an image XObject that the PDF reader decodes itself.
QPDFObjectHandle ImageObject(QPDF& document, const JpegImage& image) {
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&document);
  QPDFObjectHandle dictionary = stream.getDict();
  dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  dictionary.replaceKey("/Width", QPDFObjectHandle::newInteger(image.width));
  dictionary.replaceKey("/Height", QPDFObjectHandle::newInteger(image.height));
  dictionary.replaceKey("/ColorSpace", ColourSpace(image));
  dictionary.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
  // Each pair gives the values for the lowest and highest sample of one component; 1 0 turns the
  // range round, so a stored 255 is read as no ink.
  if (image.invertedCmyk) dictionary.replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));
  // The data stays compressed: naming DCTDecode as its filter leaves the JPEG decoding to the
  // reader.
  stream.replaceStreamData(image.bytes, QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
  return stream;
}

// The page's own dictionary of pictures, copied where another page shares it, so the new name is seen on
// this page only.
QPDFObjectHandle OwnXObjects(QPDFPageObjectHelper& page) {
  QPDFObjectHandle pageObject = page.getObjectHandle();
  QPDFObjectHandle resources = pageObject.getKey("/Resources");
  // A shallow copy still shares the values inside it, so the resources and the XObject dictionary
  // within them each need their own copy.
  resources = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
  pageObject.replaceKey("/Resources", resources);
  QPDFObjectHandle xobjects = resources.getKey("/XObject");
  xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
  resources.replaceKey("/XObject", xobjects);
  return xobjects;
}

// Fixed notation with at most four decimals, because PDF content has no exponent form.
std::string Number(double value) { return QUtil::double_to_string(value, 4); }

}  // namespace

PdfDocument::PdfDocument() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, as the unique_ptr needs to delete it.
PdfDocument::~PdfDocument() = default;

bool PdfDocument::LoadFromFile(const std::string& path, std::string& error) {
  // The previous document is dropped before the new one is read, so a failed load leaves nothing
  // open.
  state_ = std::make_unique<State>();
  try {
    auto document = std::make_unique<QPDF>();
    document->setSuppressWarnings(true);
    // Without recovery qpdf raises on a broken cross-reference table instead of rebuilding it.
    document->setAttemptRecovery(false);
    document->processFile(path.c_str());
    QPDFPageDocumentHelper pages(*document);
    // Attributes a page inherits from the page tree become its own, so drawing on it changes it alone.
    pages.pushInheritedAttributesToPage();
    state_->pages = pages.getAllPages();
    // Suppressed warnings are not printed but still collected. Testing after the page walk also
    // catches damage met during it.
    if (document->anyWarnings()) {
      state_->pages.clear();
      error = path + ": the PDF file is damaged";
      return false;
    }
    state_->document = std::move(document);
    return true;
  } catch (const std::exception& e) {
    state_ = std::make_unique<State>();
    error = std::string("cannot open the PDF file: ") + e.what();
    return false;
  }
}

int PdfDocument::PageCount() const { return static_cast<int>(state_->pages.size()); }

bool PdfDocument::DrawImage(int pageNumber, const JpegImage& image, double left, double top, double width,
                            double height, std::string& error) {
  // With nothing loaded the page count is 0, so this refuses every number and the document pointer
  // below is not null.
  if (pageNumber < 1 || pageNumber > PageCount()) {
    error = "the PDF document has no page " + std::to_string(pageNumber);
    return false;
  }
  if (image.bytes.empty() || image.width <= 0 || image.height <= 0) {
    error = "the picture to draw is empty";
    return false;
  }
  try {
    QPDFPageObjectHelper& page = state_->pages[static_cast<size_t>(pageNumber - 1)];
    QPDFObjectHandle xobjects = OwnXObjects(page);
    // The search for a free name starts at /Im1; if that is taken, /Im2 is tried, and so on.
    int suffix = 1;
    const std::string name = xobjects.getUniqueResourceName("/Im", suffix);
    xobjects.replaceKey(name, ImageObject(*state_->document, image));
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    // An image is placed by its lower edge: with the box starting at y 200, top 570 and height 30
    // give 740.
    const double bottom = box.lly + top - height;
    // The earlier content is wrapped in q … Q, so a transformation it leaves set does not reach the picture.
    page.addPageContents(state_->document->newStream("q\n"), true);
    // Q restores the state saved by the q put in front. An image fills the unit square, which cm
    // stretches and moves: 60 by 30 at left 250 in a box starting at (100, 200) has its corner at
    // (350, 740).
    page.addPageContents(state_->document->newStream("\nQ\nq " + Number(width) + " 0 0 " + Number(height) + " " +
                                                     Number(box.llx + left) + " " + Number(bottom) + " cm " +
                                                     name + " Do Q\n"),
                         false);
    return true;
  } catch (const std::exception& e) {
    error = std::string("cannot draw on the PDF page: ") + e.what();
    return false;
  }
}

bool PdfDocument::SaveToFile(const std::string& path, std::string& error) {
  if (!state_->document) {
    error = "no PDF document is open";
    return false;
  }
  try {
    QPDFWriter writer(*state_->document);
    // qpdf can still read from the opened file while it writes, and path may be that same file, so
    // the output is finished in memory before anything is replaced.
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    rtl::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()),
        rtl::kPrivateFileMode);
    return true;
  } catch (const std::exception& e) {
    error = std::string("cannot save the PDF file: ") + e.what();
    return false;
  }
}

}  // namespace pdf

/*
 * Reads the XML from the top down: the report hands its child elements to the page reader, pages
 * to the band reader, bands to the object reader. A reader that meets a wrong element or value
 * throws TemplateError with the node's byte offset. ReadTemplate catches it and turns the offset
 * into a line number, so its result holds either pages or an error.
 */
#include "report/template_reader.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

namespace report {
namespace {

// Carries the offset rather than a line, since the readers see only nodes and ReadTemplate has the
// bytes to count in.
struct TemplateError : std::runtime_error {
  TemplateError(ptrdiff_t offset, const std::string& what) : std::runtime_error(what), offset(offset) {}
  ptrdiff_t offset;
};

int LineOf(std::string_view bytes, ptrdiff_t offset) {
  offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(bytes.size()));
  return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

// A missing number reads as 0 and a missing name as empty, while a missing visible attribute means
// shown.
void ReadGeometry(const pugi::xml_node& node, TfrxComponent& object) {
  object.Name = node.attribute("name").as_string();
  object.Left = node.attribute("left").as_double();
  object.Top = node.attribute("top").as_double();
  object.Width = node.attribute("width").as_double();
  object.Height = node.attribute("height").as_double();
  object.Visible = node.attribute("visible").as_bool(true);
}

TfrxHAlign ReadAlign(const pugi::xml_node& node) {
  // No align attribute means left, but one that is present must match exactly: "Center" is
  // refused.
  std::string_view align = node.attribute("align").as_string("left");
  if (align == "left") return TfrxHAlign::Left;
  if (align == "center") return TfrxHAlign::Center;
  if (align == "right") return TfrxHAlign::Right;
  throw TemplateError(node.offset_debug(), "unknown align \"" + std::string(align) + "\"");
}

std::unique_ptr<TfrxComponent> ReadObject(const pugi::xml_node& node) {
  std::string_view tag = node.name();
  if (tag == "memo") {
    auto memo = std::make_unique<TfrxMemoView>();
    ReadGeometry(node, *memo);
    // child_value() gives the first text or CDATA child only; text after a nested element is not
    // read.
    memo->Text = node.child_value();
    // Assigned only when the attribute exists, because as_string() of a missing one would blank
    // the default font name.
    if (auto font = node.attribute("font")) memo->FontName = font.as_string();
    memo->FontSize = node.attribute("size").as_double(10);
    memo->Bold = node.attribute("bold").as_bool(false);
    memo->HAlign = ReadAlign(node);
    memo->WordWrap = node.attribute("wordwrap").as_bool(true);
    memo->Stretch = node.attribute("stretch").as_bool(false);
    memo->Frame = node.attribute("frame").as_bool(false);
    return memo;
  }
  if (tag == "picture") {
    auto picture = std::make_unique<TfrxPictureView>();
    ReadGeometry(node, *picture);
    // Only the name, place and size come from the template; the picture starts empty and is loaded
    // by the program.
    return picture;
  }
  throw TemplateError(node.offset_debug(), "unknown object <" + std::string(tag) + ">");
}

TfrxBandKind ReadBandKind(const pugi::xml_node& node) {
  static const std::pair<std::string_view, TfrxBandKind> kinds[] = {
      {"ReportTitle", TfrxBandKind::ReportTitle}, {"PageHeader", TfrxBandKind::PageHeader},
      {"GroupHeader", TfrxBandKind::GroupHeader}, {"MasterData", TfrxBandKind::MasterData},
      {"Summary", TfrxBandKind::Summary},         {"PageFooter", TfrxBandKind::PageFooter}};
  // A missing kind reads as an empty string, matches no entry and so ends in the error below.
  std::string_view kind = node.attribute("kind").as_string();
  for (const auto& [text, value] : kinds)
    if (text == kind) return value;
  throw TemplateError(node.offset_debug(), "unknown band kind \"" + std::string(kind) + "\"");
}

std::unique_ptr<TfrxBand> ReadBand(const pugi::xml_node& node) {
  if (std::string_view(node.name()) != "band")
    throw TemplateError(node.offset_debug(), "a page holds bands, not <" + std::string(node.name()) + ">");
  auto band = std::make_unique<TfrxBand>();
  ReadGeometry(node, *band);
  band->BandKind = ReadBandKind(node);
  band->DataSetName = node.attribute("dataset").as_string();
  band->Condition = node.attribute("condition").as_string();
  band->StartNewPage = node.attribute("startNewPage").as_bool(false);
  // Checked here so that the error names the band's line, instead of a group with nothing to
  // compare turning up when pages are built.
  if (band->BandKind == TfrxBandKind::GroupHeader && band->Condition.empty())
    throw TemplateError(node.offset_debug(), "a group header needs a condition");
  // Text between the elements is skipped; objects keep their order in the template.
  for (auto child : node.children())
    if (child.type() == pugi::node_element) band->Objects.push_back(ReadObject(child));
  return band;
}

std::unique_ptr<TfrxReportPage> ReadPage(const pugi::xml_node& node) {
  if (std::string_view(node.name()) != "page")
    throw TemplateError(node.offset_debug(), "a report holds pages, not <" + std::string(node.name()) + ">");
  auto page = std::make_unique<TfrxReportPage>();
  // ReadGeometry is not used for pages: width and height here are millimetres and go to the paper
  // fields, and the pixel geometry stays 0.
  page->Name = node.attribute("name").as_string();
  page->PaperWidth = node.attribute("width").as_double(210);
  page->PaperHeight = node.attribute("height").as_double(297);
  page->Margin = node.attribute("margin").as_double(10);
  // Some room must be left inside the margins. The defaults leave 190 by 277 mm; a margin of 105
  // on a width of 210 leaves none and is refused.
  if (page->PaperWidth <= 2 * page->Margin || page->PaperHeight <= 2 * page->Margin)
    throw TemplateError(node.offset_debug(), "the page is smaller than its margins");
  for (auto child : node.children())
    if (child.type() == pugi::node_element) page->Bands.push_back(ReadBand(child));
  return page;
}

}  // namespace

TemplateReadResult ReadTemplate(std::string_view bytes, const std::string& sourceName) {
  TemplateReadResult result;
  pugi::xml_document doc;
  // The encoding is fixed, so none is guessed from the content. load_buffer parses a copy, which
  // leaves bytes unchanged for LineOf.
  pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  try {
    if (!parsed) throw TemplateError(parsed.offset, parsed.description());
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "report") throw TemplateError(root.offset_debug(), "the root is not <report>");
    for (auto child : root.children())
      if (child.type() == pugi::node_element) result.Pages.push_back(ReadPage(child));
    if (result.Pages.empty()) throw TemplateError(root.offset_debug(), "the report has no page");
  } catch (const TemplateError& error) {
    // Pages read before the error are dropped, so callers never get part of a template.
    result.Pages.clear();
    result.Error = sourceName + ": line " + std::to_string(LineOf(bytes, error.offset)) + ": " + error.what();
  }
  return result;
}

}  // namespace report

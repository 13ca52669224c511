#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "carravel/core/common_utils.h"

namespace {

using carravel::TCommonUtils;

pugi::xml_document Parsed(const char* text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text)) << text;
  return document;
}

TEST(XmlChildTextTest, TextOfTheFirstChildElementOfThatName) {
  // A reply entry as the gateway sends it: fields as child elements, some missing, one twice.
  pugi::xml_document document = Parsed(
      "<row>"
      "<?dwsbbm skipped?><!-- dwsbbm --><dwsbbm>1101</dwsbbm><dwsbbm>9999</dwsbbm>"
      "<jfrlxDm/><zgswjgMc>国家税务总局北京市税务局</zgswjgMc>"
      "<ns:sbjbjgDm xmlns:ns=\"urn:x\">11</ns:sbjbjgDm>"
      "<mix> a <b>b</b><![CDATA[<c>]]>&amp;</mix>"
      "<outer><inner>deep</inner></outer>"
      "</row>");
  pugi::xml_node row = document.child("row");
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"dwsbbm", "1101"},                          // the first of two; not the instruction or comment
      {"jfrlxDm", ""},                             // present but empty
      {"zgswjgMc", "国家税务总局北京市税务局"},
      {"ZGSWJGMC", ""},                            // letter case counts
      {"sbjbjgDm", ""},                            // the name is the whole name, prefix included
      {"ns:sbjbjgDm", "11"},
      {"mix", " a b<c>&"},                         // all character data within, blanks kept
      {"inner", ""},                               // only children, not deeper elements
      {"outer", "deep"},
      {"missing", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TCommonUtils::GetChildNodeText(row, c.name), c.text) << c.name;
}

TEST(XmlChildTextTest, NoNodeOrNoChildrenGivesEmptyText) {
  EXPECT_EQ(TCommonUtils::GetChildNodeText(pugi::xml_node(), "a"), "");
  pugi::xml_document document = Parsed("<a>text only</a>");
  EXPECT_EQ(TCommonUtils::GetChildNodeText(document.child("a"), "a"), "");
  // The document itself is a node whose child is the root element.
  EXPECT_EQ(TCommonUtils::GetChildNodeText(document, "a"), "text only");
}

TEST(XmlChildTextTest, DeepNestingIsReadWithoutRecursion) {
  constexpr int depth = 200000;
  std::string text = "<r><deep>";
  for (int i = 0; i < depth; ++i) text += "<n>";
  text += "x";
  for (int i = 0; i < depth; ++i) text += "</n>";
  text += "</deep></r>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  EXPECT_EQ(TCommonUtils::GetChildNodeText(document.child("r"), "deep"), "x");
}

}  // namespace

// The rows the simulated gateway keeps from an answer's XML and adds to a later list's XML.

#include "gateway/kept_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gateway {
namespace {

TEST(KeptRowsTest, TheTemplateTakesTheTextsOfEachElementInDocumentOrder) {
  struct Case {
    const char* xml;
    const char* element;
    const char* rowTemplate;
    std::vector<std::string> rows;
  };
  // The first case nests one lb inside g and one x inside y, so both searches must go below direct
  // children. An element without x still gives a row with its placeholders empty, while no
  // matching element gives no rows. In the third case the text keeps its escaped &lt;, and :number
  // only drops the comma inside the quoted figure.
  const Case cases[] = {
      {"<a><lb><x>1</x></lb><g><lb><y><x>2</x></y></lb></g></a>", "lb", "<r>{{x}}</r>", {"<r>1</r>", "<r>2</r>"}},
      {"<a><lb/></a>", "lb", "<r>{{x}}|{{x:number}}</r>", {"<r>|</r>"}},
      {"<a><lb><x>\"1,234.5\" &lt;</x></lb></a>", "lb", "{{x}} {{x:number}}",
       {"\"1,234.5\" &lt; \"1234.5\" &lt;"}},
      {"<a><b/></a>", "lb", "{{x}}", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RowsOfElements(c.xml, c.element, c.rowTemplate), c.rows) << c.xml;
  // An unclosed document throws, so it can't pass for one without matches.
  EXPECT_THROW(RowsOfElements("<a>", "a", ""), std::runtime_error);
}

TEST(KeptRowsTest, RowsGoAfterTheChildrenOfTheFirstElementOfTheName) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><a><g><r>1</r></g><g/></a>)";
  // With nothing to add, the text comes back unchanged.
  EXPECT_EQ(WithRowsAppended(xml, "g", {}), xml);
  EXPECT_EQ(WithRowsAppended(xml, "g", {"<r>2</r>", "<r>3</r>"}),
            R"(<?xml version="1.0" encoding="UTF-8"?><a><g><r>1</r><r>2</r><r>3</r></g><g/></a>)");
  EXPECT_THROW(WithRowsAppended(xml, "h", {"<r/>"}), std::runtime_error);
  // A row must be well-formed XML itself.
  EXPECT_THROW(WithRowsAppended(xml, "g", {"<r>"}), std::runtime_error);
}

TEST(KeptRowsTest, AListHoldsWhatWasKeptInItInOrder) {
  KeptRows kept;
  kept.Add("issued", {"<r>1</r>"});
  kept.Add("other", {"<o/>"});
  // The second Add to "issued" comes after one to "other", so lists must stay separate and grow at
  // the end.
  kept.Add("issued", {"<r>2</r>", "<r>3</r>"});
  EXPECT_EQ(kept.Of("issued"), (std::vector<std::string>{"<r>1</r>", "<r>2</r>", "<r>3</r>"}));
  EXPECT_TRUE(kept.Of("none").empty());
}

}  // namespace
}  // namespace gateway

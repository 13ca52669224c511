/*
 * Fills a row template from XML elements, holds the resulting texts in named lists under a mutex,
 * and adds them to a later XML text. RowsOfElements and WithRowsAppended work on text alone and
 * know nothing of the store. KeepingAnswer and KeptListAnswer tie the store to script steps: one
 * adds its rows at each post, the other reads the list at each post, so a list answer shows what
 * was kept up to that moment. Both share ownership of the store, which lives as long as either.
 */
#include "gateway/kept_rows.h"

#include <algorithm>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace gateway {

namespace {

// The default flags drop an XML declaration; the extra one keeps it as a node, so that
// WithRowsAppended can write it out again.
pugi::xml_document Parsed(const std::string& xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration)) {
    throw std::runtime_error("kept rows: the text is no XML");
  }
  return document;
}

// Searches depth first below root, not root itself; without a match the node is null and its text
// reads as empty.
pugi::xml_node FirstNamed(const pugi::xml_node& root, const std::string& name) {
  return root.find_node(
      [&](const pugi::xml_node& node) { return node.type() == pugi::node_element && name == node.name(); });
}

// The text as an element's content: pugixml escapes it as it writes.
std::string EscapedForXml(const std::string& text) {
  pugi::xml_document document;
  document.append_child(pugi::node_pcdata).set_value(text.c_str());
  std::ostringstream escaped;
  document.save(escaped, "", pugi::format_raw | pugi::format_no_declaration);
  return escaped.str();
}

std::string WithoutSeparators(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

// With the template "je={{je:number}}" and a je of "1,234.50" the row is "je=1234.50". A place the
// pattern does not match, such as "{{a-b}}", stays in the row as written.
std::string RowOf(const pugi::xml_node& element, const std::string& rowTemplate) {
  static const std::regex kPlace(R"(\{\{([A-Za-z0-9_]+)(:number)?\}\})");
  std::string row;
  auto last = rowTemplate.cbegin();
  for (std::sregex_iterator it(rowTemplate.begin(), rowTemplate.end(), kPlace), end; it != end; ++it) {
    row.append(last, rowTemplate.cbegin() + it->position());
    std::string text = FirstNamed(element, (*it)[1].str()).text().get();
    row += EscapedForXml((*it)[2].matched ? WithoutSeparators(std::move(text)) : text);
    last = rowTemplate.cbegin() + it->position() + it->length();
  }
  row.append(last, rowTemplate.cend());
  return row;
}

}  // namespace

void KeptRows::Add(const std::string& list, const std::vector<std::string>& rows) {
  std::lock_guard lock(mutex_);
  std::vector<std::string>& kept = lists_[list];
  kept.insert(kept.end(), rows.begin(), rows.end());
}

std::vector<std::string> KeptRows::Of(const std::string& list) const {
  std::lock_guard lock(mutex_);
  auto found = lists_.find(list);
  return found != lists_.end() ? found->second : std::vector<std::string>{};
}

std::vector<std::string> RowsOfElements(const std::string& xml, const std::string& element,
                                        const std::string& rowTemplate) {
  struct Collector : pugi::xml_tree_walker {
    const std::string& name;
    const std::string& rowTemplate;
    std::vector<std::string> rows;
    Collector(const std::string& n, const std::string& t) : name(n), rowTemplate(t) {}
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && name == node.name()) rows.push_back(RowOf(node, rowTemplate));
      // True keeps the walk going into a match too, so an element nested in one of the same name
      // gets its own row.
      return true;
    }
  };
  pugi::xml_document document = Parsed(xml);
  Collector collector(element, rowTemplate);
  document.traverse(collector);
  return collector.rows;
}

std::string WithRowsAppended(const std::string& xml, const std::string& element,
                             const std::vector<std::string>& rows) {
  // Returns before parsing, so without rows neither the text nor the element is checked.
  if (rows.empty()) return xml;
  pugi::xml_document document = Parsed(xml);
  pugi::xml_node into = FirstNamed(document, element);
  if (!into) throw std::runtime_error("kept rows: the text has no <" + element + ">");
  for (const std::string& row : rows) {
    if (!into.append_buffer(row.data(), row.size())) throw std::runtime_error("kept rows: a row is no XML");
  }
  std::ostringstream text;
  // The flag only stops pugixml from adding a default declaration; one read from the text is still
  // written.
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return text.str();
}

AnswerMaker KeepingAnswer(AnswerMaker then, std::shared_ptr<KeptRows> kept, std::string list,
                          std::vector<std::string> rows) {
  return [then, kept, list, rows](const std::string& plainBody, const GatewayAnswer& scripted) {
    // The rows are added before then runs, so they stay kept even if it throws; three posts keep
    // three copies.
    kept->Add(list, rows);
    return then ? then(plainBody, scripted) : scripted;
  };
}

AnswerMaker KeptListAnswer(std::shared_ptr<const KeptRows> kept, std::string list,
                           std::function<std::string(const std::vector<std::string>& rows)> data) {
  return [kept, list, data](const std::string&, const GatewayAnswer& scripted) {
    GatewayAnswer answer = scripted;
    // Of hands out a copy, so data runs without holding the store's lock.
    answer.data = data(kept->Of(list));
    return answer;
  };
}

}  // namespace gateway

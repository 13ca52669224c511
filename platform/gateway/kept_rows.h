#pragma once
// Rows the simulated gateway keeps from what it answered, so that a later list answer shows them: an
// issue answered is listed afterwards, as the tax side remembers what it issued. Rows are XML element
// texts, kept per list name in the order they were kept; one store serves every task of a scenario.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gateway/gateway_script.h"

namespace gateway {

class KeptRows {
public:
  void Add(const std::string& list, const std::vector<std::string>& rows);
  std::vector<std::string> Of(const std::string& list) const;

private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<std::string>> lists_;
};

// One row per element of that name in the XML text (in document order): the template with each
// "{{name}}" replaced by the text of the element's first descendant of that name (escaped for XML;
// empty when there is none), and "{{name:number}}" by that text without its thousands separators.
// std::runtime_error when the text is no XML.
std::vector<std::string> RowsOfElements(const std::string& xml, const std::string& element,
                                        const std::string& rowTemplate);

// The XML text with the rows added after the children of its first element of that name; the text as it
// is when there are no rows. std::runtime_error when the text is no XML, has no such element or a row is
// no XML.
std::string WithRowsAppended(const std::string& xml, const std::string& element, const std::vector<std::string>& rows);

// Keeps the rows in the list each time its step answers a post, then answers as then does (the scripted
// answer when then is empty).
AnswerMaker KeepingAnswer(AnswerMaker then, std::shared_ptr<KeptRows> kept, std::string list,
                          std::vector<std::string> rows);

// The scripted answer with the data that data makes of the rows the list holds when the post comes.
AnswerMaker KeptListAnswer(std::shared_ptr<const KeptRows> kept, std::string list,
                           std::function<std::string(const std::vector<std::string>& rows)> data);

}  // namespace gateway

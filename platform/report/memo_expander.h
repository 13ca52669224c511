#pragma once
// Fills in the expressions of a memo's text. An expression stands in square brackets:
//   [dataset."field"]            the field of the dataset's current record (dataset by its user name)
//   [Func(arg, ...)]             a registered user function; arguments are 'text', numbers,
//                                dataset."field" (or <dataset."field">) and calls of registered functions
//   [Page#]                      the number of the page being printed
// Nothing else runs: there is no script.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class ExpressionScope {
public:
  virtual ~ExpressionScope() = default;
  // False when the dataset or field is unknown.
  virtual bool FieldValue(std::string_view dataSet, std::string_view field, std::string& value) = 0;
  // False when no function of that name (ignoring ASCII case) is registered.
  virtual bool CallFunction(std::string_view name, const std::vector<std::string>& args, std::string& value) = 0;
  virtual int PageNumber() const = 0;
};

// The text with every expression filled in; an expression that cannot be read or names something unknown
// is left out and described in error (the first such).
std::string ExpandMemoText(std::string_view text, ExpressionScope& scope, std::string& error);

}  // namespace report

#pragma once
// The Filter text of a dataset: comparisons of a field with a literal, joined by AND.
//   NAME = 'Li'        equal (text compared case-sensitively)
//   NAME = 'Li*'       a trailing * in a quoted literal: the value starts with "Li"
//   AGE <> 30          not equal; numbers and quoted text are converted to the field's type
//   [FULL NAME] = ''   a field name in brackets; '' and NULL match a null field
// A text outside this form raises EDatabaseError.

#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/field_value.h"

namespace vcl {

class TClientDataSet;

class DataSetFilter {
public:
  DataSetFilter() = default;  // accepts every record
  explicit DataSetFilter(std::string_view expression);

  bool Empty() const { return terms_.empty(); }
  // Whether the record the dataset's fields read now passes; an unknown field raises EDatabaseError.
  bool Accepts(const TClientDataSet& dataSet) const;

private:
  struct Term {
    std::string fieldName;
    bool equal = true;
    bool partial = false;
    FieldValue literal;
  };

  std::vector<Term> terms_;
};

}  // namespace vcl

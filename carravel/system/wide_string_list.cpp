/*
 * Keeps each text as one record of the pack, reads back the current record's text and orders
 * records with rtl::CompareText on their texts.
 */
#include "carravel/system/wide_string_list.h"

#include <memory>

#include "rtl/strings.h"

namespace carravel {

void TWideStringlist::Add(const std::string& text) { AddRecord(std::make_unique<TWideDataRec>(TWideDataRec{text})); }

void TWideStringlist::GetText(std::string& text) { text = CurrentRecord().text; }

int TWideStringlist::CompareData(const TWideDataRec& a, const TWideDataRec& b) {
  return rtl::CompareText(a.text, b.text);
}

}  // namespace carravel

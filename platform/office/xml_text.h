#pragma once
// Cell texts in workbook XML: characters XML cannot hold are written as "_xHHHH_", and a text that
// already holds such a sequence has its "_" written as "_x005F_" so that it reads back unchanged.

#include <string>

namespace office {

std::string EncodeCellText(const std::string& text);
std::string DecodeCellText(const std::string& text);

}  // namespace office

#pragma once
// A cell number as a workbook writes it: the shortest text that reads back as the same double.

#include <string>

namespace office {

std::string NumberText(double value);

}  // namespace office

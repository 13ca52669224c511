#pragma once
// The test driver's last step of a "pick" in either search edit: the row of the open pop-up chosen.

#include <string>

namespace controls {

class TIntelligentSearchBox;

// Chooses the row whose text (indent trimmed) is item, as a person clicks it. With no such row the
// pop-up is closed and vcl::driver::EDriverError names the box and the item.
void ChooseSearchRow(TIntelligentSearchBox& box, const std::string& item);

}  // namespace controls

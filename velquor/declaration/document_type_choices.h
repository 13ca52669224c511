#pragma once
// The identity-document type choice of the person filters: "请选择" first, then the names of the type
// table, their codes as the related items.

#include <string>

namespace controls {
class TNuvComboBox;
}

namespace velquor {

void FillDocumentTypeChoices(controls::TNuvComboBox& box);
// The related item of the chosen entry (the code of a type, an agency ...); "" for "请选择".
std::string ChosenRelatedItem(controls::TNuvComboBox& box);

}  // namespace velquor

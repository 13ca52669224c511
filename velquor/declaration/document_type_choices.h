#pragma once
// The identity-document type choice of the person filters: "请选择" first, then the names of the type
// table, their codes as the related items.

#include <string>

namespace controls {
class TNuvComboBox;
}

namespace velquor {

void FillDocumentTypeChoices(controls::TNuvComboBox& box);
// The chosen type's code; "" for "请选择".
std::string ChosenDocumentType(controls::TNuvComboBox& box);

}  // namespace velquor

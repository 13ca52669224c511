#pragma once
// The link words of an association row's "操作" cell: drawn centred in the cell, one separator apart (a
// blank unless told). The word under the mouse is found in a band reaching 5 pixels above and below the
// text.

#include <string>
#include <vector>

#include "vcl/graphics/font.h"
#include "vcl/graphics/geometry.h"

namespace ostrane {

// The words joined as the cell shows them.
std::string JoinLinkWords(const std::vector<std::string>& words, const std::string& separator = " ");
// The word under (x, y), or "" (between words, outside the band).
std::string CentredLinkAt(const vcl::TFont& font, const vcl::TRect& cell, const std::vector<std::string>& words, int x,
                          int y, const std::string& separator = " ");

}  // namespace ostrane

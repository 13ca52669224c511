#pragma once
// How a caption sits in its control: horizontally and vertically.

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment : uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };

// The DrawText flags that place one line of text so.
unsigned AlignmentFlags(TAlignment alignment);
unsigned VerticalAlignmentFlags(TVerticalAlignment alignment);

// The identifiers of the values, in order, as layout files write them.
const std::vector<std::string>& AlignmentNames();
const std::vector<std::string>& VerticalAlignmentNames();

}  // namespace vcl

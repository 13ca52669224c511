/*
 * Defines the shared frame colour, which starts non-zero and so applies.
 */
#include "controls/skin_frame_color.h"

namespace controls {

vcl::TColor SkinFrameColor = 0x0000FF;

}  // namespace controls

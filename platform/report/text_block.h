#pragma once
// The text of a memo laid out by pango, the same way for measuring and for drawing.

#include "report/prepared_page.h"

typedef struct _cairo cairo_t;

namespace report {

// Draws the memo's text into its rectangle on cr (units: pixels at 96 per inch).
void DrawTextBlock(cairo_t* cr, const PreparedItem& memo);
// The height the memo's text needs at the memo's width.
double MeasureTextHeight(const PreparedItem& memo);

}  // namespace report

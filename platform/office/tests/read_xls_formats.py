# Prints what xlrd reads from an .xls with its formatting, as JSON: per sheet its cells (value, bold,
# horizontal and vertical alignment, line styles left/right/top/bottom) and merges, and the number of
# cell formats in the workbook.
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheets = []
for sheet in book.sheets():
    cells = {}
    for row in range(sheet.nrows):
        for column in range(sheet.ncols):
            cell = sheet.cell(row, column)
            xf = book.xf_list[cell.xf_index]
            border = xf.border
            cells["%d,%d" % (column, row)] = [
                cell.value, book.font_list[xf.font_index].weight == 700, xf.alignment.hor_align,
                xf.alignment.vert_align,
                [border.left_line_style, border.right_line_style, border.top_line_style, border.bottom_line_style]]
    sheets.append({"name": sheet.name, "cells": cells, "merges": sorted(list(m) for m in sheet.merged_cells)})
print(json.dumps({"sheets": sheets, "formats": len(book.xf_list)}, sort_keys=True))

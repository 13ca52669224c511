# Prints what openpyxl reads from a workbook, as JSON: per sheet its cells (value and type), merges,
# validations, hidden columns and column widths.
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = [cell.value, cell.data_type, bool(cell.font and cell.font.b),
                                          cell.alignment.horizontal, cell.border.left.style]
    sheets.append({
        "name": sheet.title,
        "cells": cells,
        "merges": sorted(str(r) for r in sheet.merged_cells.ranges),
        "validations": [[str(v.sqref), v.formula1] for v in sheet.data_validations.dataValidation],
        "hidden": sorted(k for k, d in sheet.column_dimensions.items() if d.hidden),
        "widths": {k: d.width for k, d in sheet.column_dimensions.items() if d.customWidth},
    })
print(json.dumps(sheets, sort_keys=True))

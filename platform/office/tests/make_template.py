# Writes the export template the workbook tests edit: a title merged over A1:D1, a caption row, a
# validation on C3:C10 taking its list from the code-list sheet, column D hidden, B2 bold.
import sys

import openpyxl
from openpyxl.styles import Font
from openpyxl.worksheet.datavalidation import DataValidation

book = openpyxl.Workbook()
data = book.active
data.title = "Data"
codes = book.create_sheet("Codes")
for row, code in enumerate(["01", "02", "03"], 1):
    codes.cell(row, 1, code)
data["A1"] = "Title"
data.merge_cells("A1:D1")
for column, caption in enumerate(["No", "Name", "Kind", "Note"], 1):
    data.cell(2, column, caption)
data["B2"].font = Font(bold=True)
data["A3"] = "end"
validation = DataValidation(type="list", formula1="Codes!$A$1:$A$3")
data.add_data_validation(validation)
validation.add("C3:C10")
data.column_dimensions["D"].hidden = True
data.column_dimensions["C"].width = 20
book.save(sys.argv[1])

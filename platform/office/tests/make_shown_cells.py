# Writes a workbook whose first sheet holds, in column A, numbers and dates under the number formats a
# spreadsheet gives them (openpyxl as the independent writer); column B tells what each one shows.
import datetime
import sys

import openpyxl

CELLS = [
    (13800000000, "General", "13800000000"),
    (100000, "General", "100000"),
    (3000000, "General", "3000000"),
    (1 / 3, "General", "0.333333333333333"),
    (3500.5, "0.00", "3500.5"),
    (-7, "[Red]0.00", "-7"),
    (datetime.date(2024, 6, 1), "yyyy-mm-dd", "2024-06-01"),
    (datetime.date(2024, 6, 1), "mm-dd-yy", "2024-06-01"),  # built-in format 14
    (datetime.date(2026, 12, 1), 'yyyy"年"m"月"', "2026-12-01"),
    (datetime.datetime(2024, 6, 1, 8, 30), "yyyy-mm-dd hh:mm:ss", "2024-06-01 08:30:00"),
    (datetime.datetime(2026, 12, 1), "yyyy/m/d h:mm", "2026-12-01"),
    (datetime.time(8, 30), "h:mm", "08:30:00"),
]

book = openpyxl.Workbook()
sheet = book.active
for row, (value, number_format, shown) in enumerate(CELLS, 1):
    sheet.cell(row, 1, value).number_format = number_format
    sheet.cell(row, 2, shown)
book.save(sys.argv[1])

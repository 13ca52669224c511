#!/usr/bin/env python3
"""Writes an .xls with xlwt (a writer nobody here wrote): texts, numbers and dates as a clerk's sheet has
them, and enough long texts that the shared strings run on over CONTINUE records.
Usage: write_xls_with_xlwt.py PATH"""
import datetime
import sys

import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("人员")
month = xlwt.easyxf(num_format_str="YYYY-MM")
day_and_time = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
sheet.write(0, 0, "张三")
sheet.write(0, 1, 13800000000)
sheet.write(0, 2, 100000)
sheet.write(0, 3, 0.3)
sheet.write(0, 4, 3000000.5)
sheet.write(1, 0, datetime.date(2026, 12, 1), month)
sheet.write(1, 1, datetime.datetime(2026, 12, 1, 8, 30, 0), day_and_time)
sheet.write(1, 2, -7)
sheet.write(1, 3, "Ärger ärger")
# About 40 kB of distinct texts: the shared-string table continues over several records, some of them
# breaking inside a text.
for row in range(2, 402):
    sheet.write(row, 0, "%d号" % row + "社保费" * 30)
    sheet.write(row, 1, "line %d " % row + "x" * 90)
book.add_sheet("第二页").write(3, 2, "末")
book.save(sys.argv[1])

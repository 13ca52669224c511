# Writes a wage import file as a spreadsheet program saves one: wages as number cells and the months as
# date cells (xlwt for an .xls, openpyxl for an .xlsx; both independent writers). Usage: PATH
import datetime
import sys

HEADER = ["姓名", "证件类型", "证件号码", "原缴费工资（元）", "新缴费工资（元）", "生效年月起", "生效年月止"]
ROWS = [
    ["王五", "201", "110101199303033456", None, 100000, datetime.date(2026, 12, 1), None],
    ["张三", "201", "110101199001011234", None, 3000000, datetime.date(2026, 12, 1), datetime.date(2027, 6, 30)],
]

path = sys.argv[1]
if path.endswith(".xls"):
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    day = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for column, caption in enumerate(HEADER):
        sheet.write(0, column, caption)
    for row, values in enumerate(ROWS, 1):
        for column, value in enumerate(values):
            if isinstance(value, datetime.date):
                sheet.write(row, column, value, day)
            elif value is not None:
                sheet.write(row, column, value)
    book.save(path)
else:
    import openpyxl

    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(HEADER)
    for values in ROWS:
        sheet.append(values)
        for cell in sheet[sheet.max_row]:
            if isinstance(cell.value, datetime.date):
                cell.number_format = "yyyy/m/d"
    book.save(path)

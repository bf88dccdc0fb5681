"""Prints the cells and column widths of a BIFF2 to BIFF4 worksheet file as JSON,
read by xlrd with the Windows-1252 code page (the files carry no code page
record):  python3 read_xlrd.py <file>"""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], encoding_override="cp1252", formatting_info=True)
sheet = book.sheet_by_index(0)
json.dump({
    "biff": book.biff_version,
    "cells": [[[cell.ctype, cell.value] for cell in sheet.row(r)] for r in range(sheet.nrows)],
    "widths": {str(col): info.width for col, info in sheet.colinfo_map.items()},
}, sys.stdout, ensure_ascii=False)

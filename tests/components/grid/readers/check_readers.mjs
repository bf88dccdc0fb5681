// The spreadsheet files of the export writer, opened by the readers people
// use: LibreOffice Calc (headless, every file converted to CSV in one run with
// a profile of its own), SheetJS, and xlrd for the BIFF2 file.
//
//   node check_readers.mjs <excel_reader_samples program>
//
// Needs soffice, the root's npm packages (xlsx) and Debian's python3-xlrd
// (run by /usr/bin/python3, the interpreter Debian's package belongs to).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { csvOfSpreadsheets } from '../../../browser/soffice.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../../../package.json'));
const XLSX = require('xlsx');

const sheets = ['biff2', 'biff3', 'biff4', 'biff5'];
const files = [...sheets, 'records', 'wide'];

// The sheet every BIFF setting writes, as LibreOffice's CSV shows it (a
// Boolean cell reads as 1; the date is written as text), line ends "\n",
// no trailing one.
const sheetCsv =
  '"Number","Integer","Label","Boolean","Blank","Date"\n' +
  '1234.5,42,"Müller & Söhne",1,,"03/15/2024 10:30:00"';
const recordsCsv = '"Bold",2.5';
// 64-bit integers: numbers while a double holds them exactly, their digits as text beyond. (LibreOffice
// shows a number of more than 15 digits in its general format rounded; SheetJS below reads its exact value.)
const wideCsv = '"Id","Above 32 bits","2^53","Beyond 2^53","Least"\n' +
  '7,4006381333001,9.00719925474099E+015,"9007199254740993","-9223372036854775808"';
const wideCells = {
  A1: ['s', 'Id'], B1: ['s', 'Above 32 bits'], C1: ['s', '2^53'], D1: ['s', 'Beyond 2^53'], E1: ['s', 'Least'],
  A2: ['n', 7], B2: ['n', 4006381333001], C2: ['n', 9007199254740992], D2: ['s', '9007199254740993'],
  E2: ['s', '-9223372036854775808'],
};
// The same cells as SheetJS reads them (type, value); the blank has none.
const sheetCells = {
  A1: ['s', 'Number'], B1: ['s', 'Integer'], C1: ['s', 'Label'], D1: ['s', 'Boolean'], E1: ['s', 'Blank'],
  F1: ['s', 'Date'], A2: ['n', 1234.5], B2: ['n', 42], C2: ['s', 'Müller & Söhne'], D2: ['b', true],
  F2: ['s', '03/15/2024 10:30:00'],
};
// And as xlrd reads them: [cell type, value] (1 text, 2 number, 4 Boolean, 6 blank).
const xlrdRows = [
  [[1, 'Number'], [1, 'Integer'], [1, 'Label'], [1, 'Boolean'], [1, 'Blank'], [1, 'Date']],
  [[2, 1234.5], [2, 42], [1, 'Müller & Söhne'], [4, 1], [6, ''], [1, '03/15/2024 10:30:00']],
];

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.error(`FAIL ${name}${detail ? `: ${detail}` : ''}`);
  }
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

const samplesProgram = process.argv[2];
if (!samplesProgram) {
  console.error('usage: node check_readers.mjs <excel_reader_samples program>');
  process.exit(2);
}

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zq-excel-readers-'));
try {
  execFileSync(samplesProgram, [tmp], { stdio: 'inherit' });
  const xls = (f) => path.join(tmp, `${f}.xls`);

  // LibreOffice: one start-up for all files, through the helper the browser
  // tests use (asynchronous, with a scaled budget).
  let csvs = [];
  try {
    csvs = await csvOfSpreadsheets(files.map(xls), tmp);
    check('LibreOffice runs', true);
  } catch (e) {
    check('LibreOffice runs', false, e.message);
  }
  const csv = (f) => csvs[files.indexOf(f)] ?? '(no file)';
  for (const f of sheets) check(`LibreOffice ${f}`, csv(f) === sheetCsv, JSON.stringify(csv(f)));
  check('LibreOffice records', csv('records') === recordsCsv, JSON.stringify(csv('records')));
  check('LibreOffice wide', csv('wide') === wideCsv, JSON.stringify(csv('wide')));

  // SheetJS.
  for (const f of sheets) {
    const wb = XLSX.readFile(xls(f), { sheetStubs: true });
    const ws = wb.Sheets[wb.SheetNames[0]];
    const cells = Object.fromEntries(
      Object.entries(ws).filter(([k, c]) => !k.startsWith('!') && c.t !== 'z').map(([k, c]) => [k, [c.t, c.v]]));
    check(`SheetJS ${f}`, same(cells, sheetCells), JSON.stringify(cells));
  }

  {
    const wb = XLSX.readFile(xls('wide'));
    const ws = wb.Sheets[wb.SheetNames[0]];
    const cells = Object.fromEntries(
      Object.entries(ws).filter(([k]) => !k.startsWith('!')).map(([k, c]) => [k, [c.t, c.v]]));
    check('SheetJS wide', same(cells, wideCells), JSON.stringify(cells));
    check('SheetJS wide range', ws['!ref'] === 'A1:E2', ws['!ref']);
  }

  // xlrd: BIFF2 with the Windows-1252 code page, column widths included.
  const read = JSON.parse(execFileSync('/usr/bin/python3', [path.join(here, 'read_xlrd.py'), xls('biff2')],
    { encoding: 'utf8' }));
  check('xlrd biff2 version', read.biff === 20, String(read.biff));
  check('xlrd biff2 cells', same(read.cells, xlrdRows), JSON.stringify(read.cells));
  check('xlrd biff2 column width', same(read.widths, { 2: 20 * 256 }), JSON.stringify(read.widths));
} finally {
  fs.rmSync(tmp, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// Makes sheet-formulas.json, the fixed table that sheet.test.mjs checks the spreadsheet's formulas against:
// each formula below is calculated by LibreOffice Calc over the same few cells, and its value (type and
// content) is written into the table. Run it again only when the list changes (LibreOffice is installed by
// scripts/setup.sh):
//
//   node tests/browser/www/sheet-formulas.make.mjs
//
// The formulas are written as a spreadsheet user types them (commas between arguments, A1 references): the
// sheet reads them so, and Calc reads them so through the "msoxl:" formula prefix of its ODF reader. What
// Calc and Excel do alike is checked here; where the two part ways (a Boolean in a referenced range counts
// in Calc, not in Excel), the sheet keeps to Excel's rule and sheet.test.mjs lists the case on its own.
// The typed texts are read by Calc's text import with "detect special numbers", as if typed into a cell.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";

// The cells the formulas read: a number, a text (a formula's), an empty cell.
const fixture = [
  ["A1", 1], ["A2", 2], ["A3", 3], ["A4", { formula: '="5"' }], ["A6", "abc"], ["A7", 0.1], ["A8", -2.385],
  ["B1", 2], ["C1", 3], ["D1", true], ["D2", "x"], ["C2", 12120.96], ["C3", 3.6], ["C4", 3367.6],
];

const formulas = [
  // Operators: precedence and associativity.
  "=-4^4", "=3^3^2", "=2^-2", "=-2^2", "=2*3^2", "=-2%", "=2^50%", "=10-2-3", "=12/2/3", "=1+2*3", "=(1+2)*3",
  "=2^3-4/2", "=1+2&3", "=1&2+3", "=1+2=3", "=1<2=TRUE", "=-(2)^2", "=--3", "=+-3", "=-A1^2", "=5%%", "=-A2%", "=2-3^2",
  "=4^0.5",
  // Comparing numbers, texts and empty cells.
  '="10"<=B1', '="10">B1', '="a"<"B"', '="abc"<"abd"', '=1<"0"', '="1"=1', "=A5=0", '=A5=""', "=A5<1", '="Z"<"a"',
  '="ab"<"abc"', '=A4=5', '=A4>100', "=TRUE=TRUE", "=A1=1", '=A6>A1',
  // Texts and Booleans in arithmetic.
  '="3"+1', "=A4+1", '=" 3 "+1', '="1e3"+1', '="abc"+1', '=""+1', "=A6+1", "=TRUE+1", "=A5+1", '=A5&"x"', '="0x1A"+1',
  "=FALSE*5", '="-2"*"3"',
  // Numbers as text: 15 significant digits.
  '=0.1+0.2&""', '=1/3&""', '=2/3&""', '=1E+15&""', '=0.00001&""',
  '=1E-10&""', '=-1.5&""', '=100&""', '=1234567.891&""', '=C3*C4&""', '=C2&""', '=0.1*3&""',
  '=123456789012345&""', '=0.000123456789012345678&""', '=-1/3&""', '=99999999999999.9&""',
  '=999999999999999&""', "=C3*C4",
  // Aggregates: a Boolean or a text typed as an argument counts, in a referenced cell or range it does not.
  "=SUM(C1,TRUE)", "=SUM(A1:A6)", '=SUM("abc",1)', "=AVERAGE(A1:A6)", "=AVERAGE(1,TRUE)",
  "=COUNT(A1:A8)", '=COUNT(1,"3","x")', "=MIN(A1:A7)", "=MAX(A4:A6)", "=SUM(A4)", "=SUM(1/0,1)", '=CONCATENATE(1/3,"x")',
  "=MIN(A4:A6)", "=SUM(A1:A3,A4,10)", "=AVERAGE(A4:A6)", "=SUM(A5)", "=COUNT(A4:A6)", "=MAX(-1,FALSE)",
  "=SUM(A1:A3)*2", "=SUM()",
  // ROUND on the decimal value.
  "=ROUND(-2.385,2)", "=ROUND(2.345,2)", "=ROUND(1.005,2)", "=ROUND(2.5,0)", "=ROUND(-2.5,0)", "=ROUND(1234.5678,-2)",
  "=ROUND(2.345,1.9)", "=ROUND(0.285,2)", "=ROUND(A8,2)", "=ROUND(-0.5,0)", "=ROUND(1.15,1)", "=ROUND(8.345,2)",
  "=ROUND(0.1+0.2,15)", "=ROUND(123456.785,2)", '=ROUND("2.5",0)', "=ROUND(TRUE,0)", "=ROUND(A1/3,4)", "=ROUND(0.00000012345,10)", "=ROUND(1.5E+21,2)",
  // IF and errors.
  "=IF(0,1,2)", "=IF(A5,1,2)", '=IF(1,"a")', '=IF(0,"a")', "=IF(1/0,1,2)", "=1/0", "=NOPE(1)", '=(1/0)&"x"', "=1/0=1",
  '=IF(A6="abc",A1,A2)', "=IF(-1,1,2)", "=IF(0.5,1,2)",
];

// Where Calc parts from Excel the sheet keeps to Excel's rule (Calc's Booleans are numbers, its texts compare
// by case by default, its exponents have three digits, a text typed as an argument of SUM is no number to it):
// the values Excel gives, with Calc's beside them for the record.
const excel = [
  ["=SUM(D1:D3,1)", "number", 1], ["=SUM(D1)", "number", 0], ["=AVERAGE(A3,D1:D2)", "number", 3], ["=COUNT(D1:D3)", "number", 0],
  ["=D1", "boolean", true], ['=SUM(A1,"3")', "number", 4], ['=MIN("2",5)', "number", 2], ['="A"="a"', "boolean", true],
  ['="b"<>"B"', "boolean", false], ['=TRUE&""', "text", "TRUE"], ["=CONCATENATE(TRUE,A1)", "text", "TRUE1"],
  ['=1E+20&""', "text", "1E+20"], ['=123456789012345678&""', "text", "1.23456789012346E+17"], ["=TRUE=1", "boolean", false],
  ['=TRUE>"a"', "boolean", true],
];

// Texts as a user types them into a cell.
const typed = ["12", "-3.5", "+5", ".5", "1.", "00012", "1e3", "1.5E-2", " 12", "12 ", "5%", "5 %", "12.50%", "-12.5%",
  "TRUE", "true", "False", "0x1A", "1e", "Infinity", "0x", "--5", "abc", "NaN", "1_000", "0b11", "-0"];

const xmlText = (s) => String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

function cellXml(v) {
  if (v === undefined) return "<table:table-cell/>";
  if (typeof v === "number") return `<table:table-cell office:value-type="float" office:value="${v}"/>`;
  if (typeof v === "boolean") return `<table:table-cell office:value-type="boolean" office:boolean-value="${v}"/>`;
  if (typeof v === "string") return `<table:table-cell office:value-type="string"><text:p>${xmlText(v)}</text:p></table:table-cell>`;
  return `<table:table-cell table:formula="msoxl:${xmlText(v.formula)}"/>`;
}

// The fixture in columns A to C, the formulas in column F, one a row.
function fods() {
  const at = {};
  for (const [ref, v] of fixture) at[ref] = v;
  const all = formulas.concat(excel.map((e) => e[0]));
  const rows = Math.max(12, all.length);
  let body = "";
  for (let r = 1; r <= rows; r++) {
    const cells = ["A", "B", "C", "D", "E"].map((c) => cellXml(at[c + r]));
    cells.push(r <= all.length ? cellXml({ formula: all[r - 1] }) : "<table:table-cell/>");
    body += `<table:table-row>${cells.join("")}</table:table-row>\n`;
  }
  return `<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" xmlns:msoxl="http://schemas.microsoft.com/office/excel/formula" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Sheet1">
${body}</table:table></office:spreadsheet></office:body></office:document>
`;
}

const unescape = (s) => s.replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");

// A cell of Calc's flat output as [type, value]: "number", "text", "boolean" or "error" (the shown code).
function valueOf(cellXmlText) {
  const attr = (name) => { const m = new RegExp(`${name}="([^"]*)"`).exec(cellXmlText); return m ? unescape(m[1]) : null; };
  const type = attr("calcext:value-type") || "empty";
  const shown = (/<text:p>([^<]*)<\/text:p>/.exec(cellXmlText) || [, ""])[1];
  switch (type) {
    case "float": case "percentage": case "currency": return ["number", Number(attr("office:value"))];
    case "boolean": return ["boolean", attr("office:boolean-value") === "true"];
    case "string": return ["text", attr("office:string-value") ?? unescape(shown)];
    case "error": return ["error", unescape(shown)];
    default: return [type, null];
  }
}

// The cells of a flat document's first table, row by row (repeated cells spread out).
function cellsOf(xml) {
  const rows = [];
  for (const row of xml.match(/<table:table-row[^>]*>[\s\S]*?<\/table:table-row>/g) || []) {
    const cells = [];
    for (const c of row.match(/<table:table-cell[^>]*\/>|<table:table-cell[^>]*>[\s\S]*?<\/table:table-cell>/g) || []) {
      const n = Number((/table:number-columns-repeated="(\d+)"/.exec(c) || [, 1])[1]);
      for (let i = 0; i < Math.min(n, 16); i++) cells.push(c);
    }
    const n = Number((/^<table:table-row[^>]*table:number-rows-repeated="(\d+)"/.exec(row) || [, 1])[1]);
    for (let i = 0; i < Math.min(n, 4); i++) rows.push(cells);
  }
  return rows;
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), "lo-sheet-formulas-"));
try {
  fs.writeFileSync(path.join(dir, "formulas.fods"), fods());
  fs.writeFileSync(path.join(dir, "typed.csv"), typed.map((t) => `"${t}"`).join("\n") + "\n");
  const soffice = (args) => execFileSync("soffice", [`-env:UserInstallation=${pathToFileURL(path.join(dir, "profile")).href}`,
    "--headless", "--norestore", "--nolockcheck", ...args], { stdio: "ignore", timeout: 300_000 });
  const out = path.join(dir, "out");
  soffice(["--convert-to", "fods", "--outdir", out, path.join(dir, "formulas.fods")]);
  // Quoted fields too are read as typed (field 7 "quoted field as text" off, field 8 "detect special numbers" on).
  soffice(["--infilter=Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true", "--convert-to", "fods", "--outdir", out,
    path.join(dir, "typed.csv")]);
  const calc = cellsOf(fs.readFileSync(path.join(out, "formulas.fods"), "utf8"));
  const typedCells = cellsOf(fs.readFileSync(path.join(out, "typed.fods"), "utf8"));
  const table = {
    made: "by tests/browser/www/sheet-formulas.make.mjs with " + execFileSync("soffice", ["--version"]).toString().trim(),
    fixture: fixture.map(([ref, v]) => [ref, v]),
    formulas: formulas.map((f, i) => [f, ...valueOf(calc[i][5])]),
    excel: excel.map((e, i) => [...e, "Calc: " + valueOf(calc[formulas.length + i][5]).join(" ")]),
    typed: typed.map((t, i) => [t, ...valueOf(typedCells[i][0])]),
  };
  const json = JSON.stringify(table, null, 0).replace(/\],\[/g, "],\n[").replace(/:\[\[/g, ":[\n[");
  fs.writeFileSync(new URL("./sheet-formulas.json", import.meta.url), json + "\n");
} finally {
  fs.rmSync(dir, { recursive: true, force: true });
}

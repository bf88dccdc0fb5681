// Spreadsheet files read back as LibreOffice reads them: the browser tests of
// exports convert the downloaded files to CSV with a headless soffice.
import { execFile } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { scaled } from "./time.mjs";

// One soffice run on a fresh profile (first start included) takes some seconds on an idle machine and
// minutes on a busy one; the budget is for one run and is scaled (time.mjs).
const RUN_BUDGET_MS = 300_000;

function run(args, budgetMs) {
  return new Promise((resolve, reject) => {
    // Asynchronous, so that the harness's budgets and the page's events go on while soffice works.
    execFile("soffice", args, { timeout: budgetMs, killSignal: "SIGKILL", maxBuffer: 16 << 20 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`soffice ${error.killed ? `did not finish within ${budgetMs / 1000} s` : "failed"}: ${error.message}\n${stdout}${stderr}`));
      else resolve();
    });
  });
}

/**
 * Converts the spreadsheet files `files` to CSV in one soffice start-up (its profile and the CSV files in
 * the folder `dir`, which the caller removes) and answers the CSV text of each, in order, with "\n" line
 * ends and no trailing line end. A first start on a fresh profile may end before it converts anything; the
 * files still missing are converted once more on the profile it made.
 */
export async function csvOfSpreadsheets(files, dir) {
  const out = path.join(dir, "csv");
  fs.mkdirSync(out, { recursive: true });
  const csvPath = (f) => path.join(out, path.basename(f).replace(/\.[^.]*$/, ".csv"));
  const convert = (list) => run([
    `-env:UserInstallation=${pathToFileURL(path.join(dir, "profile")).href}`,
    "--headless", "--norestore", "--nolockcheck",
    "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", out, ...list,
  ], scaled(RUN_BUDGET_MS));
  await convert(files);
  const missing = files.filter((f) => !fs.existsSync(csvPath(f)));
  if (missing.length) await convert(missing);
  return files.map((f) => fs.readFileSync(csvPath(f), "utf8").replace(/\r\n/g, "\n").trimEnd());
}

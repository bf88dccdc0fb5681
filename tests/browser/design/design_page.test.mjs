// The design page of a control: written as "{GUID}.htm" into the design
// folder that the environment names, then opened in headless Chromium from
// that folder (the web files folder beside it), it shows the control's
// widget with the theme applied and no script error.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const designDir = fs.mkdtempSync(path.join(os.tmpdir(), "zq-design-"));
const pageFile = execFileSync(path.join(process.env.ZQ_BIN_DIR, "zq_design_page_writer"), [], {
  env: { ...process.env, IWZQJQCompsFiles: designDir },
  encoding: "utf8",
}).trim();

export const server = { static: [designDir, "www/files"] };
// Removed when the run ends: the page may still ask its folder for something after the last step.
process.on("exit", () => fs.rmSync(designDir, { recursive: true, force: true }));

export default async function (page, t) {
  t.assert.match(pageFile, /^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}\.htm$/);
  const text = fs.readFileSync(path.join(designDir, pageFile), "utf8");
  t.assert.ok(text.startsWith("<!DOCTYPE HTML><html><head>"), text.slice(0, 80));

  await page.goto(t.url("/" + encodeURIComponent(pageFile)));
  const button = page.locator("#DESIGNBUTTON1.dsnbtn > button");
  await button.waitFor();
  // The widget's start-up script ran: jQuery UI made it a themed button.
  await page.waitForFunction(() => document.querySelector("#DESIGNBUTTON1 button").classList.contains("ui-button"));
  t.assert.equal(await button.textContent(), "Go <now>");
  const sheet = await page.evaluate(() => document.querySelector("#submitform_stylesheet link").getAttribute("href"));
  t.assert.equal(sheet, "ui-themes/start/jquery-ui.css");
  // The theme's style sheet reached the widget.
  const border = await button.evaluate((b) => getComputedStyle(b).borderTopStyle);
  t.assert.equal(border, "solid");
  t.assert.equal(await page.evaluate(() => document.body.style.overflow), "hidden");
}

// The form laid out by an HTML template without a form tag of the
// framework renders (controls in their placeholders) and posts.
import { serverCommand, TRICKY } from "./common.mjs";

export const server = serverCommand("--template");

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "template");
  t.assert.equal(await page.locator("#tpl #EDIT1").count(), 1);
  t.assert.equal(await page.locator("form#SubmitForm").count(), 0, "no form tag of the framework");
  await page.fill("#EDIT1", "from template");
  await page.fill("#MEMO1", TRICKY);
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT")]);
  t.assert.equal(await page.textContent("#LABELSUBMIT"), "submitted:same:from template");
  // Callbacks work in template mode too.
  await page.click("#BTNCALL");
  await page.waitForFunction(() => document.getElementById("LABELSAME").textContent === "same");
}

// A full post reaches the button's handler with the changed inputs applied,
// and tricky text survives the post and the page written afterwards.
import { serverCommand, TRICKY } from "./common.mjs";

export const server = serverCommand();

export default async function (page, t) {
  await page.goto(t.url("/"));
  await page.fill("#EDIT1", "posted <value>");
  await page.fill("#MEMO1", TRICKY);
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT")]);
  t.assert.equal(await page.textContent("#LABELSUBMIT"), "submitted:same:posted <value>");
  t.assert.equal(await page.inputValue("#EDIT1"), "posted <value>");
  t.assert.equal(await page.inputValue("#MEMO1"), TRICKY.replace(/\r\n/g, "\n"));
  // Unchanged inputs are not posted again: the edit keeps the server's text.
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT")]);
  t.assert.equal(await page.textContent("#LABELSUBMIT"), "submitted:same:posted <value>");
}

// A form of framework controls renders without a script error; a callback
// applies the inputs the browser marked changed (and only those) before its
// handler runs; the server's changes reach the page as "control" updates;
// an edit's OnAsyncChange reaches its handler; tricky text survives.
import { serverCommand, TRICKY, callbacksIdle } from "./common.mjs";

export const server = serverCommand();

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Web framework test");
  t.assert.equal(await page.evaluate(() => typeof IWCLForm === "object" && IWCLForm !== null), true);
  t.assert.equal(await page.textContent("#LABEL1"), "start");

  // Typed: marked changed. Set by script without events: not marked.
  await page.fill("#EDIT1", "typed text");
  await page.evaluate(() => { document.getElementById("EDIT2").value = "sneaked"; });
  await page.fill("#MEMO1", TRICKY);
  await page.click("#BTNCALL");
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent !== "start");
  await callbacksIdle(page);
  t.assert.equal(await page.textContent("#LABEL1"), "got:typed text|");
  // The server's edit change arrived with no script of the test.
  t.assert.equal(await page.inputValue("#EDIT3"), "from server");
  // The memo's text reached the server unchanged and came back unchanged.
  t.assert.equal(await page.textContent("#LABELSAME"), "same");
  t.assert.equal(await page.inputValue("#MEMO2"), TRICKY.replace(/\r\n/g, "\n"));

  // OnAsyncChange of an edit.
  await page.fill("#EDIT4", "Ωμέγα = 1");
  await page.press("#EDIT4", "Tab");
  await page.waitForFunction(() => document.getElementById("LABELCHANGE").textContent !== "");
  t.assert.equal(await page.textContent("#LABELCHANGE"), "changed:Ωμέγα = 1");

  // Callbacks queue: two fired at once both run, one after the other.
  await page.evaluate(() => {
    window.__done = [];
    executeAjaxEvent("", null, "BTNCALL.DoOnAsyncClick", true, () => window.__done.push(1), true);
    executeAjaxEvent("", null, "BTNCALL.DoOnAsyncClick", true, () => window.__done.push(2), true);
  });
  await page.waitForFunction(() => window.__done.length === 2);
  t.assert.deepEqual(await page.evaluate(() => window.__done), [1, 2]);
}

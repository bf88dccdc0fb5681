// A full post reaches the button's handler with the changed inputs applied,
// and tricky text survives the post and the page written afterwards.
import { serverCommand, TRICKY } from "./common.mjs";

export const server = serverCommand();

/** The fields of a multipart post: name -> value. */
function fields(body) {
  const out = {};
  for (const m of body.matchAll(/name="([^"]*)"\r\n\r\n([\s\S]*?)\r\n--/g)) out[m[1]] = m[2];
  return out;
}

export default async function (page, t) {
  const posts = [];
  page.on("request", (r) => {
    if (r.method() === "POST" && r.isNavigationRequest()) posts.push(fields(r.postData() || ""));
  });
  await page.goto(t.url("/"));
  // The controls sit inside the submit form, yet the post carries only the
  // form's own fields and the changed inputs, a check box as "on"/"off".
  t.assert.equal(await page.evaluate(() => document.getElementById("EDIT2").form.id), "SubmitForm");
  await page.fill("#EDIT1", "posted <value>");
  await page.fill("#MEMO1", TRICKY);
  await page.click("#CHECK_CHECKBOX");
  await page.click("#CHECK_CHECKBOX");
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT")]);
  t.assert.equal(await page.textContent("#LABELSUBMIT"), "submitted:same:posted <value>");
  t.assert.deepEqual(Object.keys(posts[0]).filter((n) => !n.startsWith("IW_")).sort(), ["CHECK", "EDIT1", "MEMO1"]);
  t.assert.equal(posts[0].CHECK, "off");
  t.assert.equal(posts[0].IW_Changed.split(",").sort().join(","), "CHECK,EDIT1,MEMO1");
  t.assert.equal(posts[0].IW_Action, "BTNSUBMIT");
  t.assert.equal(await page.inputValue("#EDIT1"), "posted <value>");
  t.assert.equal(await page.inputValue("#MEMO1"), TRICKY.replace(/\r\n/g, "\n"));
  // Unchanged inputs are not posted again: the edit keeps the server's text.
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT")]);
  t.assert.equal(await page.textContent("#LABELSUBMIT"), "submitted:same:posted <value>");
  t.assert.deepEqual(Object.keys(posts[1]).filter((n) => !n.startsWith("IW_")), []);
  t.assert.equal(posts[1].IW_Changed, "");
}

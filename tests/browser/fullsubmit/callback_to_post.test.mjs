// A click runs its event by callback; the handler answers with FullSubmit;
// the browser then posts the whole form for the same event, with the browser
// parameter's value (text that needs escaping on every road), and the page
// comes back from the post with what the submit road of the handler saw.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_fullsubmit_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

/** The fields of a multipart/form-data body. */
function formFields(body) {
  const fields = new Map();
  const re = /name="([^"]*)"\r\n\r\n([\s\S]*?)\r\n--/g;
  for (let m; (m = re.exec(body)); ) fields.set(m[1], m[2]);
  return fields;
}

export default async function (page, t) {
  const posts = [];
  page.on("request", (r) => {
    if (r.method() === "POST") posts.push(r.postData() || "");
  });
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "FullSubmit test");
  t.assert.equal(await page.textContent("#LABEL1"), "none");

  const row = `a&b="c" </script> 'd' \\ é`;
  await page.evaluate((v) => {
    window.zqRow = v;
    window.__beforePost = true;
  }, row);
  await Promise.all([page.waitForNavigation(), page.click("#BOX1")]);

  // A fresh page: the post replaced the one the callback ran in.
  t.assert.equal(await page.evaluate(() => window.__beforePost), undefined);
  t.assert.equal(await page.textContent("#LABEL1"), `callbacks 1, submits 1, row ${row}, from Box1`);

  // First the callback, then a full post of the form for the box.
  t.assert.equal(posts.length, 2);
  const callback = new URLSearchParams(posts[0]);
  t.assert.equal(callback.get("ajaxevent"), "JQClickOptions.OnClick");
  const post = formFields(posts[1]);
  t.assert.equal(post.get("IW_Action"), "BOX1");
  const param = new URLSearchParams(post.get("IW_ActionParam"));
  t.assert.equal(param.get("submitevent"), "JQClickOptions.OnClick");
  t.assert.equal(param.get("row"), row);
}

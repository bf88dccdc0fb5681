// The asynchronous re-render in a browser: a callback re-renders a region
// holding a child control (old method): the new markup replaces the old, the
// child's init runs once, its hidden input keeps a value with quotes, the
// missing script and style files load once; two lazy re-renders in one
// callback define two different content functions; a non-visual component
// renders its client object and script, raises a server event and re-renders
// itself; a frame with create and destroy events works inside the form; a
// region re-rendered keeping its position stays at the same place among its
// siblings, on the form and inside a framework region; two hundred
// re-renders leave no script element behind.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_rerender_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const VALUE = "say \"hi\" & 'bye' </script>";

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

function hit(page, mode) {
  return page.evaluate(
    (m) => executeAjaxEvent("&ajaxevent=OnHit&mode=" + m, null, "COMP1.DoAjaxRequest", true, null, true), mode);
}

function hiddenValues(page, name) {
  return page.evaluate(
    (n) => Array.from(getSubmitForm().querySelectorAll("input")).filter((i) => i.name === n).map((i) => i.value),
    name);
}

export default async function (page, t) {
  const answers = [];
  const requested = {};
  page.on("request", (r) => {
    const u = new URL(r.url()).pathname;
    requested[u] = (requested[u] || 0) + 1;
  });
  page.on("response", async (r) => {
    if (r.request().method() === "POST") answers.push(await r.text());
  });
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Rerender test");
  await page.waitForFunction(() => window.rrChildInits === 2);  // two children
  t.assert.equal(await page.evaluate(() => window.rrCompInits), 1);
  t.assert.equal(await page.evaluate(() => typeof COMP1IWCL), "object");
  t.assert.deepEqual(await hiddenValues(page, "CHILD1_VAL"), [VALUE]);
  t.assert.ok((await page.textContent("body")).includes("in frame"));

  // Old method: the region is replaced, init runs once, files load once.
  await hit(page, "old");
  await page.waitForFunction(() => document.getElementById("CHILD1").textContent === "hit 1");
  await idle(page);
  t.assert.equal(await page.locator("#REGION1").count(), 1);
  t.assert.equal(await page.locator("#CHILD1").count(), 1);
  t.assert.equal(await page.evaluate(() => window.rrChildInits), 3);
  t.assert.equal(await page.evaluate(() => window.rrExtraLoads), 1);
  t.assert.deepEqual(await hiddenValues(page, "CHILD1_VAL"), [VALUE]);
  await page.waitForFunction(() => getComputedStyle(document.getElementById("CHILD1")).color === "rgb(1, 2, 3)");
  t.assert.equal(await page.textContent("#LABEL1"), "hits:1:create;");

  await hit(page, "old");
  await page.waitForFunction(() => document.getElementById("CHILD1").textContent === "hit 2");
  await idle(page);
  t.assert.equal(await page.evaluate(() => window.rrChildInits), 4);
  t.assert.equal(await page.evaluate(() => window.rrExtraLoads), 1);
  t.assert.equal(requested["/rr/extra.js"], 1);
  t.assert.equal(requested["/rr/extra.css"], 1);
  t.assert.equal(await page.locator('link[href="/rr/extra.css"]').count(), 1);
  t.assert.deepEqual(await hiddenValues(page, "CHILD1_VAL"), [VALUE]);

  // Lazy method, twice in one callback: two different content functions.
  answers.length = 0;
  await hit(page, "lazy2");
  await page.waitForFunction(() => window.rrAfter === 1);
  await page.waitForFunction(() => (document.getElementById("CHILD2") || {}).textContent === "lazy 3");
  await page.waitForFunction(() => (document.getElementById("CHILD1") || {}).textContent === "hit 3");
  await idle(page);
  const names = new Set(answers.join("").match(/function ZQGetContent_[A-Za-z0-9]{6}\(/g));
  t.assert.equal(names.size, 2);
  t.assert.equal(await page.locator("#REGION1").count(), 1);
  t.assert.equal(await page.locator("#REGION2").count(), 1);
  t.assert.equal(await page.evaluate(() => window.rrChildInits), 6);
  t.assert.equal(await page.evaluate(() => window.rrExtra2Loads), 1);
  t.assert.equal(await page.evaluate(() => window.rrExtraLoads), 1);
  await page.waitForFunction(() => getComputedStyle(document.getElementById("CHILD2")).color === "rgb(4, 5, 6)");
  t.assert.deepEqual(await hiddenValues(page, "CHILD2_VAL"), [VALUE]);
  t.assert.deepEqual(await hiddenValues(page, "CHILD1_VAL"), [VALUE]);

  // The component re-renders itself: its script runs again.
  await hit(page, "comp");
  await page.waitForFunction(() => window.rrCompInits === 2);
  await idle(page);
  t.assert.equal(await page.evaluate(() => typeof COMP1IWCL), "object");

  // Many re-renders, by both methods: the page holds as many script
  // elements after them as before (none is left behind by a re-render).
  const scripts = () => page.evaluate(() => document.getElementsByTagName("script").length);
  const before = await scripts();
  await t.step("200 re-renders", async () => {
    for (let i = 0; i < 200; i++) {
      const inits = await page.evaluate(() => window.rrChildInits);
      const lazy = i % 2 === 1;
      await hit(page, lazy ? "lazy2" : "old");
      await page.waitForFunction((n) => window.rrChildInits === n, inits + (lazy ? 2 : 1));
      await idle(page);
    }
  });
  t.assert.equal(await scripts(), before);

  // Keep position: the new markup takes the old one's place among its
  // siblings (the submit form's children, or the holding region's).
  const place = (id) =>
    page.evaluate((i) => {
      const el = document.getElementById(i);
      return el ? { parent: el.parentNode.id, index: Array.from(el.parentNode.children).indexOf(el),
                    next: el.nextElementSibling && el.nextElementSibling.id, text: el.textContent,
                    copies: document.querySelectorAll("#" + i).length,
                    temp: document.querySelectorAll("[id$='_temp_id']").length } : null;
    }, id);
  for (const [mode, id, parent, next] of [["keep", "KEPT1", "SubmitForm", "AFTER1"], ["keepin", "KEPT2", "HOLDER", "AFTER2"]]) {
    const before = await place(id);
    t.assert.equal(before.parent, parent, mode);
    t.assert.equal(before.next, next, mode);
    t.assert.equal(before.text, "kept 0", mode);
    await hit(page, mode);
    await page.waitForFunction((i) => (document.getElementById(i) || {}).textContent === "kept 1", id);
    await idle(page);
    t.assert.deepEqual(await place(id), { ...before, text: "kept 1" }, mode);
  }

  // The frame: created with the form, destroyed in a callback.
  await hit(page, "frame");
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent === "frame:create;destroy;");
  await idle(page);
}

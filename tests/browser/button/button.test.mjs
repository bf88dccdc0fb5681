// The Button page of the showcase: jQuery UI's button classes; a click
// reaches the server handler and the page shows its answer; a declined
// confirmation sends nothing, an accepted one ("Don't do it") does; a
// callback that disables a button disables the widget; Enter in an edit
// clicks the default button; the picture button shows its PNG from this
// session's cache, which another session cannot fetch; a picture save writes
// only the file the server chose, whatever name is posted, and only a real PNG
// with the page's request token; the page shows no server folder; a freed
// picture's save address answers that the item is gone.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function result(page, text) {
  await page.waitForFunction((t) => document.getElementById("LBLRESULT").textContent === t, text);
  await idle(page);
}

async function sessionCookie(t) {
  const c = (await t.context.cookies()).find((x) => x.name === "IW_SESSIONID");
  t.assert.ok(c, "the page has a session cookie");
  return `${c.name}=${c.value}`;
}

/// Posts a picture to a save address outside the page (the harness counts the page's own requests),
/// with the page's request token as the page script would send it.
async function postPicture(url, cookie, token, filename, data) {
  const res = await fetch(url, {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded", Cookie: cookie, "X-IW-Token": token },
    body: new URLSearchParams({ imageData: data, filename }).toString(),
  });
  return { status: res.status, body: await res.text() };
}

/// Files of that name anywhere in the servers' cache folders (the page shows no server path).
function cacheFilesNamed(name) {
  const found = [];
  const walk = (dir, depth) => {
    let entries = [];
    try { entries = fs.readdirSync(dir, { withFileTypes: true }); } catch { return; }
    for (const e of entries) {
      const p = path.join(dir, e.name);
      if (e.name === name) found.push(p);
      if (e.isDirectory() && depth > 0) walk(p, depth - 1);
    }
  };
  for (const e of fs.readdirSync(os.tmpdir()))
    if (e.startsWith("iwcache-")) walk(path.join(os.tmpdir(), e), 3);
  return found;
}

async function saveInfo(page) {
  await idle(page);
  const text = await page.textContent("#LBLSAVE");
  const m = /^url=(\S+)$/.exec(text);
  return { text, url: m && m[1] };
}

export default async function (page, t) {
  const posts = [];
  page.on("request", (r) => { if (r.method() === "POST") posts.push(r.url()); });
  await page.goto(t.url("/button"));
  t.assert.equal(await page.title(), "Button");
  await page.waitForSelector("#BTNPLAIN_JQ.ui-button");
  await idle(page);

  // jQuery UI's button classes on every kind of element.
  for (const id of ["BTNPLAIN_JQ", "BTNICON_JQ", "BTNPICTURE_JQ", "BTNCONFIRM_JQ", "BTNDEFAULT_JQ"]) {
    const cls = await page.getAttribute(`#${id}`, "class");
    for (const c of ["ui-button", "ui-widget", "ui-state-default", "ui-corner-all"])
      t.assert.ok(cls.split(/\s+/).includes(c), `${id} has ${c}: ${cls}`);
  }
  t.assert.equal(await page.evaluate(() => document.getElementById("BTNICON_JQ").nodeName), "BUTTON");
  t.assert.equal(await page.locator("#BTNICON_JQ .ui-icon-gear").count(), 1);

  // Icon and caption side by side: the icon's box and the caption text's box do not overlap, and the
  // caption is one line inside its button.
  for (const id of ["BTNICON_JQ", "BTNPICTURE_JQ", "BTNSAVESOURCE_JQ"]) {
    const b = await page.evaluate((id) => {
      const button = document.getElementById(id);
      const range = document.createRange();
      range.selectNodeContents(button.querySelector(".ui-button-text"));
      const box = (r) => ({ left: r.left, right: r.right, top: r.top, bottom: r.bottom });
      return {
        button: box(button.getBoundingClientRect()),
        icon: box(button.querySelector(".ui-icon").getBoundingClientRect()),
        text: box(range.getBoundingClientRect()),
        lines: range.getClientRects().length,
      };
    }, id);
    const what = `${id}: ${JSON.stringify(b)}`;
    t.assert.ok(b.icon.right > b.icon.left && b.text.right > b.text.left, what);
    const overlap = b.icon.left < b.text.right && b.text.left < b.icon.right &&
      b.icon.top < b.text.bottom && b.text.top < b.icon.bottom;
    t.assert.ok(!overlap, `icon and caption overlap on ${what}`);
    t.assert.equal(b.lines, 1, what);
    t.assert.ok(b.text.left >= b.button.left && b.text.right <= b.button.right, what);
  }

  // A click reaches OnClick; the answer changes the label.
  await page.click("#BTNPLAIN_JQ");
  await result(page, "Clicked: Plain button");

  // A declined confirmation sends nothing.
  let question = "";
  page.once("dialog", (d) => { question = d.message(); d.dismiss(); });
  const before = posts.length;
  await page.click("#BTNCONFIRM_JQ");
  await page.waitForTimeout(300);
  await idle(page);
  t.assert.equal(question, "Don't do it");
  t.assert.equal(posts.length, before, "a declined confirmation posts nothing");
  t.assert.equal(await page.textContent("#LBLRESULT"), "Clicked: Plain button");
  // Accepted, the click goes through.
  page.once("dialog", (d) => d.accept());
  await page.click("#BTNCONFIRM_JQ");
  await result(page, "Clicked: Confirm");

  // Enabled := False during a callback disables the widget; clicking it then sends nothing.
  await page.click("#BTNDISABLE_JQ");
  await result(page, "Clicked: Disable - target disabled");
  await page.waitForFunction(() => $("#BTNTARGET_JQ").button("option", "disabled") === true);
  t.assert.ok((await page.getAttribute("#BTNTARGET_JQ", "class")).includes("ui-state-disabled"));
  t.assert.equal(await page.inputValue("#BTNDISABLE_JQ"), "Enable");
  const beforeDisabled = posts.length;
  await page.click("#BTNTARGET_JQ", { force: true });
  await page.waitForTimeout(300);
  t.assert.equal(posts.length, beforeDisabled, "a disabled button posts nothing");
  await page.click("#BTNDISABLE_JQ");
  await result(page, "Clicked: Enable - target enabled");
  await page.waitForFunction(() => $("#BTNTARGET_JQ").button("option", "disabled") === false);
  await page.click("#BTNTARGET_JQ");
  await result(page, "Clicked: Target");

  // Enter in an edit clicks the default button.
  await page.fill("#EDTNAME", "Ada");
  await page.press("#EDTNAME", "Enter");
  await result(page, "Clicked: Default button (Ada)");

  // The picture button shows its PNG from this session's cache.
  const picUrl = await page.evaluate(() => {
    const span = document.querySelector("#BTNPICTURE_JQ .BTNPICTURE_JQ_PrimaryClass");
    const m = span && /url\("?([^")]+)"?\)/.exec(getComputedStyle(span).backgroundImage);
    return m ? m[1] : "";
  });
  t.assert.match(picUrl, /\/userimgcache\/.+\.png/);
  const own = await page.evaluate(async (u) => {
    const r = await fetch(u);
    const b = new Uint8Array(await r.arrayBuffer());
    return { status: r.status, type: r.headers.get("content-type"), magic: Array.from(b.slice(1, 4)) };
  }, picUrl);
  t.assert.equal(own.status, 200);
  t.assert.match(own.type, /^image\/png/);
  t.assert.deepEqual(own.magic, [0x50, 0x4e, 0x47]);
  // Session B, with a cookie of its own, cannot fetch it; nor can a request without a session.
  const home = await fetch(t.url("/"));
  const other = (home.headers.get("set-cookie") || "").split(";")[0];
  t.assert.match(other, /^IW_SESSIONID=/);
  t.assert.notEqual(other, await sessionCookie(t));
  for (const cookie of [other, ""]) {
    const r = await fetch(picUrl, { headers: cookie ? { Cookie: cookie } : {} });
    t.assert.ok(r.status >= 400, `another session gets ${r.status}`);
  }

  // The whole save road: the browser posts the picture, the server writes its own target.
  await page.click("#BTNSAVEPICTURE_JQ");
  await result(page, "Clicked: Save picture");
  await page.waitForTimeout(300);
  await idle(page);
  await page.click("#BTNCHECKSAVE_JQ");
  await result(page, "Clicked: Check save");
  t.assert.match((await saveInfo(page)).text, /^saved=[1-9]\d*$/);

  // A posted file name never chooses the file: "../../x" and an absolute path write only the target.
  const cookie = await sessionCookie(t);
  const token = await page.inputValue("#IW_Token");
  t.assert.match(token, /^[0-9A-F]{32}$/);
  const png = fs.readFileSync(path.join(process.env.ZQ_SOURCE_DIR, "www", "files", "ui-themes", "hot-sneaks", "images",
                                        "ui-bg_flat_75_ffffff_40x100.png"));
  const data = png.toString("base64");
  const tag = `${process.pid}-${Date.now()}`;
  let saveUrl = "";
  for (const name of [`../../zq-button-escape-${tag}.png`, `/tmp/zq-button-escape-${tag}.png`]) {
    await page.click("#BTNARMSAVE_JQ");
    await result(page, "Clicked: Arm save");
    const armed = await saveInfo(page);
    t.assert.ok(armed.url, armed.text);
    saveUrl = new URL(armed.url, t.origin).href;
    const r = await postPicture(saveUrl, cookie, token, name, data);
    t.assert.equal(r.status, 200, r.body);
    await page.click("#BTNCHECKSAVE_JQ");
    await result(page, "Clicked: Check save");
    const checked = await saveInfo(page);
    t.assert.equal(checked.text, `saved=${Buffer.from(data, "base64").length}`);
    for (const base of [process.cwd(), "/"])
      t.assert.equal(fs.existsSync(path.resolve(base, name)), false, `nothing written at ${path.resolve(base, name)}`);
    const stray = cacheFilesNamed(path.basename(name));
    t.assert.deepEqual(stray, [], "nothing written in a cache folder");
  }

  // Data that is not the PNG the target names is refused and writes nothing; so is a post without the token.
  await page.click("#BTNARMSAVE_JQ");
  await result(page, "Clicked: Arm save");
  const gif = fs.readFileSync(path.join(process.env.ZQ_SOURCE_DIR, "www", "files", "css", "pbar-ani.gif")).toString("base64");
  const notPng = await postPicture(saveUrl, cookie, token, "x.png", gif);
  t.assert.equal(notPng.status, 500);
  t.assert.equal(notPng.body, "The posted data is not a PNG picture");
  const noToken = await postPicture(saveUrl, cookie, "", "x.png", data);
  t.assert.equal(noToken.status, 403);
  await page.click("#BTNCHECKSAVE_JQ");
  await result(page, "Clicked: Check save");
  t.assert.equal((await saveInfo(page)).text.split(" ")[0], "saved=none");

  // No server folder shows anywhere on the page.
  const html = await page.content();
  for (const dir of [os.tmpdir() + "/", process.cwd()])
    t.assert.equal(html.includes(dir), false, `the page shows ${dir}`);

  // After the picture is freed its save address answers that the item is gone.
  await page.click("#BTNFREESOURCE_JQ");
  await result(page, "Clicked: Free source");
  await page.waitForFunction(() => document.getElementById("BTNSAVESOURCE") === null);
  const gone = await postPicture(saveUrl, cookie, token, "x.png", data);
  t.assert.equal(gone.status, 500);
  t.assert.match(gone.body, /no longer existant/);
}

// The Layout page of the showcase: the border layout and its nested layout are built on load, the
// panes fill the layout (east closed at start); dragging the west resizer 60 px grows the pane by 60
// and the next callback shows the server's Width and Size grown by 60, never below MinSize; dragged
// again, "Load state" brings the saved width back, and the answer of a click leaves the panes of both
// layouts where the plugin put them; the server's TogglePanel, SizePanel (whose size the server
// keeps for the closed east pane), SaveState and LoadState reach the browser (the cookie); ResizeAll
// on the nested layout raises no error or alert; crafted pane states change nothing on the server;
// a closed pane slides open over the center and back; the north pane closed by its toggler stays
// closed after a full post; after window resizes the panes still fill the page.
import { posted } from "../callbacks.mjs";
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function statusMatches(page, re) {
  await idle(page);
  await page.waitForFunction((s) => new RegExp(s).test(document.getElementById("LBLSTATUS").textContent), re.source);
  return page.textContent("#LBLSTATUS");
}

async function ready(page) {
  await page.waitForFunction(() => window.$ && !!$("#LAYMAIN").data("layout") && !!$("#PANECENTER").data("layout"));
  await idle(page);
}

/** Drags the middle of `selector` by dx pixels in steps. */
async function drag(page, selector, dx) {
  const b = await page.locator(selector).boundingBox();
  const x = b.x + b.width / 2, y = b.y + Math.min(10, b.height / 4);
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 5; i++) await page.mouse.move(x + (dx * i) / 5, y);
  await page.mouse.up();
}

/** Where the panes and resizers of a layout stand, relative to its container's client area. */
const geometry = (page, container) => page.evaluate((id) => {
  const el = document.getElementById(id), c = el.getBoundingClientRect();
  const left = c.left + el.clientLeft, top = c.top + el.clientTop;
  const out = { w: el.clientWidth, h: el.clientHeight };
  const rect = (node) => {
    if (!node || !$(node).is(":visible")) return null;
    const b = node.getBoundingClientRect();
    return { l: Math.round(b.left - left), t: Math.round(b.top - top), r: Math.round(b.right - left),
             b: Math.round(b.bottom - top) };
  };
  const inst = $(el).data("layout");
  for (const p of ["north", "south", "west", "east", "center"]) {
    if (!inst.panes[p]) continue;
    out[p] = rect(inst.panes[p][0]);
    if (inst.resizers[p]) out[p + "R"] = rect(inst.resizers[p][0]);
  }
  return out;
}, container);

/** The nested layout's search pane above its products pane, both as wide as the center pane. */
function assertNestedFills(a, g, label) {
  a.deepEqual([g.north.l, g.north.t, g.north.r], [0, 0, g.w], label + ": nested north");
  a.deepEqual([g.center.l, g.center.t, g.center.r, g.center.b], [0, g.northR.b, g.w, g.h], label + ": nested center");
  a.equal(g.northR.r, g.w, label + ": nested resizer across the pane");
}

/** The panes and resizers of the outer layout leave no gap and cover its client area. */
function assertFills(a, g, label) {
  const top = g.northR ? g.northR.b : 0, bottom = g.southR ? g.southR.t : g.h;
  a.equal(g.center.t, top, label + ": center under north");
  a.equal(g.center.b, bottom, label + ": center above south");
  a.equal(g.center.l, g.westR ? g.westR.r : 0, label + ": center beside west");
  a.equal(g.center.r, g.eastR ? g.eastR.l : g.w, label + ": center beside east");
  if (g.eastR) a.equal(g.eastR.r, g.east ? g.east.l : g.w, label + ": east at the right edge");
  if (g.south) a.equal(g.south.b, g.h, label + ": south at the bottom");
  if (g.north) a.equal(g.north.t, 0, label + ": north at the top");
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  page.on("console", (m) => { if (m.type() === "error") errors.push("console: " + m.text()); });
  await page.setViewportSize({ width: 1200, height: 800 });
  await page.goto(t.url("/layout"));
  a.equal(await page.title(), "Layout");
  await ready(page);
  a.ok(/^Ready: west 200\/200, north open, east closed 180$/.test(await page.textContent("#LBLSTATUS")));

  // The panes fill the layout; east starts closed; the nested layout lives on the center pane.
  let g = await geometry(page, "LAYMAIN");
  assertFills(a, g, "at load");
  a.equal(g.west.r - g.west.l, 200);
  a.equal(g.east, null);
  a.ok(await page.locator(".ui-layout-resizer-east").evaluate((e) => e.className.includes("ui-layout-resizer-closed")));
  a.equal(await page.evaluate(() => $("#LAYINNER").data("layout")), undefined);
  const inner = await geometry(page, "PANECENTER");
  a.equal(inner.north.t, 0);
  a.equal(inner.center.b, inner.h);
  a.ok(await page.locator("#EDSEARCH").isVisible());
  a.equal(await page.locator("input[name=PANEWEST_DATA]").count(), 1);
  a.ok((await page.textContent("#PANEWEST")).includes("("), "categories from the sample database");

  // Dragging the west resizer 60 px: the pane grows by 60, its state goes to its input, and the
  // next callback shows the server's Width and Size.
  await drag(page, ".ui-layout-resizer-west", 60);
  await page.waitForFunction(() => Math.round($("#PANEWEST").outerWidth()) === 260);
  a.deepEqual(JSON.parse(await page.inputValue("input[name=PANEWEST_DATA]")),
              { height: JSON.parse(await page.inputValue("input[name=PANEWEST_DATA]")).height, width: 260,
                isClosed: false, isHidden: false });
  g = await geometry(page, "LAYMAIN");
  assertFills(a, g, "after the drag");
  await page.click("#BTNSAVESTATE");
  a.ok(/^Save state: west 260\/260,/.test(await statusMatches(page, /^Save state: west 260/)));
  g = await geometry(page, "LAYMAIN");
  assertFills(a, g, "after Save state");
  assertNestedFills(a, await geometry(page, "PANECENTER"), "after Save state");

  // Dragged to 177, "Load state" brings the saved 260 back: the answer's script runs and nothing of
  // the answer puts the panes back to where the click found them.
  await drag(page, ".ui-layout-resizer-west", -83);
  await page.waitForFunction(() => Math.round($("#PANEWEST").outerWidth()) === 177);
  await page.click("#BTNLOADSTATE");
  await statusMatches(page, /^Load state: west 177\/177,/);
  g = await geometry(page, "LAYMAIN");
  a.equal(g.west.r - g.west.l, 260, "the saved width is back");
  assertFills(a, g, "after Load state");
  assertNestedFills(a, await geometry(page, "PANECENTER"), "after Load state");

  // A click after a drag leaves every pane of both layouts as it stands; the server learns the
  // dragged width.
  await drag(page, ".ui-layout-resizer-west", -30);
  await page.waitForFunction(() => Math.round($("#PANEWEST").outerWidth()) === 230);
  const dragged = [await geometry(page, "LAYMAIN"), await geometry(page, "PANECENTER")];
  await page.click("#BTNSAVESTATE");
  await statusMatches(page, /^Save state: west 230\/230, north open, east closed 180$/);
  a.deepEqual([await geometry(page, "LAYMAIN"), await geometry(page, "PANECENTER")], dragged);

  // Never below MinSize (100).
  await drag(page, ".ui-layout-resizer-west", -400);
  await page.waitForFunction(() => Math.round($("#PANEWEST").outerWidth()) === 100);
  await page.click("#BTNSAVESTATE");
  await statusMatches(page, /^Save state: west 100\/100,/);
  // SaveState put the panes into the layout's cookie.
  const saved = await page.evaluate(() => JSON.parse($.cookie("LAYMAIN_STATECOOKIE")));
  a.deepEqual([saved.west.size, saved.west.isClosed, saved.east.isClosed, saved.north.isClosed], [100, false, true, false]);

  // Crafted states change nothing on the server and raise nothing.
  for (const bad of ['{"width":"x","isClosed":"yes"}', "not json", '{"width":1e9}', "[]"]) {
    await page.evaluate((v) => ZQSetHiddenInputVal("PANEWEST_DATA", v), bad);
    await page.click("#BTNSAVESTATE");
    await statusMatches(page, /^Save state: west 100\/100, north open/);
  }

  // TogglePanel queued in a callback closes west, and again opens it.
  await page.click("#BTNTOGGLEWEST");
  await page.waitForFunction(() => $("#PANEWEST").is(":hidden") &&
    $(".ui-layout-resizer-west").hasClass("ui-layout-resizer-closed"));
  assertFills(a, await geometry(page, "LAYMAIN"), "west closed");
  await page.click("#BTNTOGGLEWEST");
  await page.waitForFunction(() => $("#PANEWEST").is(":visible"));
  await statusMatches(page, /^Toggle west: west 100\/100/);

  // SizePanel on the closed east pane: the server keeps the size; opened by its toggler, it is 250 wide.
  await page.click("#BTNSIZEEAST");
  await statusMatches(page, /^Size east 250: west 100\/100, north open, east closed 250$/);
  await page.click(".ui-layout-toggler-east");
  await page.waitForFunction(() => $("#PANEEAST").is(":visible") && Math.round($("#PANEEAST").outerWidth()) === 250);
  assertFills(a, await geometry(page, "LAYMAIN"), "east open");

  // LoadState takes the panes back to the saved state: east closed again, and the server learns it.
  await page.click("#BTNLOADSTATE");
  await page.waitForFunction(() => $("#PANEEAST").is(":hidden"));
  await page.waitForFunction(() => /"isClosed":true/.test($("input[name=PANEEAST_DATA]").val()));

  // A click on the closed pane's bar slides it open over the center; it slides back when the mouse
  // leaves it, and stays closed for the server.
  const bar = await page.locator(".ui-layout-resizer-east").boundingBox();
  await page.mouse.click(bar.x + bar.width / 2, bar.y + 10);
  await page.waitForFunction(() => $("#PANEEAST").is(":visible") && $("#PANEEAST").css("z-index") === "100");
  const slid = await page.locator("#PANEEAST").boundingBox();
  a.equal(Math.round(slid.width), 180);
  a.equal(Math.round(slid.x + slid.width), Math.round(bar.x));
  await page.mouse.move(slid.x + slid.width / 2, slid.y + 20);
  await page.mouse.move(slid.x - 100, slid.y + 20);
  await page.waitForFunction(() => $("#PANEEAST").is(":hidden"));
  a.ok(/"isClosed":true/.test(await page.inputValue("input[name=PANEEAST_DATA]")));

  // ResizeAll on the nested layout addresses the plugin on the center pane: no error, no alert.
  await page.click("#BTNRESIZENESTED");
  await statusMatches(page, /^Resize nested:/);
  a.deepEqual(errors, []);

  // North closed by its toggler survives a full post.
  await page.click(".ui-layout-toggler-north");
  await page.waitForFunction(() => /"isClosed":true/.test($("input[name=PANENORTH_DATA]").val()));
  await posted(page, () => page.click("#BTNSUBMIT"));
  await ready(page);
  a.ok(/^Submitted: west 100\/100, north closed, east closed/.test(await page.textContent("#LBLSTATUS")),
       await page.textContent("#LBLSTATUS"));
  a.ok(await page.evaluate(() => $("#PANENORTH").is(":hidden") && $("#PANENORTH").hasClass("IWNORESIZABLE") &&
    $(".ui-layout-resizer-north").hasClass("ui-layout-resizer-closed")));
  g = await geometry(page, "LAYMAIN");
  assertFills(a, g, "after the post");
  a.equal(g.west.r - g.west.l, 100);

  // After window resizes the panes still fill the layout, which follows the window.
  for (const [w, h] of [[1000, 700], [1300, 900]]) {
    const before = g.w;
    await page.setViewportSize({ width: w, height: h });
    await page.waitForFunction((b) => document.getElementById("LAYMAIN").clientWidth !== b, before);
    await page.waitForFunction(() => ["LAYMAIN", "PANECENTER"].every((id) => {
      const el = document.getElementById(id);
      return $(el).data("layout").state.container.innerWidth === el.clientWidth;
    }));
    g = await geometry(page, "LAYMAIN");
    assertFills(a, g, `at ${w}x${h}`);
    const nested = await geometry(page, "PANECENTER");
    a.equal(nested.center.b, nested.h, `nested at ${w}x${h}`);
  }
  a.deepEqual(errors, []);
}

// The showcase crawled from its home page: the home page shows every group;
// every file of demo/pages/ registered a page the home page lists; every
// listed page (and nothing else) is opened, settles without a console error,
// page error, failed request or bad status (the harness fails on those), and
// shows the showcase's frame with the title, component, unit, source and
// description the home page gave, the header of the unit where the frame says,
// and its own source file, as it is, in a folded panel; the home page lists
// only groups with pages and filters them by name, component, folder and
// description, keeping the filter across Back and a reload; an unknown page
// answers the showcase's "not found" page with the way home;
// a mobile page shows its bare page in a phone-sized frame, and that bare page
// meets axe-core as the framed pages do; "/favicon.ico" is
// the showcase's icon.
//
// ZQ_CRAWL_GROUP picks the part: "home" checks the home page and the icon
// only, a group name ("grid") opens the pages of that group, and without it
// (by hand) the test does both for every group. ctest runs the home page and
// each group as tests of their own (browser.showcase.crawl.<part>, made from
// GROUPS below by CMakeLists.txt), so that the time of one test does not grow
// with the number of pages; each page is a step with its own budget.
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// A media element cancels its own fetch of a clip when it asks for another range of it (seen
// on a busy machine, the player page's audio and video): no fault of the page.
export const acceptFailedRequest = (req) =>
  req.failure()?.errorText === "net::ERR_ABORTED" && req.resourceType() === "media";

// The paths the home page's checks open on purpose to meet the showcase's "not found" page.
const MISSING = ["/no-such-page", "/grid/extra/<script>\"'"];
export const acceptStatus = (res) => res.status() === 404 &&
  MISSING.some((p) => decodeURIComponent(new URL(res.url()).pathname) === p);

// The groups the home page shows: those that have pages (a group with none yet is left out).
// One line: CMakeLists.txt reads the groups from it.
const GROUPS = ["basic", "inputs", "choice", "containers", "dialogs", "grid", "datatools", "trees", "media", "maps", "widgets", "mobile"];

// axe-core, run in every page; only its critical and serious findings count.
const AXE = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
// What the crawl still finds on a page and is known (known-faults.json): a page may show these and no
// other; a fault that is gone must leave the list, so that it only shrinks. ZQ_CRAWL_REPORT=1 prints
// every page's findings instead of judging them.
const KNOWN = JSON.parse(fs.readFileSync(new URL("./known-faults.json", import.meta.url), "utf8"));

/** What the checks below read from a page, put into it as `window.zqCrawl`: the controls the page places (the
 *  children of the content block, and the controls the framework placed inside those: a region's, a pane's), the
 *  control an element belongs to, whether an element shows, and the name a fault gives an element. */
function crawlHelpers() {
  const content = document.getElementById("zq-content");
  // The framework writes a placed control's position first in its style, and names it.
  const placedHere = (el) => el.parentElement === content ||
    !!el.id && /^\s*position:\s*absolute;\s*left:\s*-?[\d.]+px;\s*top:/.test(el.getAttribute("style") || "");
  const visible = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== "hidden";
  const owner = (el) => {
    for (let e = el; e && e !== content && content; e = e.parentElement) if (placedHere(e)) return e;
    return null;
  };
  const sized = (r) => r.width > 0 && r.height > 0;
  // What an element paints of its own: a background, a border, a shadow, or itself (a picture, a field, a drawing).
  const REPLACED = ["IMG", "INPUT", "SELECT", "TEXTAREA", "CANVAS", "svg", "IFRAME", "VIDEO", "OBJECT", "EMBED"];
  const paints = (el) => {
    const s = getComputedStyle(el);
    return REPLACED.includes(el.tagName) || s.backgroundImage !== "none" || s.boxShadow !== "none" ||
      !/^(transparent|rgba\(\d+, \d+, \d+, 0\))$/.test(s.backgroundColor) ||
      ["Top", "Right", "Bottom", "Left"].some((k) => parseFloat(s[`border${k}Width`]) > 0 && s[`border${k}Style`] !== "none");
  };
  const blank = (n) => n.nodeType === Node.TEXT_NODE && !n.textContent.trim();
  // The boxes a part shows, each with the element whose clipping it meets first: its own box when it paints (its
  // parent clips it), and those of the text it holds itself (it clips them). Text moved off the page's top or left
  // (the usual way of keeping a caption for screen readers only) shows nowhere.
  const shownBoxes = (el) => {
    const boxes = paints(el) ? [[el.getBoundingClientRect(), el.parentElement]] : [];
    for (const n of el.childNodes)
      if (n.nodeType === Node.TEXT_NODE && !blank(n)) {
        const range = document.createRange();
        range.selectNodeContents(n);
        const r = range.getBoundingClientRect();
        if (r.right + scrollX > 0 && r.bottom + scrollY > 0) boxes.push([r, el]);
      }
    return boxes.filter(([r]) => sized(r));
  };
  // `r` cut to what `from` and its ancestors up to `top` (with it) let show.
  const clipped = (from, top, r) => {
    let [left, right, topY, bottom] = [r.left, r.right, r.top, r.bottom];
    for (let e = from; e && top.contains(e); e = e.parentElement) {
      const s = getComputedStyle(e), c = e.getBoundingClientRect();
      if (s.overflowX !== "visible") [left, right] = [Math.max(left, c.left), Math.min(right, c.right)];
      if (s.overflowY !== "visible") [topY, bottom] = [Math.max(topY, c.top), Math.min(bottom, c.bottom)];
    }
    return { left, right, top: topY, bottom };
  };
  const name = (el) => el.id || `${el.tagName.toLowerCase()}.${[...el.classList].join(".")}`;
  window.zqCrawl = {
    content,
    visible,
    name,
    placed: () => content ? [...content.querySelectorAll("*")]
      .filter((el) => placedHere(el) && !["SCRIPT", "STYLE", "LINK"].includes(el.tagName) && visible(el)) : [],
    owner,
    // Whether a control shows anything: a holder kept empty for a control that may come shows nothing.
    shows: (el) => [el, ...el.querySelectorAll("*")].some((e) => visible(e) && shownBoxes(e).length > 0),
    // The part of `el` (its box `r`) that reaches out of it farthest, by more than 2 px, as "<part> <side> <px>",
    // or null. A part of a control placed inside it is that control's; a part fixed to the window is no part; a
    // marker riding the control's edge (a slider's handle: at most 24 px either way, its middle inside) is the
    // control's look.
    sticksOut: (el, r) => {
      const rides = (b) => b.width <= 24 && b.height <= 24 && b.left + b.width / 2 >= r.left &&
        b.left + b.width / 2 <= r.right && b.top + b.height / 2 >= r.top && b.top + b.height / 2 <= r.bottom;
      let worst = null;
      for (const part of [el, ...el.querySelectorAll("*")]) {
        if (part !== el && owner(part) !== el && owner(part.parentElement) !== el) continue;
        if (!visible(part) || getComputedStyle(part).position === "fixed") continue;
        for (const [box, from] of shownBoxes(part)) {
          if (rides(box)) continue;
          const v = clipped(from, el, box);
          if (v.right <= v.left || v.bottom <= v.top) continue;
          for (const [side, px] of [["left", r.left - v.left], ["right", v.right - r.right], ["top", r.top - v.top],
            ["bottom", v.bottom - r.bottom]])
            if (px > 2 && (!worst || px > worst.px)) worst = { part: part === el ? "itself" : name(part), side, px };
        }
      }
      return worst && `${worst.part} ${worst.side} ${Math.round(worst.px)}px`;
    },
  };
}

/** The page's faults of layout at its window size, of keyboard reach and of accessibility as axe-core sees them, as
 *  a sorted list of "kind:what" texts: "overflow" (the page is wider than the window), "cut:<button>" (a button's
 *  text does not fit), "overlap:<a>+<b>" (two visible controls of the page, or of one control, cover each other),
 *  "out:<control>" (a visible part of a control reaches out of its box; the log says which), "sheet-twice:<file>"
 *  (a style sheet linked more than once), "tab:<control>" (a control a visitor can operate that Tab never reaches
 *  from the page's start; "tab-wrap": Tab never came round), "axe:<rule>" (a critical or serious violation). */
async function faultsOf(page, t) {
  // Boxes are measured with every picture in its place: a picture still loading has no size yet.
  await page.waitForFunction(() => [...document.images].every((i) => i.complete));
  await page.addScriptTag({ content: `(${crawlHelpers})();` });
  const layout = await page.evaluate(() => {
    const { content, visible, name, placed, owner, shows, sticksOut } = window.zqCrawl;
    const out = [], details = [];
    const root = document.documentElement;
    if (root.scrollWidth > root.clientWidth) out.push("overflow");
    for (const b of document.querySelectorAll("button, .ui-button, input[type=button], input[type=submit]"))
      if (visible(b) && b.scrollWidth > b.clientWidth + 1) out.push(`cut:${name(b)}`);
    // Controls that share a container (the content block, or the control the framework placed them in) do not
    // cover each other, and no visible part of a control reaches out of its box. A holder that shows nothing (an
    // empty place kept for a control the page may put there) covers nothing.
    const groups = new Map();
    for (const el of placed()) {
      const r = el.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0 || !shows(el)) continue;
      const at = owner(el.parentElement) ?? content;
      if (!groups.has(at)) groups.set(at, []);
      groups.get(at).push([el, r]);
      const part = sticksOut(el, r);
      if (part) {
        out.push(`out:${name(el)}`);
        details.push(`out:${name(el)}: ${part}`);
      }
    }
    for (const boxes of groups.values())
      for (let i = 0; i < boxes.length; i++)
        for (let j = i + 1; j < boxes.length; j++) {
          const [a, ra] = boxes[i], [b, rb] = boxes[j];
          const w = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
          const h = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
          if (w > 2 && h > 2 && !a.contains(b) && !b.contains(a)) out.push(`overlap:${[name(a), name(b)].sort().join("+")}`);
        }
    const sheets = [...document.querySelectorAll('link[rel="stylesheet"]')].map((l) => new URL(l.href).pathname);
    for (const f of new Set(sheets.filter((f, i) => sheets.indexOf(f) !== i))) out.push(`sheet-twice:${f}`);
    return { out, details };
  });
  const axe = await axeFaults(page);
  const tab = await tabFaults(page, t);
  return { faults: [...new Set([...layout.out, ...axe.faults, ...tab])].sort(), details: [...layout.details, ...axe.details] };
}

/** axe-core's critical and serious findings in a page or frame: `faults` as "axe:<rule>" texts, `details` the
 *  elements each names (with a scrolled element's scroll and client sizes, which a finding may hang on). */
async function axeFaults(frame) {
  await frame.addScriptTag({ content: AXE });
  return frame.evaluate(async () => {
    const found = (await window.axe.run(document, { resultTypes: ["violations"] }))
      .violations.filter((v) => v.impact === "critical" || v.impact === "serious");
    const sizes = (target) => {
      const el = typeof target === "string" ? document.querySelector(target) : null;
      return el ? ` ${el.scrollWidth}x${el.scrollHeight} in ${el.clientWidth}x${el.clientHeight}` : "";
    };
    return {
      faults: found.map((v) => `axe:${v.id}`),
      details: found.flatMap((v) => v.nodes.map((n) => `axe:${v.id}: ${n.target.join(" ")}${sizes(n.target[0])} ${n.html.slice(0, 120)}`)),
    };
  });
}

/** Walks the page with Tab from its start until Tab comes round to a stop again, and answers "tab:<control>"
 *  for each placed control with a part to operate (a field, a button, a link, a searchable drop-down's focus field,
 *  a slider's handle, a tab) whose parts all stayed without the focus on the way. A disabled part needs no stop; a
 *  control placed inside another is judged on its own. */
async function tabFaults(page, t) {
  const stops = await page.evaluate(() => {
    const seen = (window.zqTabSeen = new Set());
    document.addEventListener("focusin", (e) => seen.add(e.target), true);
    // The walk starts from a mark before everything else of the page.
    const start = document.createElement("span");
    start.id = "zq-tab-start";
    start.tabIndex = -1;
    document.body.prepend(start);
    start.focus();
    return document.querySelectorAll("a[href], input, select, textarea, button, iframe, [tabindex], [contenteditable]").length;
  });
  // A stop takes one press; some more for stops that appear on the way (a field that opens a list).
  let wrapped = false;
  for (let i = 0; i < stops + 40 && !wrapped; i++) {
    await page.keyboard.press("Tab");
    wrapped = await page.evaluate(() => {
      const at = document.activeElement;
      if (!at || at === document.body) return false;
      window.zqTabSeen.add(at);
      // Round again, or round a modal dialog that keeps the focus.
      const walked = (window.zqTabWalked ??= new Set());
      if (walked.has(at)) return true;
      walked.add(at);
      return false;
    });
  }
  await page.evaluate(() => document.getElementById("zq-tab-start").remove());
  await t.settled();
  return page.evaluate((wrapped) => {
    const { content, name, owner } = window.zqCrawl;
    const out = wrapped ? [] : ["tab-wrap"];
    if (!content) return out;
    const shown = (el) => {
      const r = el.getBoundingClientRect();
      return r.width > 2 && r.height > 2 && getComputedStyle(el).visibility !== "hidden";
    };
    const OPERABLE = ["input:not([type=hidden])", "select", "textarea", "button", "a[href]", "[tabindex]", "[contenteditable]",
      ...["button", "link", "checkbox", "radio", "switch", "slider", "spinbutton", "tab", "combobox", "textbox", "searchbox"]
        .map((r) => `[role=${r}]`)].join(", ");
    // A disabled part, or one only the mouse needs (hidden from screen readers: a spin button beside its field,
    // whose arrow keys do the same), needs no stop.
    const idle = (el) => el.disabled || el.closest("[aria-disabled=true], [class*=-disabled], [disabled], [aria-hidden=true]");
    const needs = new Set();
    for (const el of content.querySelectorAll(OPERABLE)) if (shown(el) && !idle(el)) needs.add(owner(el));
    // Tab stops at one radio button of a group (the arrow keys choose among them).
    const reachedParts = [...window.zqTabSeen];
    for (const r of window.zqTabSeen)
      if (r.type === "radio" && r.name)
        reachedParts.push(...document.querySelectorAll(`input[type=radio][name="${CSS.escape(r.name)}"]`));
    const reached = new Set(reachedParts.map(owner));
    for (const c of needs) if (c && !reached.has(c)) out.push(`tab:${name(c)}`);
    return out;
  }, wrapped);
}

/** The page's faults against the known ones (a known fault may say why it stays after " # "; one that starts with
 *  "?" shows on some loads of the page only, and is then no failure when it does not). `found` gives the faults
 *  (all of faultsOf's by default). */
async function judge(page, t, href, found = () => faultsOf(page, t)) {
  const { faults, details } = await found();
  const listed = (KNOWN[href] ?? []).map((f) => f.split(" # ")[0]);
  const known = listed.filter((f) => !f.startsWith("?") || faults.includes(f.slice(1))).map((f) => f.replace(/^\?/, ""));
  // Which part of a control reaches out, and how far: for the one who mends it.
  if (process.env.ZQ_CRAWL_REPORT || JSON.stringify(faults) !== JSON.stringify(known))
    for (const d of details) t.log(`${href}: ${d}`);
  if (process.env.ZQ_CRAWL_REPORT) t.log(`FAULTS ${JSON.stringify(href)}: ${JSON.stringify(faults)},`);
  else t.assert.deepEqual(faults, known, `${href}: faults (found, against known-faults.json)`);
}

async function frameOf(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id)?.textContent ?? null;
    return {
      frames: document.querySelectorAll("#zq-frame").length,
      home: document.getElementById("zq-home")?.getAttribute("href") ?? null,
      suite: text("zq-home"),
      title: text("zq-page-title"),
      component: text("zq-component"),
      unit: text("zq-unit"),
      source: text("zq-source"),
      description: text("zq-description"),
      header: text("zq-header"),
      sourceText: text("zq-source-text"),
      sourceOpen: document.getElementById("zq-source-panel")?.open ?? null,
      icon: document.querySelector('link[rel="icon"]')?.getAttribute("href") ?? null,
    };
  });
}

let phoneWindowChecked = false;  // the phone frame in a phone's window, once

/** Opens the listed page `p` and checks its frame. */
async function visit(page, t, p) {
  const res = await page.goto(t.url(p.href));
  t.assert.equal(res.status(), 200, p.href);
  await t.settled();
  const f = await frameOf(page);
  t.assert.equal(f.frames, 1, `${p.href} shows the showcase's frame`);
  t.assert.deepEqual(
    { home: f.home, suite: f.suite, title: f.title, source: f.source, description: f.description, icon: f.icon },
    { home: "/", suite: "IWZQJQ showcase", title: p.title, source: p.source, description: p.description, icon: "/favicon.ico" },
    p.href);
  t.assert.match(f.component, /^T\w+$/, `${p.href} names its component`);
  t.assert.match(f.unit, /^\w+$/, `${p.href} names its unit`);
  // The unit's header is where the frame says; the page's own source is in its folded panel, as it is.
  t.assert.ok(f.header.endsWith(`/${f.unit}.h`) && fs.existsSync(path.join(process.env.ZQ_SOURCE_DIR, f.header)),
    `${p.href}: the frame names ${f.header}, no header of the source tree`);
  t.assert.equal(f.sourceOpen, false, `${p.href}: the source panel starts folded`);
  t.assert.ok(f.sourceText === fs.readFileSync(path.join(process.env.ZQ_SOURCE_DIR, p.source), "utf8"),
    `${p.href}: the source panel shows ${p.source} as it is`);
  // Layout at 1280 x 800 and accessibility: nothing beyond what is known, and nothing known that is gone.
  await judge(page, t, p.href);
  if (p.group === "mobile") {
    const box = await page.locator("#zq-phone").boundingBox();
    t.assert.ok(box && Math.abs(box.width - 375 - 24) < 2 && Math.abs(box.height - 667 - 24) < 2, `${p.href}: phone frame ${JSON.stringify(box)}`);
    const phone = page.frameLocator("#zq-phone");
    t.assert.equal(await phone.locator("#zq-frame").count(), 0, `${p.href}: the phone shows the bare page`);
    // The bare page in the phone, as axe-core sees it (known faults under "/phone" + the page's path).
    const bare = await (await page.$("#zq-phone")).contentFrame();
    await bare.waitForLoadState("load");
    await t.settled();
    await judge(page, t, `/phone${p.href}`, async () => { const axe = await axeFaults(bare); return { faults: [...new Set(axe.faults)].sort(), details: axe.details }; });
    // Opened on a phone (the first mobile page stands for all: one frame serves them), the phone frame
    // takes the window's width: nothing scrolls sideways.
    if (!phoneWindowChecked) {
      phoneWindowChecked = true;
      await page.setViewportSize({ width: 390, height: 844 });
      const fit = await page.evaluate(() => {
        const r = document.getElementById("zq-phone").getBoundingClientRect();
        return { scroll: document.documentElement.scrollWidth, right: Math.round(r.right), left: Math.round(r.left) };
      });
      await page.setViewportSize({ width: 1280, height: 800 });
      t.assert.ok(fit.scroll <= 390 && fit.left >= 0 && fit.right <= 390, `${p.href} on a phone: ${JSON.stringify(fit)}`);
    }
  }
}

export default async function (page, t) {
  const part = process.env.ZQ_CRAWL_GROUP || "";
  t.assert.ok(part === "" || part === "home" || GROUPS.includes(part), `ZQ_CRAWL_GROUP=${part}: "home" or one of ${GROUPS}`);
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(t.url("/"));
  await t.settled();
  t.assert.equal(await page.title(), "IWZQJQ showcase");
  t.assert.equal(await page.getAttribute('link[rel="icon"]', "href"), "/favicon.ico");
  t.assert.deepEqual(await page.$$eval("#zq-pages section", (ss) => ss.map((s) => s.id)), GROUPS);
  const listed = await page.$$eval("#zq-pages dt a", (as) =>
    as.map((a) => ({
      href: a.getAttribute("href"),
      title: a.textContent,
      source: a.dataset.source,
      description: a.closest("dt").nextElementSibling.textContent,
      group: a.closest("section").id,
    })));

  if (part === "" || part === "home") await homeChecks(page, t, listed);
  if (part === "" || part === "home") {
    await judge(page, t, "/");
    // Every page of the list is still a page of the showcase.
    for (const href of Object.keys(KNOWN))
      t.assert.ok(href === "/" || listed.some((p) => p.href === href || `/phone${p.href}` === href), href);
  }
  const visited = listed.filter((p) => part === "" || p.group === part);
  if (part !== "" && part !== "home" && visited.length === 0) t.log(`the group ${part} lists no page yet`);
  for (const p of visited) await t.step(p.href, () => visit(page, t, p), 60_000);

  // The frame leads home.
  if (visited.length) {
    await page.click("#zq-home");
    await page.waitForSelector("#zq-pages");
    t.assert.equal(new URL(page.url()).pathname, "/");
  }
}

/** The home page lists only the showcase's own pages, each once, and every page file is among them. */
async function homeChecks(page, t, listed) {
  const hrefs = listed.map((p) => p.href);
  t.assert.equal(new Set(hrefs).size, hrefs.length, `a page is listed twice: ${hrefs}`);
  for (const p of listed) t.assert.match(p.href, /^\/[a-z0-9][a-z0-9\/-]*$/, `a showcase path: ${p.href}`);
  const files = fs.readdirSync(path.join(process.env.ZQ_SOURCE_DIR, "demo", "pages"))
    .filter((f) => f.endsWith(".cpp")).map((f) => `demo/pages/${f}`);
  const sources = new Set(listed.map((p) => p.source));
  for (const f of files)
    t.assert.ok(sources.has(f), `${f} registers no page with RegisterDemoPage (see demo/pages/README.md)`);
  for (const p of listed) t.assert.ok(files.includes(p.source), `${p.href} comes from ${p.source}, not a page file`);

  await filterChecks(page, t, listed);
  await notFoundChecks(page, t);

  // The icon every page names.
  const icon = await page.request.get(t.url("/favicon.ico"));
  t.assert.equal(icon.status(), 200);
  t.assert.equal(icon.headers()["content-type"], "image/x-icon");
  t.assert.deepEqual([...(await icon.body()).subarray(0, 4)], [0, 0, 1, 0]);
}

/** The home page's filter: the pages whose title, component, folder or description hold every typed word stay, a group
 *  with none of them goes with its link; a filter that matches nothing says so; an empty one shows all again. */
async function filterChecks(page, t, listed) {
  const comps = await page.$$eval("#zq-pages dt a", (as) => as.map((a) => a.dataset.component));
  // Each page's folder, as its group's line shows it among the group's folders.
  const folders = await page.$$eval("#zq-pages dt a", (as) => as.map((a) => a.dataset.folder));
  const groupFolders = await page.$$eval("#zq-pages section", (ss) => Object.fromEntries(ss.map((s) =>
    [s.id, [...s.querySelectorAll(".zq-summary code")].map((c) => c.textContent)])));
  listed.forEach((p, i) => t.assert.ok(groupFolders[p.group].includes(folders[i]),
    `${p.href}: folder ${folders[i]} among its group's ${groupFolders[p.group]}`));
  const shown = () => page.evaluate(() => ({
    pages: [...document.querySelectorAll("#zq-pages dt")].filter((dt) => !dt.hidden && !dt.nextElementSibling.hidden)
      .map((dt) => dt.querySelector("a").getAttribute("href")),
    groups: [...document.querySelectorAll("#zq-pages section")].filter((s) => !s.hidden).map((s) => s.id),
    links: [...document.querySelectorAll("#zq-groups li")].filter((li) => !li.hidden).map((li) => li.textContent),
    none: !document.getElementById("zq-filter-none").hidden,
  }));
  const all = await shown();
  t.assert.deepEqual(all, { pages: listed.map((p) => p.href), groups: GROUPS, links: all.links, none: false });
  const wanted = (typed) => {
    const words = typed.toLowerCase().split(/\s+/).filter((w) => w);
    return listed.filter((p, i) =>
      words.every((w) => `${p.title} ${comps[i]} ${folders[i]} ${p.description}`.toLowerCase().includes(w)));
  };
  for (const typed of ["grid", "  TIWZQJQButton ", "Sample DATABASE", "dialog modal", "components/basic/",
    "COMPONENTS/SERVICES map"]) {
    await page.fill("#zq-filter", typed);
    const want = wanted(typed);
    t.assert.ok(want.length > 0, `"${typed}" matches a page`);
    const groups = GROUPS.filter((g) => want.some((p) => p.group === g));
    const got = await shown();
    t.assert.deepEqual(got.pages, want.map((p) => p.href), typed);
    t.assert.deepEqual(got.groups, groups, typed);
    t.assert.equal(got.links.length, groups.length, typed);
    t.assert.equal(got.none, false, typed);
  }
  await page.fill("#zq-filter", "no such component at all");
  t.assert.deepEqual(await shown(), { pages: [], groups: [], links: [], none: true });
  await page.fill("#zq-filter", "");
  t.assert.deepEqual(await shown(), all);

  // The filter stays with the home page: back from a page opened from the filtered list, and on a reload, the
  // box shows it and the list agrees with the box.
  const typed = "components/basic button";
  await page.fill("#zq-filter", typed);
  const filtered = await shown();
  t.assert.deepEqual(filtered.pages, wanted(typed).map((p) => p.href), typed);
  const opened = filtered.pages[0];
  await page.click(`#zq-pages a[href="${opened}"]`);
  await page.waitForURL((u) => u.pathname === opened);
  await t.settled();
  await page.goBack();
  await page.waitForSelector("#zq-pages");
  t.assert.equal(await page.inputValue("#zq-filter"), typed, "the box after Back");
  t.assert.deepEqual(await shown(), filtered, "the list after Back");
  await page.reload();
  await page.waitForSelector("#zq-pages");
  t.assert.equal(await page.inputValue("#zq-filter"), typed, "the box after a reload");
  t.assert.deepEqual(await shown(), filtered, "the list after a reload");
  await page.fill("#zq-filter", "");
  t.assert.deepEqual(await shown(), all);
}

/** A page the showcase does not have is a page of its own (404) that names the path, escaped, and leads home;
 *  a missing file that a page loads keeps the server's plain answer. */
async function notFoundChecks(page, t) {
  for (const missing of MISSING) {
    const res = await page.goto(t.url(missing));
    t.assert.equal(res.status(), 404, missing);
    t.assert.equal(await page.title(), "Page not found", missing);
    t.assert.equal(await page.textContent("#zq-not-found"), `The page ${missing} does not exist in the showcase.`);
    t.assert.equal(await page.locator("script").count(), 0, `${missing}: the path stays text`);
    await page.click("text=Go to the showcase's home page");
    await page.waitForSelector("#zq-pages");
    t.assert.equal(new URL(page.url()).pathname, "/", missing);
  }
  const file = await page.request.get(t.url("/no-such-file.js"), { headers: { Accept: "*/*" } });
  t.assert.equal(file.status(), 404);
  t.assert.equal(await file.text(), "Not Found");
}

// Two showcase instances behind nginx, configured as docs/deployment.md says
// (farm.mjs copies the guide's block, TLS and HTTP/2 included). The pages
// come over HTTP/2, and the multi-select page's 120 pictures, asked for at
// once, all arrive (nginx's limit_conn counts each request in flight). Five
// users, each in a browser context of its own, do fifty actions (clicks, grid
// pages, typing with suggestions); each user's session stays on the instance
// whose route its cookie names. Each user then has a grid and a lazy tree
// open in two more tabs. Instance a1 dies: its users' next grid page and tree
// node are answered "session has ended", which each tab tells them once, and
// the grid keeps its rows; their next click reloads the page they were on in
// a fresh session on a2; the users of a2 notice nothing. a1 starts again at
// once on its port and takes new sessions.

export const server = { command: ["${ZQ_NODE}", "${ZQ_SOURCE_DIR}/tests/browser/farm/farm.mjs"] };
export const timeout = 240_000;

/** A data request of a session that died with its instance: what a1's users get after the kill. */
const sessionEnded = (res) => res.status() === 404 && new URL(res.url()).pathname.startsWith("/IWZQJQ/") &&
  res.headers()["x-iw-session"] === "ended";
export const acceptStatus = sessionEnded;
const TOLD = "Error: The page's session has ended: reload the page.";

const CHROMIUM_ARGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

async function idle(page) {
  await page.waitForFunction(() => typeof GIWCallbackBusy !== "undefined" && !GIWCallbackBusy &&
    GIWCallbackQueue.length === 0);
}

/** One click of the Button page's "Disable"/"Enable" button: the server flips the target and names it. */
async function click(page) {
  const before = await page.textContent("#LBLRESULT");
  await page.click("#BTNDISABLE_JQ");
  await page.waitForFunction((b) => {
    const now = document.getElementById("LBLRESULT").textContent;
    return now !== b && /^Clicked: (Disable - target disabled|Enable - target enabled)$/.test(now);
  }, before);
  await idle(page);
}

const firstRow = (page) => page.$eval("#GRDCUSTOMERS_JQ tr.jqgrow", (r) => r.id);
const LAZY = "$('#CUSTOMERTREE').dynatree('getTree')";

/** The multi-select page in a fresh context (nothing cached): the statuses of its pictures. */
async function multiSelectPictures(browser, t) {
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  context.setDefaultTimeout(t.scaled(30_000));
  try {
    const p = await context.newPage();
    const statuses = [];
    p.on("response", (r) => { if (/\.png(\?|$)/.test(new URL(r.url()).pathname)) statuses.push(r.status()); });
    await p.goto(t.url("/multiselect"));
    await p.waitForFunction(() => $(".multiselect-available-list .multiselect-element-wrapper").length >= 120);
    await p.waitForLoadState("networkidle");
    return statuses;
  } finally {
    await context.close();
  }
}

const failedRequests = (p, n) => p.waitForFunction((k) => window.farmFailedRequests === k, n);

/** A grid and the lazy tree in two more tabs of the user's session; the grid on its second (last) page. */
async function openGridAndTree(u, t) {
  u.told = { grid: [], tree: [] };
  for (const [name, path] of [["grid", "/grid"], ["tree", "/dynatree"]]) {
    const p = await u.context.newPage();
    p.on("dialog", (d) => { u.told[name].push(d.message()); d.accept(); });
    await p.goto(t.url(path));
    await idle(p);
    // Counts the page's failed jQuery requests, after the page helper's own handler has seen each (it
    // was bound first; its alert holds the page until the test's dialog handler has taken it).
    await p.evaluate(() => { window.farmFailedRequests = 0; $(document).on("ajaxError", () => { window.farmFailedRequests++; }); });
    u[name] = p;
  }
  await u.grid.waitForSelector("#GRDCUSTOMERS_JQ tr.jqgrow");
  await u.grid.click("#next_GRDCUSTOMERS_JQ_PAGER");
  await u.grid.waitForFunction(() => document.querySelector("#GRDCUSTOMERS_JQ tr.jqgrow")?.id === "11");
  await u.tree.waitForFunction((tr) => eval(tr).getRoot().childList && eval(tr).getRoot().childList.length > 1, LAZY);
}


async function route(context) {
  const c = (await context.cookies()).find((x) => x.name === "IW_SESSIONID");
  return c ? c.value : "";
}

/** Fifty actions of one user: twenty clicks, twenty grid pages, ten typed searches. */
async function fiftyActions(page, t) {
  const a = t.assert;
  await page.goto(t.url("/button"));
  await idle(page);
  for (let i = 0; i < 20; i++) await click(page);
  await page.goto(t.url("/grid"));
  await page.waitForSelector("#GRDCUSTOMERS_JQ tr.jqgrow");
  await idle(page);
  for (let i = 0; i < 10; i++) {
    await page.click("#next_GRDCUSTOMERS_JQ_PAGER");
    await page.waitForFunction(() => document.querySelector("#GRDCUSTOMERS_JQ tr.jqgrow")?.id === "11");
    await page.click("#prev_GRDCUSTOMERS_JQ_PAGER");
    await page.waitForFunction(() => document.querySelector("#GRDCUSTOMERS_JQ tr.jqgrow")?.id === "1");
  }
  a.equal(await firstRow(page), "1");
  await page.goto(t.url("/autocomplete"));
  await idle(page);
  for (let i = 0; i < 10; i++) {
    await page.fill("#ACFRUIT_JQ", "");
    await page.click("#ACFRUIT_JQ");
    await page.keyboard.type("an");
    await page.waitForFunction(() => {
      const ac = $("#ACFRUIT_JQ").data("autocomplete");
      return ac.term === "an" && ac.pending === 0 && /Banana/.test($("#ACFRUIT_JQ").autocomplete("widget").text());
    });
    await page.keyboard.press("Escape");
  }
  await page.goto(t.url("/button"));
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  const control = Number(/farm: control pid (\d+)/.exec(t.serverOutput())[1]);
  const { chromium } = await import("playwright-core");
  const browser = await chromium.launch({ executablePath: process.env.ZQ_CHROMIUM || "/usr/bin/chromium",
    headless: true, args: CHROMIUM_ARGS, timeout: t.scaled(60_000) });
  const problems = [];
  try {
    // The guide's block speaks HTTP/2 over TLS; the session cookie is for https only.
    await page.goto(t.url("/button"));
    await idle(page);
    a.equal(await page.evaluate(() => performance.getEntriesByType("navigation")[0].nextHopProtocol), "h2");
    a.equal((await t.context.cookies()).find((c) => c.name === "IW_SESSIONID")?.secure, true);
    // A page that asks for 120 pictures at once gets them all, however limit_conn counts HTTP/2's requests.
    for (let i = 0; i < 3; i++) {
      await t.step(`the multi-select page's pictures, load ${i + 1}`, async () => {
        const statuses = await multiSelectPictures(browser, t);
        a.ok(statuses.length >= 120, `${statuses.length} pictures asked for`);
        a.deepEqual(statuses.filter((s) => s !== 200), [], "every picture arrives");
      }, 60_000);
    }

    // The harness's page is the first user; four more in contexts of their own.
    const users = [{ page, context: t.context }];
    for (let i = 0; i < 4; i++) {
      const context = await browser.newContext({ ignoreHTTPSErrors: true });
      context.setDefaultTimeout(t.scaled(30_000));
      const p = await context.newPage();
      p.on("pageerror", (e) => problems.push(`user ${i + 2}: page error ${e}`));
      p.on("dialog", (d) => { problems.push(`user ${i + 2}: dialog ${d.message()}`); d.dismiss(); });
      context.on("response", (r) => {
        if (r.status() >= 400 && !sessionEnded(r)) problems.push(`user ${i + 2}: ${r.status()} ${r.url()}`);
      });
      users.push({ page: p, context });
    }
    page.on("dialog", (d) => { problems.push(`user 1: dialog ${d.message()}`); d.dismiss(); });

    await t.step("five users, fifty actions each", () => Promise.all(users.map((u) => fiftyActions(u.page, t))), 180_000);
    a.deepEqual(problems, []);
    for (const u of users) u.session = await route(u.context);
    const routes = users.map((u) => u.session.split(".")[0]);
    t.log(`routes: ${routes.join(" ")}`);
    for (const r of routes) a.match(r, /^a[12]$/);
    a.ok(routes.includes("a1") && routes.includes("a2"), "the users are spread over both instances");
    await t.step("a grid and a tree open beside", () => Promise.all(users.map((u) => openGridAndTree(u, t))), 60_000);

    // a1 dies while its users page their grids.
    process.kill(control, "SIGUSR1");
    await t.step("a1 killed", async () => {
      while (!/farm: a1 killed/.test(t.serverOutput())) await new Promise((r) => setTimeout(r, 50));
    }, 20_000);
    await t.step("the grids and trees go on, or tell that their session has ended", () => Promise.all(users.map(async (u) => {
      const wasA1 = u.session.startsWith("a1.");
      if (wasA1) {
        // The grid's page is answered "session has ended": the user is told, the grid keeps its rows.
        await u.grid.click("#prev_GRDCUSTOMERS_JQ_PAGER");
        await failedRequests(u.grid, 1);
        a.deepEqual(u.told.grid, [TOLD]);
        a.equal(await firstRow(u.grid), "11");
        // The rows asked for again: told once per page only.
        await u.grid.evaluate(() => { $("#GRDCUSTOMERS_JQ").trigger("reloadGrid"); });
        await failedRequests(u.grid, 2);
        a.deepEqual(u.told.grid, [TOLD]);
        a.equal(await firstRow(u.grid), "11");
        // The lazy tree's node is answered the same, and its tab tells it.
        const country = await u.tree.evaluate((tr) => eval(tr).getRoot().childList[0].data.key, LAZY);
        await u.tree.evaluate(([tr, k]) => { eval(tr).getNodeByKey(k).expand(true); }, [LAZY, country]);
        await failedRequests(u.tree, 1);
        a.deepEqual(u.told.tree, [TOLD]);
      } else {
        await u.grid.click("#prev_GRDCUSTOMERS_JQ_PAGER");
        await u.grid.waitForFunction(() => document.querySelector("#GRDCUSTOMERS_JQ tr.jqgrow")?.id === "1");
        const country = await u.tree.evaluate((tr) => eval(tr).getRoot().childList[0].data.key, LAZY);
        await u.tree.evaluate(([tr, k]) => { eval(tr).getNodeByKey(k).expand(true); }, [LAZY, country]);
        await u.tree.waitForFunction(([tr, k]) => { const c = eval(tr).getNodeByKey(k).childList; return c && c.length > 0; }, [LAZY, country]);
        a.deepEqual(u.told, { grid: [], tree: [] });
      }
      await u.grid.close();
      await u.tree.close();
    })), 60_000);
    await t.step("every user clicks on", () => Promise.all(users.map(async (u) => {
      const wasA1 = u.session.startsWith("a1.");
      if (wasA1) {
        // The click is answered with a reload of the page's own address, in a new session on a2.
        const reloaded = u.page.waitForNavigation();
        await u.page.click("#BTNDISABLE_JQ");
        await reloaded;
        await idle(u.page);
        a.equal(new URL(u.page.url()).pathname, "/button");
        a.equal(await u.page.title(), "Button");
      } else {
        // The session's latest pages were the grid's and the tree's: its button page is loaded again.
        await u.page.goto(t.url("/button"));
        await idle(u.page);
      }
      await click(u.page);
      const now = await route(u.context);
      if (wasA1) a.match(now, /^a2\./, "a fresh session on a2");
      else a.equal(now, u.session, "the session of a2 goes on");
    })), 60_000);

    // a1 starts again at once on its port and takes new sessions; the users of a2 stay.
    process.kill(control, "SIGUSR2");
    await t.step("a1 listening again", async () => {
      while (!/farm: a1 listening again/.test(t.serverOutput())) await new Promise((r) => setTimeout(r, 50));
    }, 30_000);
    const late = await browser.newContext({ ignoreHTTPSErrors: true });
    const lp = await late.newPage();
    const seen = new Set();
    for (let i = 0; i < 4 && !seen.has("a1"); i++) {
      await late.clearCookies();
      await lp.goto(t.url("/button"));
      await idle(lp);
      await click(lp);
      seen.add((await route(late)).split(".")[0]);
    }
    a.ok(seen.has("a1"), `a new session reaches the restarted a1 (saw ${[...seen].join(", ")})`);
    for (const u of users) await click(u.page);
    a.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
}

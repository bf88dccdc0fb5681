// Two showcase instances behind nginx, configured as docs/deployment.md says
// (farm.mjs copies the guide's block). Five users, each in a browser context
// of its own, do fifty actions (clicks, grid pages, typing with suggestions);
// each user's session stays on the instance whose route its cookie names.
// Then instance a1 dies: its users' next click reloads the page they were on
// in a fresh session on a2, the users of a2 notice nothing; a1 starts again
// at once on its port and takes new sessions.

export const server = { command: ["${ZQ_NODE}", "${ZQ_SOURCE_DIR}/tests/browser/farm/farm.mjs"] };
export const timeout = 240_000;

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
    // The harness's page is the first user; four more in contexts of their own.
    const users = [{ page, context: t.context }];
    for (let i = 0; i < 4; i++) {
      const context = await browser.newContext();
      context.setDefaultTimeout(t.scaled(30_000));
      const p = await context.newPage();
      p.on("pageerror", (e) => problems.push(`user ${i + 2}: page error ${e}`));
      p.on("dialog", (d) => { problems.push(`user ${i + 2}: dialog ${d.message()}`); d.dismiss(); });
      p.on("response", (r) => { if (r.status() >= 400) problems.push(`user ${i + 2}: ${r.status()} ${r.url()}`); });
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

    // a1 dies.
    process.kill(control, "SIGUSR1");
    await t.step("a1 killed", async () => {
      while (!/farm: a1 killed/.test(t.serverOutput())) await new Promise((r) => setTimeout(r, 50));
    }, 20_000);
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
    const late = await browser.newContext();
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

// The showcase below a sub-path of nginx (zq_demo --url-base /zq, nginx's
// location /zq/ as the deployment guide's sub-path section says): every link
// the home page and the frame write, every file and callback the pages ask
// for, and the redirect after a full post stay below /zq/; a path outside it
// reaches no instance; a URL base that is no plain path is refused.
import { spawnSync } from "node:child_process";
import path from "node:path";
import { posted } from "../callbacks.mjs";

export const server = { command: ["${ZQ_NODE}", "${ZQ_SOURCE_DIR}/tests/browser/farm/farm.mjs", "--url-base", "/zq"] };
export const timeout = 120_000;

async function idle(page) {
  await page.waitForFunction(() => typeof GIWCallbackBusy !== "undefined" && !GIWCallbackBusy &&
    GIWCallbackQueue.length === 0);
}

export default async function (page, t) {
  const a = t.assert;
  const asked = [];
  page.on("request", (r) => asked.push(new URL(r.url()).pathname));

  await page.goto(t.url("/zq/"));
  const links = await page.$$eval("a[href], link[href]", (els) => els.map((e) => e.getAttribute("href")));
  a.ok(links.length > 70, `the home page lists the pages (${links.length} links)`);
  for (const href of links) a.ok(href.startsWith("/zq/") || href.startsWith("#"), `home page link ${href}`);

  // From the home page to a page, a click answered by the server through the sub-path.
  await Promise.all([page.waitForNavigation(), page.click('#zq-pages a[href="/zq/button"]')]);
  a.equal(new URL(page.url()).pathname, "/zq/button");
  await idle(page);
  a.equal(await page.getAttribute("#zq-home", "href"), "/zq/");
  await page.click("#BTNDISABLE_JQ");
  await page.waitForFunction(() => document.getElementById("LBLRESULT").textContent === "Clicked: Disable - target disabled");
  await idle(page);

  // The tabs page loads a sheet from the showcase's samples; a full post comes back to the page's own address.
  await page.goto(t.url("/zq/tabs"));
  await idle(page);
  await posted(page, () => page.click("#TABORDERSPAID_A"));
  a.equal(new URL(page.url()).pathname, "/zq/tabs");
  await page.waitForSelector("#TABSORDERS.ui-tabs");
  await idle(page);
  a.match(await page.textContent("#LBLORDERSPAID"), /^\d+ orders are paid$/);

  const outside = asked.filter((p) => !p.startsWith("/zq/"));
  a.deepEqual(outside, [], "every request stays below the URL base");

  // Outside the sub-path nginx passes nothing on.
  const res = await page.request.get(t.url("/button"));
  a.equal(res.status(), 404);

  // A URL base that would not be a plain path is refused before anything starts.
  const demo = path.join(process.env.ZQ_BIN_DIR, "zq_demo");
  for (const bad of ['/a"b', "/../x", "zq", "/a//b", "/<x>"]) {
    const run = spawnSync(demo, ["--port", "0", "--url-base", bad], { encoding: "utf8", timeout: t.scaled(60_000) });
    a.equal(run.status, 2, `--url-base ${bad}: ${run.error ?? run.signal}`);
    a.match(run.stderr, /^zq_demo: invalid --url-base /, `--url-base ${bad}`);
  }
}

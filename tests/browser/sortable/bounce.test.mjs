// A jQuery UI container's effect in a browser: a callback switches on a
// bounce and queues the container's effect script; the element moves while
// the effect runs and ends where it started, with no script error.
import { scaled } from "../time.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_effect_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Effect test");
  await page.waitForFunction(() => window.jQuery && jQuery.fn.effect && (jQuery.effects.bounce || jQuery.effects.effect.bounce));
  const start = await page.evaluate(() => {
    const r = document.getElementById("BOX1").getBoundingClientRect();
    return { x: r.left, y: r.top };
  });

  // Sample the element's place every frame from before the click until it has
  // been still for a while after moving.
  await page.evaluate(() => {
    window.__samples = [];
    const tick = () => {
      const el = document.getElementById("BOX1");
      if (el) {
        const r = el.getBoundingClientRect();
        window.__samples.push({ x: r.left, y: r.top, t: performance.now() });
      }
      if (!window.__stopSampling) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.click("#BTNGO");
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent === "queued");
  // Wait until it has moved, the effect is over and its wrapper is gone.
  await page.waitForFunction(
    (y0) => {
      const s = window.__samples;
      const moved = s.findIndex((p) => Math.abs(p.y - y0) > 5);
      if (moved < 0) return false;
      const last = s[s.length - 1];
      return !jQuery("#BOX1").is(":animated") && !jQuery(".ui-effects-wrapper").length && last.t - s[moved].t > 300;
    },
    start.y,
    { timeout: scaled(10000) },
  );
  await page.evaluate(() => (window.__stopSampling = true));
  const samples = await page.evaluate(() => window.__samples);
  const ys = samples.map((s) => s.y);
  const highest = Math.min(...ys);
  t.log("samples", samples.length, "highest", highest, "start", start.y);
  // Bounced upward by the distance the server set (40, not the default 20),
  // never sideways.
  t.assert.ok(start.y - highest >= 35, `moved up ${start.y - highest}px`);
  t.assert.ok(start.y - highest <= 45, `moved up ${start.y - highest}px`);
  t.assert.ok(samples.every((s) => Math.abs(s.x - start.x) < 1));
  const end = await page.evaluate(() => {
    const r = document.getElementById("BOX1").getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
  t.assert.deepEqual(end, start);
  t.assert.ok(await page.evaluate(() => jQuery("#BOX1").is(":visible")));
}

// After a window resize an akRight control keeps its distance to the right
// edge, a client-aligned region fills its parent and a hook that answers
// true places its control itself.
import { serverCommand } from "./common.mjs";

export const server = serverCommand();

const box = (page, id) =>
  page.evaluate((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, right: r.right, bottom: r.bottom };
  }, id);

export default async function (page, t) {
  await page.setViewportSize({ width: 1000, height: 700 });
  await page.goto(t.url("/"));
  // Each control's client object is the global named after it, under its
  // parent's object, at its design rectangle, with its anchors and alignment.
  const objects = await page.evaluate(() => {
    const o = (obj) => ({
      parent: obj.Parent ? obj.Parent.Name : null,
      rect: [obj.DesignRect.Left, obj.DesignRect.Top, obj.DesignRect.Width, obj.DesignRect.Height],
      anchors: obj.Anchors,
      align: obj.Align,
    });
    return {
      edit1: o(EDIT1IWCL), radio: o(RADIOIWCL), eright: o(ERIGHTIWCL), inner: o(INNERIWCL),
      bare: [BAREAIWCL, BAREBIWCL, BARECIWCL].map(o),
      bareMarkup: ["BAREA", "BAREB", "BAREC"].map((id) => {
        const el = document.getElementById(id);
        return [el.className, el.getAttribute("style")];
      }),
      formChildren: IWCLForm.Children.length, panelChildren: PANELIWCL.Children.map((c) => c.Name),
    };
  });
  const bare = (top, anchors) => ({ parent: "MAINFORM", rect: [10, top, 60, 20], anchors, align: "alNone" });
  t.assert.deepEqual(objects, {
    edit1: { parent: "MAINFORM", rect: [10, 10, 200, 21], anchors: "akLeft,akTop", align: "alNone" },
    radio: { parent: "MAINFORM", rect: [250, 300, 120, 60], anchors: "akLeft,akTop", align: "alNone" },
    eright: { parent: "MAINFORM", rect: [700, 10, 80, 21], anchors: "akTop,akRight", align: "alNone" },
    inner: { parent: "PANEL", rect: [0, 0, 300, 200], anchors: "akLeft,akTop", align: "alClient" },
    // The first of the column carries its placement; the others their top
    // and the page's rule, whose left and size the page script read. The
    // page script has placed them in their own style since, the anchored one
    // 200 pixels to the right in the 1,000-pixel window.
    bare: [bare(400, "akLeft,akTop"), bare(430, "akLeft,akTop"), bare(460, "akTop,akRight")],
    bareMarkup: [
      ["", "position:absolute;left:10px;top:400px;width:60px;height:20px;"],
      ["iwp0", "top: 430px; left: 10px; width: 60px; height: 20px;"],
      ["iwp0", "top: 460px; left: 210px; width: 60px; height: 20px;"],
    ],
    formChildren: 21, panelChildren: ["INNER"],
  });
  await page.evaluate(() => {
    window.__hook = null;
    LBLHOOKIWCL.OnZQResize = function (r) { window.__hook = { left: r.Left, top: r.Top }; return true; };
  });
  const hookBefore = await box(page, "LBLHOOK");
  await page.setViewportSize({ width: 1200, height: 800 });
  await page.waitForFunction(() => window.__hook !== null);
  const width = await page.evaluate(() => document.documentElement.clientWidth);
  const right = await box(page, "ERIGHT");
  // Design: form 800 wide, edit at 700 + 80: 20 pixels from the right edge.
  t.assert.equal(Math.round(width - right.right), 20);
  // So is the right-anchored region that took its placement from the rule.
  t.assert.equal(Math.round(width - (await box(page, "BAREC")).right), 730);
  t.assert.equal(Math.round((await box(page, "BAREB")).left), 10);
  const panel = await box(page, "PANEL");
  const inner = await box(page, "INNER");
  t.assert.equal(Math.round(panel.right), Math.round(width - 50));
  t.assert.deepEqual([inner.left, inner.top, inner.width, inner.height].map(Math.round),
                     [panel.left, panel.top, panel.width, panel.height].map(Math.round));
  // The hook took over: it got the new rectangle, the element did not move.
  const hook = await page.evaluate(() => window.__hook);
  t.assert.equal(hook.left, 700 + (width - 800));
  t.assert.deepEqual(await box(page, "LBLHOOK"), hookBefore);
}

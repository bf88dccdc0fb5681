// The Toggle button page of the showcase: the switches are drawn (the five themes, one in jQuery UI mode);
// a click reaches OnToggle with active=true and the posted state; the server switches it off and on
// (SetButtonState) and the change comes back as an event; a theme change during a callback swaps class and
// sheet; a posted state that is no Boolean changes nothing; the switch on customers.active is disabled
// while browsing, and after Edit, a click and Post the database holds the new value.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const active = (page, id) => page.evaluate((i) => $("#" + i).data("toggles").active, id);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/togglebutton"));
  a.equal(await page.title(), "Toggle button");
  await page.waitForSelector("#TGJQUERYUI .toggle-slide");
  await idle(page);

  // Every switch is drawn in its theme; the jQuery UI one has state classes and no theme.
  const look = await page.evaluate(() => ({
    slides: $(".toggle-slide").length,
    themes: [1, 2, 3, 4, 5].map((i) => $("#TGTHEME" + i).attr("class")),
    ui: [$("#TGJQUERYUI").hasClass("toggles-jqueryui"), $("#TGJQUERYUI .toggle-on").hasClass("ui-state-active"),
      /toggle-/.test($("#TGJQUERYUI").attr("class"))],
    sheet: $("link[href*='toggles/themes/toggle-iphone']").length,
    loading: $(".zqloading").length,
  }));
  a.deepEqual(look, {
    slides: 8,
    themes: ["toggle-modern", "toggle-dark", "toggle-iphone", "toggle-light", "toggle-soft"],
    ui: [true, true, false],
    sheet: 1,
    loading: 0,
  });
  a.equal(await active(page, "TGTHEME1"), true);
  a.equal(await active(page, "TGMAIN"), false);

  // A click reaches OnToggle with the new state, and the hidden input carried it.
  await page.click("#TGMAIN");
  await labelIs(page, "LBLSTATE", "OnToggle: active=true, ON_Active=True");
  a.equal(await page.inputValue("input[name=TGMAIN_DATA]"), "true");

  // The server switches it off and on; the switch reports each change.
  await page.click("#BTNOFF_JQ");
  await labelIs(page, "LBLSTATE", "OnToggle: active=false, ON_Active=False");
  a.equal(await active(page, "TGMAIN"), false);
  await page.click("#BTNON_JQ");
  await labelIs(page, "LBLSTATE", "OnToggle: active=true, ON_Active=True");
  a.equal(await active(page, "TGMAIN"), true);

  // A theme change in a callback: the class and the style sheet follow.
  await page.click("#BTNTHEME_JQ");
  await labelIs(page, "LBLSTATE", "Theme: toggle-dark.css");
  await page.waitForFunction(() => $("#TGMAIN").hasClass("toggle-dark") && !$("#TGMAIN").hasClass("toggle-modern"));
  a.equal(await page.evaluate(() => $("link[href*='toggles/themes/toggle-dark']").length > 0), true);

  // A posted state that is no Boolean changes nothing: the next change still reads the true state.
  await page.evaluate(() => ZQSetHiddenInputVal("TGMAIN_DATA", "<script>alert(1)</script>"));
  await page.click("#BTNTHEME_JQ");
  await labelIs(page, "LBLSTATE", "Theme: toggle-iphone.css");
  await page.click("#TGMAIN");
  await labelIs(page, "LBLSTATE", "OnToggle: active=false, ON_Active=False");

  // Disabled from the server: a click does nothing.
  await page.click("#BTNDISABLE_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#TGMAIN").hasClass("disabled"));
  await page.click("#TGMAIN", { force: true });
  await idle(page);
  a.equal(await active(page, "TGMAIN"), false);
  a.equal(await page.textContent("#LBLSTATE"), "OnToggle: active=false, ON_Active=False");

  // The switch on customers.active: disabled while browsing, Edit enables it, Post stores the click.
  a.match(await page.textContent("#LBLCUSTOMER"), /^customer 1 .+: stored active=[01]$/);
  const was = (await page.textContent("#LBLCUSTOMER")).endsWith("=1");
  a.equal(await active(page, "TGACTIVE"), was);
  a.ok(await page.evaluate(() => $("#TGACTIVE").hasClass("disabled")));
  await page.click("#BTNEDIT_JQ");
  await idle(page);
  await page.waitForFunction(() => !$("#TGACTIVE").hasClass("disabled"));
  await page.click("#TGACTIVE");
  await page.click("#BTNPOST_JQ");
  await idle(page);
  await page.waitForFunction((w) => document.getElementById("LBLCUSTOMER").textContent.endsWith("=" + (w ? 0 : 1)), was);
  await page.waitForFunction(() => $("#TGACTIVE").hasClass("disabled"));
  a.equal(await active(page, "TGACTIVE"), !was);
  await page.click("#BTNNEXT_JQ");
  await idle(page);
  await page.waitForFunction(() => /^customer 2 /.test(document.getElementById("LBLCUSTOMER").textContent));
  a.equal(await active(page, "TGACTIVE"), (await page.textContent("#LBLCUSTOMER")).endsWith("=1"));
}

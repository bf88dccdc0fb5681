// The drag captcha page of the showcase: the plugin asks the server which icon is wanted and
// names it; dragging that icon into the circle and pressing Check validates in a callback,
// dragging another icon does not; Enter on the wanted icon validates too; a forged answer is
// answered safely.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const ITEMS = ["pencil", "scissors", "clock", "heart", "note"];

async function dragInto(page, index) {
  await page.dragAndDrop(`#CAPTCHA .captcha-item[data-index="${index}"]`, "#CAPTCHA .captcha-circle");
  await page.waitForFunction((i) => document.getElementsByName("captcha")[0]?.value === String(i), index);
}

async function check(page) {
  await page.click("#BTNCHECK");
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  await page.goto(t.url("/fancycaptcha"));
  a.equal(await page.title(), "Drag captcha");

  // The icons, the circle and the wanted icon's name from the server.
  await page.waitForSelector("#CAPTCHA[data-ready='1']");
  a.deepEqual(await page.$$eval("#CAPTCHA .captcha-item img", (l) => l.map((i) => i.alt)), ITEMS);
  a.equal(await page.$eval("#CAPTCHA .captcha-item img", (i) => i.naturalWidth > 0), true);
  const wanted = await page.textContent("#CAPTCHA .captcha-text span");
  const index = ITEMS.indexOf(wanted);
  a.ok(index >= 0, "names one of the icons: " + wanted);

  // Nothing dropped yet: not validated.
  await check(page);
  await labelIs(page, "LBLRESULT", "not validated");

  // Another icon: not validated.
  await dragInto(page, (index + 1) % ITEMS.length);
  await check(page);
  await labelIs(page, "LBLRESULT", "not validated");

  // The wanted icon: validated.
  await page.reload();
  await page.waitForSelector("#CAPTCHA[data-ready='1']");
  const again = ITEMS.indexOf(await page.textContent("#CAPTCHA .captcha-text span"));
  await dragInto(page, again);
  await check(page);
  await labelIs(page, "LBLRESULT", "validated");

  // Without a mouse: the wanted icon chosen with the keyboard.
  await page.reload();
  await page.waitForSelector("#CAPTCHA[data-ready='1']");
  const third = ITEMS.indexOf(await page.textContent("#CAPTCHA .captcha-text span"));
  await page.focus(`#CAPTCHA .captcha-item[data-index="${third}"]`);
  await page.keyboard.press("Enter");
  await page.waitForFunction((i) => document.getElementsByName("captcha")[0]?.value === String(i), third);
  await check(page);
  await labelIs(page, "LBLRESULT", "validated");

  // A forged answer that is no index: not validated, and the page works on.
  await page.evaluate(() => ZQSetHiddenInputVal("captcha", "1);alert(1);//"));
  await check(page);
  await labelIs(page, "LBLRESULT", "not validated");

  a.deepEqual(dialogs, []);
}

// The drag captcha page of the showcase: the plugin asks the server which icon is wanted and
// names it; dragging that icon into the circle and pressing Check validates in a callback,
// dragging another icon does not; every answer spends its challenge (the plugin starts over
// with a new one and an empty answer); Enter on the wanted icon
// validates too; a forged answer is answered safely; the tries run out; the page says the
// captcha is no protection against bots.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const ITEMS = ["pencil", "scissors", "clock", "heart", "note"];

async function dragInto(page, index) {
  await page.dragAndDrop(`#CAPTCHA .captcha-item[data-index="${index}"]`, "#CAPTCHA .captcha-circle");
  await page.waitForFunction((i) => document.getElementsByName("captcha")[0]?.value === String(i), index);
}

// Check, then wait for the plugin: an answer makes it anew with the next challenge.
async function check(page) {
  await page.click("#BTNCHECK");
  await idle(page);
  await page.waitForSelector("#CAPTCHA[data-ready='1']");
}

async function wantedIndex(page) {
  return ITEMS.indexOf(await page.textContent("#CAPTCHA .captcha-text span"));
}

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  await page.goto(t.url("/fancycaptcha"));
  a.equal(await page.title(), "Drag captcha");
  a.match(await page.textContent("#LBLWEAK"), /^This is not protection against bots: the page is told which icon/);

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
  const again = await wantedIndex(page);
  await dragInto(page, again);
  await check(page);
  await labelIs(page, "LBLRESULT", "validated");

  // The answer spent the challenge: the plugin starts over with a new one and an empty answer,
  // so the next Check does not validate.
  a.equal(await page.$eval("input[name='captcha']", (i) => i.value), "");
  a.ok((await wantedIndex(page)) >= 0);
  await check(page);
  await labelIs(page, "LBLRESULT", "not validated");

  // Without a mouse: the wanted icon chosen with the keyboard.
  await page.reload();
  await page.waitForSelector("#CAPTCHA[data-ready='1']");
  const third = await wantedIndex(page);
  await page.focus(`#CAPTCHA .captcha-item[data-index="${third}"]`);
  await page.keyboard.press("Enter");
  await page.waitForFunction((i) => document.getElementsByName("captcha")[0]?.value === String(i), third);
  await check(page);
  await labelIs(page, "LBLRESULT", "validated");

  // A forged answer that is no index: not validated, and the page works on.
  await page.evaluate(() => ZQSetHiddenInputVal("captcha", "1);alert(1);//"));
  await check(page);
  await labelIs(page, "LBLRESULT", "not validated");

  // The tries run out (the server's default, 10 challenges for one captcha): the plugin says so
  // and even the named icon no longer validates.
  let reloads = 0;
  for (; reloads < 10; ++reloads) {
    if (await page.$("#CAPTCHA.captcha-spent")) break;
    await page.reload();
    await page.waitForSelector("#CAPTCHA[data-ready='1']");
  }
  a.ok(reloads > 0 && reloads < 10, "spent after " + reloads + " reloads");
  a.equal(await page.textContent("#CAPTCHA .captcha-text"), "No more tries.");
  await dragInto(page, 0);
  await check(page);
  await labelIs(page, "LBLRESULT", "not validated");

  a.deepEqual(dialogs, []);
}

// What the validation-order tests share: an edit, a memo Ex and a drop-down,
// each required with its own message, on one form of
// zq_validate_test_server in the order the test names. Whichever control
// makes the form's validator, every control's rule is checked: the empty
// form is refused with all three messages and marks, each control filled
// takes its own message away, and the form is accepted only with all three.
import { idle } from "../callbacks.mjs";

export function validationServer(order) {
  return { command: ["${ZQ_BIN_DIR}/zq_validate_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files", order] };
}

const inputs = [
  { id: "EDNAMEINNER", message: "Name needed", fill: (page) => page.fill("#EDNAMEINNER", "Ann") },
  { id: "MMNOTEINNER", message: "Note needed", fill: (page) => page.fill("#MMNOTEINNER", "A note") },
  {
    id: "DDPICK_JQ",
    message: "Pick needed",
    fill: async (page) => {
      await page.click("#s2id_DDPICK_JQ .select2-choice");
      await page.waitForSelector("#select2-drop", { state: "visible" });
      await page.locator("#select2-drop li.select2-result-selectable").nth(1).click();
      await page.waitForSelector("#select2-drop", { state: "hidden" });
    },
  },
];

const formValid = (page) => page.evaluate(() => $("#EDNAMEINNER").closest("form").valid());
const shownMessages = (page) =>
  page.evaluate(() =>
    $("label.jquery-validation-error:visible")
      .map((i, l) => $(l).text())
      .get()
      .sort(),
  );

export async function checkEveryRule(page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/"));
  await page.waitForSelector("#s2id_DDPICK_JQ");
  await idle(page);
  // Every control's rule is in the one validator of the form.
  a.deepEqual(
    await page.evaluate(() => ["EDNAMEINNER", "MMNOTEINNER", "DDPICK_JQ"].map((id) => Object.keys($("#" + id).rules()))),
    [["required"], ["required"], ["zqjqdropdown"]],
  );
  a.equal(await formValid(page), false);
  a.deepEqual(await shownMessages(page), ["Name needed", "Note needed", "Pick needed"]);
  for (const input of inputs)
    a.ok(await page.evaluate((id) => $("#" + id).hasClass("ui-state-error"), input.id), input.id);
  // Filling one control takes its message away and leaves the others'.
  let left = inputs.map((i) => i.message);
  for (const input of inputs) {
    await input.fill(page);
    left = left.filter((m) => m !== input.message);
    a.equal(await formValid(page), left.length === 0, input.id);
    a.deepEqual(await shownMessages(page), left, input.id);
  }
  a.deepEqual(errors, []);
}

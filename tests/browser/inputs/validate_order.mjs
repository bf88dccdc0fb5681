// What the validation-order tests share: inputs of several kinds (an edit, a
// memo Ex, a drop-down, a date picker, a date-time picker), each required
// with its own message, on one form of zq_validate_test_server in the order
// the test names. Whichever control makes the form's validator, every
// control's rule is checked: the empty form is refused with every message
// and mark, each control filled takes its own message away, and the form is
// accepted only with all of them.
import { idle } from "../callbacks.mjs";

export function validationServer(order) {
  return { command: ["${ZQ_BIN_DIR}/zq_validate_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files", order] };
}

/// A picker's INPUT typed into, its calendar closed again.
const typeDate = (id, text) => async (page) => {
  await page.fill("#" + id, text);
  await page.keyboard.press("Escape");
};

const inputs = {
  edit: { id: "EDNAMEINNER", rule: "required", message: "Name needed", fill: (page) => page.fill("#EDNAMEINNER", "Ann") },
  memo: { id: "MMNOTEINNER", rule: "required", message: "Note needed", fill: (page) => page.fill("#MMNOTEINNER", "A note") },
  datepicker: {
    id: "DPDAY_JQ",
    ready: "#DPDAY_JQ.hasDatepicker",
    rule: "required",
    message: "Day needed",
    fill: typeDate("DPDAY_JQ", "12/31/2020"),
  },
  datetimepicker: {
    id: "DTPAT_JQ",
    ready: "#DTPAT_JQ.hasDatepicker",
    rule: "required",
    message: "Time needed",
    fill: typeDate("DTPAT_JQ", "12/31/2020 10:30"),
  },
  dropdown: {
    id: "DDPICK_JQ",
    ready: "#s2id_DDPICK_JQ",
    rule: "zqjqdropdown",
    message: "Pick needed",
    fill: async (page) => {
      await page.click("#s2id_DDPICK_JQ .select2-choice");
      await page.waitForSelector("#select2-drop", { state: "visible" });
      await page.locator("#select2-drop li.select2-result-selectable").nth(1).click();
      await page.waitForSelector("#select2-drop", { state: "hidden" });
    },
  },
};

const formValid = (page, id) => page.evaluate((id) => $("#" + id).closest("form").valid(), id);
const shownMessages = (page) =>
  page.evaluate(() =>
    $("label.jquery-validation-error:visible")
      .map((i, l) => $(l).text())
      .get()
      .sort(),
  );

/// The check of the controls `AOrder` names ("edit,memo,dropdown" when none).
export function checkRulesOf(AOrder) {
  return (page, t) => checkRules(page, t, AOrder.split(",").map((kind) => inputs[kind]));
}

export async function checkEveryRule(page, t) {
  return checkRules(page, t, [inputs.edit, inputs.memo, inputs.dropdown]);
}

async function checkRules(page, t, inputs) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/"));
  for (const input of inputs) await page.waitForSelector(input.ready || "#" + input.id);
  await idle(page);
  // Every control's rule is in the one validator of the form.
  a.deepEqual(
    await page.evaluate((ids) => ids.map((id) => Object.keys($("#" + id).rules())), inputs.map((i) => i.id)),
    inputs.map((i) => [i.rule]),
  );
  a.equal(await formValid(page, inputs[0].id), false);
  a.deepEqual(await shownMessages(page), inputs.map((i) => i.message).sort());
  for (const input of inputs)
    a.ok(await page.evaluate((id) => $("#" + id).hasClass("ui-state-error"), input.id), input.id);
  // Filling one control takes its message away and leaves the others'.
  let left = inputs.map((i) => i.message);
  for (const input of inputs) {
    await input.fill(page);
    left = left.filter((m) => m !== input.message);
    a.equal(await formValid(page, inputs[0].id), left.length === 0, input.id);
    a.deepEqual(await shownMessages(page), [...left].sort(), input.id);
  }
  a.deepEqual(errors, []);
}

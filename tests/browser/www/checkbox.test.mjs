// Our jquery.ui.checkbox plugin, plain and minified, on a static page: the drawn box over the INPUT, the
// options and their setters, clicks on the box and on the caption, a read-only and a disabled box, the
// methods setValue/setCaption/setChecked/getRadioGroupIndex, radio buttons of one NAME (each reports its
// own change, also one that CheckRadioGroupItem triggers) and the teardown.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/checkbox.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    await page.evaluate(() => {
      window.__log = [];
      const note = (name) => function (obj) {
        // The option already holds the state the handler reports.
        const same = obj.checked === $(this).checkbox("option", "checked");
        window.__log.push([name, obj.element.attr("id"), obj.checked, this === obj.element[0] && same].join(":"));
      };
      $("#A").checkbox({ onClick: note("click"), onChange: note("change") });
      $("#B").checkbox({ checked: true, style: "ui-state-highlight", onChange: note("change") });
      $("#GRP :radio").checkbox({ groupedEx: true, onChange: note("change") });
      $("#S0, #S1").checkbox({ onChange: note("change") });
    });
    const log = () => page.evaluate(() => window.__log.splice(0));
    const state = (id) => page.evaluate((i) => [$("#" + i).checkbox("option", "checked"), document.getElementById(i).checked,
      $("#" + i).parent().find(".ui-checkbox-box").hasClass("ui-state-active")], id);

    // The drawn box wraps the INPUT; the style goes on the box; the state comes from the option.
    const drawn = await page.evaluate(() => [$("#A").parent().is("span.ui-checkbox"), $("#R0").parent().hasClass("ui-radio"),
      $("#B").parent().find(".ui-checkbox-box").hasClass("ui-state-highlight"), $("#B").parent().find(".ui-icon").hasClass("ui-icon-check"),
      $("#A").parent().next().is("label.ui-checkbox-caption"), $("#B").parent().prev().is("label")]);
    a.deepEqual(drawn, [true, true, true, true, true, true], variant);
    a.deepEqual(await state("A"), [false, false, false]);
    a.deepEqual(await state("B"), [true, true, true]);

    // A click toggles the box and reports click and change; the caption does the same.
    await page.click("#A");
    a.deepEqual(await state("A"), [true, true, true]);
    a.deepEqual(await log(), ["click:A:true:true", "change:A:true:true"]);
    await page.click("label[for=A]");
    a.deepEqual(await state("A"), [false, false, false]);
    a.deepEqual(await log(), ["click:A:false:true", "change:A:false:true"]);
    // The space key on the focused box.
    await page.focus("#A");
    await page.keyboard.press("Space");
    a.deepEqual(await state("A"), [true, true, true]);
    a.deepEqual(await log(), ["click:A:true:true", "change:A:true:true"]);

    // Setting the option "checked" moves the box without a report.
    await page.evaluate(() => $("#A").checkbox("option", "checked", false));
    a.deepEqual(await state("A"), [false, false, false]);
    a.deepEqual(await log(), []);

    // Read-only: the user cannot move it; disabled: the INPUT is disabled and the box greyed.
    await page.evaluate(() => $("#A").checkbox("option", "readonly", true));
    await page.click("#A");
    a.deepEqual(await state("A"), [false, false, false]);
    a.deepEqual(await log(), []);
    await page.evaluate(() => $("#A").checkbox("option", { readonly: false, disabled: true }));
    a.deepEqual(await page.evaluate(() => [document.getElementById("A").disabled, $("#A").parent().hasClass("ui-state-disabled"),
      $("#A").checkbox("option", "disabled")]), [true, true, true]);
    await page.click("label[for=A]", { force: true });
    a.deepEqual(await state("A"), [false, false, false]);
    a.deepEqual(await log(), []);
    await page.evaluate(() => $("#A").checkbox("option", "disabled", false));
    a.equal(await page.evaluate(() => document.getElementById("A").disabled), false);

    // The style option swaps the box's class.
    a.deepEqual(await page.evaluate(() => {
      $("#B").checkbox("option", "style", "ui-state-error");
      const box = $("#B").parent().find(".ui-checkbox-box");
      return [box.hasClass("ui-state-error"), box.hasClass("ui-state-highlight"), $("#B").checkbox("option", "style")];
    }), [true, false, "ui-state-error"]);

    // setValue and setCaption (text, never markup); setChecked reports.
    a.deepEqual(await page.evaluate(() => {
      $("#B").checkbox("setValue", "v2");
      $("#B").checkbox("setCaption", "<b>x</b> \"q\" </script>");
      const label = $("label[for=B]");
      return [$("#B").val(), label.text(), label.children().length];
    }), ["v2", "<b>x</b> \"q\" </script>", 0]);
    await page.evaluate(() => $("#B").checkbox("setChecked", false));
    a.deepEqual(await state("B"), [false, false, false]);
    a.deepEqual(await log(), ["change:B:false:true"]);

    // Radio buttons of one NAME: a click checks one and the one it replaces reports too.
    a.equal(await page.evaluate(() => $("#R0").checkbox("getRadioGroupIndex")), -1);
    await page.click("#R1");
    a.deepEqual(await log(), ["change:R1:true:true"]);
    await page.click("label[for=R0]");
    a.deepEqual(await log(), ["change:R1:false:true", "change:R0:true:true"]);
    a.deepEqual(await state("R1"), [false, false, false]);
    a.equal(await page.evaluate(() => $("#R2").checkbox("getRadioGroupIndex")), 0);
    // The picture beside an item checks it through CheckRadioGroupItem's "change".
    await page.click("#PIC2");
    a.deepEqual(await log(), ["change:R0:false:true", "change:R2:true:true"]);
    a.deepEqual(await state("R2"), [true, true, true]);
    a.equal(await page.evaluate(() => $("#R0").checkbox("getRadioGroupIndex")), 2);
    a.ok(await page.evaluate(() => $("#R2").parent().find(".ui-icon").hasClass("ui-icon-bullet")));
    await page.evaluate(() => $("#R1").checkbox("setChecked"));
    a.deepEqual(await log(), ["change:R2:false:true", "change:R1:true:true"]);
    // Without "itemindex" the position in the NAME counts; another NAME is not touched.
    await page.click("#S1");
    a.equal(await page.evaluate(() => $("#S0").checkbox("getRadioGroupIndex")), 1);
    a.deepEqual(await log(), ["change:S1:true:true"]);
    a.deepEqual(await state("R1"), [true, true, true]);

    // Teardown leaves the plain INPUT where it was.
    a.deepEqual(await page.evaluate(() => {
      $("#A").checkbox("destroy");
      return [$("#A").parent().attr("id"), $("#BOXA .ui-checkbox-box").length, $("#A").hasClass("ui-checkbox-input")];
    }), ["BOXA", 0, false]);
    await t.settled();
  }
}

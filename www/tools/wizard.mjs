// The step wizard's browser files, laid out by layout.mjs with its helpers (`read`, `nm`, `src`,
// `pair`). jQuery Steps 1.1.0 (MIT, its header kept) with the changes the wizard relies on:
//
// - "onBeforeStepChanging"(event, currentIndex, newIndex) runs before every step change; a
//   handler that answers false keeps the step.
// - A handler of "onStepChanging" or "onFinishing" that answers nothing lets the change or the
//   finish go on: only false stops it (a server event's handler answers nothing).
// - "onContentLoaded" gets the loaded content as its third argument ($cc).
// - "manuallyNavigation": true makes the step headers inert; the buttons, the keys and the
//   server's scripts still move the wizard.
// - The steps' own elements are moved into the wizard's content, not written out as HTML and
//   parsed again: the controls inside keep their handlers and their scripts' references.
// - Content loaded by AJAX that starts with a script runs that script before the rest is put in
//   place: a server's step content starts with the script that takes the old content's plugins,
//   client objects and inputs down, which must not reach the new elements.
// - Each header anchor holds an empty "<region id>_A" span, found from the id of the region in
//   the step's body, into which the server's scripts put the step's icon; it stays when the
//   headers are numbered again.
// - The jQuery UI variant (jquery.ui.steps.js) gives the headers, content and buttons the
//   theme's state classes (src/patches/jquery.steps.uitheme.js).
// - Both variants mend the headers' and buttons' roles after every change, as the theme is
//   (src/patches/jquery.steps.roles.js).

// [what, before, after]: each "before" must stand exactly once in the package's file.
const CHANGES = [
  ["a change asks onBeforeStepChanging first; only false refuses",
    `if (wizard.triggerHandler("stepChanging", [state.currentIndex, index]))`,
    `if (wizard.triggerHandler("beforeStepChanging", [state.currentIndex, index]) !== false &&
        wizard.triggerHandler("stepChanging", [state.currentIndex, index]) !== false)`],
  ["only false refuses a finish",
    `if (wizard.triggerHandler("finishing", [state.currentIndex]))`,
    `if (wizard.triggerHandler("finishing", [state.currentIndex]) !== false)`],
  ["the loaded content goes to onContentLoaded",
    `wizard.triggerHandler("contentLoaded", [currentIndex]);`,
    `wizard.triggerHandler("contentLoaded", [currentIndex, currentStepContent]);`],
  ["a script that leads the loaded content runs before the content is inserted",
    `currentStepContent.empty().html(data)._aria("busy", "false").data("loaded", "1");`,
    `zqInsertContent(currentStepContent.empty(), data)._aria("busy", "false").data("loaded", "1");`],
  ["onBeforeStepChanging is bound",
    `wizard.bind("stepChanging" + eventNamespace, options.onStepChanging);`,
    `wizard.bind("stepChanging" + eventNamespace, options.onStepChanging);
    wizard.bind("beforeStepChanging" + eventNamespace, options.onBeforeStepChanging);`],
  ["the buttons reach the header anchors even with manual navigation",
    `        parent._enableAria();
        anchor.click();`,
    `        parent._enableAria();
        state.zqPaging = true;
        try { anchor.click(); } finally { state.zqPaging = false; }`],
  ["manual navigation: a click on a header does nothing",
    `if (anchor.parent().is(":not(.disabled):not(.current)"))`,
    `if ((!options.manuallyNavigation || state.zqPaging) && anchor.parent().is(":not(.disabled):not(.current)"))`],
  ["the steps' elements are moved, not parsed again",
    `contentWrapper = $(wrapperTemplate.format(options.contentContainerTag, "content " + options.clearFixCssClass, wizard.html())),`,
    `contentWrapper = $(wrapperTemplate.format(options.contentContainerTag, "content " + options.clearFixCssClass, "")).append(wizard.children()),`],
  ["every header anchor holds the icon span of its step",
    `    stepItem._enableAria(options.enableAllSteps || state.currentIndex > index);`,
    `    zqAddIconHolder(stepItem.children("a"), header);
    stepItem._enableAria(options.enableAllSteps || state.currentIndex > index);`],
  ["numbering the headers again keeps the icon span",
    `        wizard.find(".steps a").eq(i)._id(uniqueStepId)
            ._aria("controls", uniqueBodyId).attr("href", "#" + uniqueHeaderId)
            .html(renderTemplate(options.titleTemplate, { index: i + 1, title: title.html() }));`,
    `        var zqAnchor = wizard.find(".steps a").eq(i), zqHolder = zqAnchor.children(".zq-step-icon").detach();
        zqAnchor._id(uniqueStepId)
            ._aria("controls", uniqueBodyId).attr("href", "#" + uniqueHeaderId)
            .html(renderTemplate(options.titleTemplate, { index: i + 1, title: title.html() }))
            .prepend(zqHolder);`],
  ["the theme follows every change of the headers and buttons",
    `function refreshPagination(wizard, options, state)
{`,
    `function refreshPagination(wizard, options, state)
{
    zqTheme(wizard);`],
  ["the roles follow the buttons' states",
    `            next._showAria(state.stepCount === 0 || state.stepCount > (state.currentIndex + 1)).
                _enableAria(state.stepCount > (state.currentIndex + 1) || !options.enableFinishButton);
        }
    }
}`,
    `            next._showAria(state.stepCount === 0 || state.stepCount > (state.currentIndex + 1)).
                _enableAria(state.stepCount > (state.currentIndex + 1) || !options.enableFinishButton);
        }
    }
    zqTheme(wizard);
}`],
  ["the theme follows the current step",
    `    stepTitles.eq(state.currentIndex).addClass("current").next(".body").addClass("current");
}`,
    `    stepTitles.eq(state.currentIndex).addClass("current").next(".body").addClass("current");
    zqTheme(wizard);
}`],
  ["the new defaults",
    `    onInit: function (event, currentIndex) { },`,
    `    onInit: function (event, currentIndex) { },

    onBeforeStepChanging: function (event, currentIndex, newIndex) { return true; },

    manuallyNavigation: false,`],
  ["the helpers of the changes",
    `function addStepToCache(wizard, step)`,
    `function zqAddIconHolder(anchor, header)
{
    var region = header.next().children("[id]").first().attr("id");
    if (region)
    {
        anchor.prepend($("<span class=\\"zq-step-icon\\"></span>").attr("id", region + "_A"));
    }
}

function zqInsertContent(container, data)
{
    var lead = /^\\s*(<script\\b[^>]*>[\\s\\S]*?<\\/script>)([\\s\\S]*)$/i.exec(data);
    if (lead)
    {
        // The server's content takes the old content's scripts and inputs down first: it must
        // not find the new elements yet.
        container.append(lead[1]);
        data = lead[2];
    }
    return container.append(data);
}

function zqTheme(wizard)
{
    if ($.fn.steps.zqTheme)
    {
        $.fn.steps.zqTheme(wizard);
    }
    if ($.fn.steps.zqRoles)
    {
        $.fn.steps.zqRoles(wizard);
    }
}

function addStepToCache(wizard, step)`],
];

export function patchSteps(text) {
  for (const [what, before, after] of CHANGES) {
    const parts = text.split(before);
    if (parts.length !== 2) throw new Error("jquery.steps.js: not found once: " + what);
    text = parts.join(after);
  }
  return text;
}

export async function layWizard({ read, nm, src, pair }) {
  const dir = nm("jquery-steps/");
  const steps = patchSteps(read(dir + "build/jquery.steps.js")) + "\n" + read(src("patches/jquery.steps.roles.js"));
  await pair("jq/wizard/jquery.steps.js", steps);
  await pair("jq/wizard/jquery.ui.steps.js", steps + "\n" + read(src("patches/jquery.steps.uitheme.js")));
  // The package's own look, for a wizard without the jQuery UI theme (its file starts with a BOM).
  await pair("css/wizard/jquery.steps.css", read(dir + "demo/css/jquery.steps.css").replace(/^\uFEFF/, ""));
}

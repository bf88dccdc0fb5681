// The message libraries' browser files, laid out by layout.mjs with its helpers (`read`, `nm`,
// `src`, `pair`, `write`).
//
// alertify 0.3.0 (MIT, the registry's only version) with what the show-message component
// relies on of the later 0.3 line:
//
// - the settings `buttonReverse` (OK before Cancel), `buttonFocus` ("ok", "cancel", "none")
//   and `promptInputType` ("input", "password");
// - `log(message, type, wait, canClose, id)`: a wait of 0 keeps the line until it is clicked
//   away or hidden, canClose false ignores clicks, the id names the line's element;
// - `hideLogElement(id)`: removes that line; the id "alertify" closes the open box without
//   running its callback;
// - `set({labels: {...}})` changes the labels it names and keeps the others;
// - the message and the labels go into the box as they are ("$&" and the like stay text).
//
// noty 2.3.0 (MIT; 2.1.0 is not in the registry, 2.3.0 has the same noty(options) and close,
// setText, setType, setTimeout) under the names pages link: jquery.noty, theme.<name> of its
// themes (each also reachable under its short name: theme "bootstrap" finds bootstrapTheme),
// layouts.<name> for the twelve layouts and the demo folder's buttons.css.
//
// The bubble pop-ups' themes (css/jquerybubblepopup-theme/<theme>.css, single names): the plugin
// links the sheet of the theme a bubble names; each holds that theme's colours, so no theme asks
// for a file that is not there.
//
// SweetAlert 1.1.3 (MIT) reads imageSize as the text "WIDTHxHEIGHT"; the patch also takes an
// object {width, height}.

export function patchText(file, text, changes) {
  for (const [what, before, after] of changes) {
    const parts = text.split(before);
    if (parts.length !== 2) throw new Error(file + ": not found once: " + what);
    text = parts.join(after);
  }
  return text;
}

const ALERTIFY = [
  ["the new settings' defaults",
    `delay : 5000,`,
    `delay : 5000,
			buttonReverse : false,
			buttonFocus : "ok",
			promptInputType : "input",`],
  ["the message is put in as text of the template, not as a replacement pattern",
    `dialogs.message.replace("{{message}}", message)`,
    `dialogs.message.replace("{{message}}", function () { return message; })`],
  ["a confirmation's buttons in either order",
    `html = html.replace("{{buttons}}", dialogs.buttons.cancel + dialogs.buttons.ok);
					html = html.replace("{{ok}}", this.labels.ok).replace("{{cancel}}", this.labels.cancel);`,
    `html = html.replace("{{buttons}}", this.buttonReverse ? dialogs.buttons.ok + dialogs.buttons.cancel : dialogs.buttons.cancel + dialogs.buttons.ok);
					html = this.putLabels(html);`],
  ["a prompt's buttons in either order",
    `html = html.replace("{{buttons}}", dialogs.buttons.cancel + dialogs.buttons.submit);
					html = html.replace("{{ok}}", this.labels.ok).replace("{{cancel}}", this.labels.cancel);`,
    `html = html.replace("{{buttons}}", this.buttonReverse ? dialogs.buttons.submit + dialogs.buttons.cancel : dialogs.buttons.cancel + dialogs.buttons.submit);
					html = this.putLabels(html);`],
  ["an alert's label as text",
    `html = html.replace("{{ok}}", this.labels.ok);`,
    `html = this.putLabels(html);`],
  ["the focused button",
    `input.select();
					}
					else btnOK.focus();`,
    `input.select();
					}
					else if (self.buttonFocus === "cancel" && hasCancel) btnCancel.focus();
					else if (self.buttonFocus !== "none" && hasOK) btnOK.focus();`],
  ["the focus is given again until the box, still fading in, can take it",
    `				global.setTimeout(function () {
					if (input) {
						input.focus();
						input.select();
					}
					else if (self.buttonFocus === "cancel" && hasCancel) btnCancel.focus();
					else if (self.buttonFocus !== "none" && hasOK) btnOK.focus();
				}, 50);`,
    `				var focusTries = 0, giveFocus = function () {
					var target = input || (self.buttonFocus === "cancel" && hasCancel ? btnCancel : (self.buttonFocus !== "none" && hasOK ? btnOK : null));
					if (!target || elDialog.className.indexOf("alertify-show") < 0) return;
					target.focus();
					if (input) input.select();
					// A box whose fade-in has not started yet is still hidden and refuses the focus.
					if (document.activeElement !== target && ++focusTries < 40) global.setTimeout(giveFocus, 50);
				};
				global.setTimeout(giveFocus, 50);`],
  ["the open box can be closed from outside without its callback",
    `				// keyup handler`,
    `				self.closeCurrent = function () { common({}); };
				// keyup handler`],
  ["the prompt's input kind",
    `elDialog.innerHTML = this.build(item);`,
    `elDialog.innerHTML = this.build(item);
				if ($("alertify-text")) $("alertify-text").type = this.promptInputType === "password" ? "password" : "text";`],
  ["a log line's close arguments",
    `close : function (elem, wait) {`,
    `putLabels : function (html) {
				var labels = this.labels;
				return html.replace("{{ok}}", function () { return labels.ok; }).replace("{{cancel}}", function () { return labels.cancel; });
			},

			hideLogElement : function (id) {
				if (id === "alertify") {
					if (isopen && typeof this.closeCurrent === "function") {
						queue.length = 1;
						this.closeCurrent();
					}
					return;
				}
				var el = $(id);
				if (el && elLog && el.parentNode === elLog) elLog.removeChild(el);
			},

			close : function (elem, wait, canClose) {`],
  ["a click closes a log line only when it may",
    `this.bind(elem, "click", function () {
					elLog.removeChild(elem);
				});`,
    `this.bind(elem, "click", function () {
					if (canClose !== false && elem.parentNode === elLog) elLog.removeChild(elem);
				});
				if (wait === 0) return;`],
  ["log takes the close flag and the id",
    `log : function (message, type, wait) {
				// check`,
    `log : function (message, type, wait, canClose, id) {
				// check`],
  ["log hands them on",
    `this.notify(message, type, wait);`,
    `this.notify(message, type, wait, canClose, id);`],
  ["notify names the line",
    `notify : function (message, type, wait) {`,
    `notify : function (message, type, wait, canClose, id) {`],
  ["the line's id",
    `log.innerHTML = message;`,
    `log.innerHTML = message;
				if (typeof id === "string" && id !== "") log.id = id;`],
  ["the line closes as asked",
    `this.close(log, wait);`,
    `this.close(log, wait, canClose);`],
  ["set changes the labels it names",
    `this[k] = args[k];`,
    `if (k === "labels" && args[k] && typeof args[k] === "object") {
							for (var l in args[k]) if (args[k].hasOwnProperty(l)) this.labels[l] = args[k][l];
						} else this[k] = args[k];`],
  ["the public log and hideLogElement",
    `log     : function (message, type, wait) { _alertify.log(message, type, wait); return this; },`,
    `log     : function (message, type, wait, canClose, id) { _alertify.log(message, type, wait, canClose, id); return this; },
			hideLogElement : function (id) { _alertify.hideLogElement(id); return this; },`],
];

const NOTY_LAYOUTS = ["topLeft", "topCenter", "topRight", "top", "centerLeft", "center", "centerRight",
  "bottomLeft", "bottomCenter", "bottomRight", "bottom", "inline"];
const NOTY_THEME_ALIASES = { default: "defaultTheme", bootstrap: "bootstrapTheme", relax: "relax" };

const BUBBLE_COLOURS = { azure: ["#2a7ab0", "#e3f1fb"], black: ["#222222", "#e6e6e6"], blue: ["#1f4e9a", "#dde7f8"],
  green: ["#3c763d", "#e2f2da"], grey: ["#6d6d6d", "#f0f0f0"], orange: ["#d9731a", "#fdeedb"],
  violet: ["#6c3483", "#efe3f4"], yellow: ["#a67c00", "#fff6cc"] };

export function bubbleTheme(name) {
  const all = name.startsWith("all-");
  const [dark, light] = BUBBLE_COLOURS[all ? name.slice(4) : name];
  const c = ".jquerybubblepopup-" + name;
  const [bg, fg] = all ? [dark, "#ffffff"] : [light, "#222222"];
  return `/* Bubble pop-up theme "${name}". */
${c} .jquerybubblepopup-box { background: ${bg}; color: ${fg}; border-color: ${dark}; }
${c}.jquerybubblepopup-top .jquerybubblepopup-tail { border-top-color: ${dark}; }
${c}.jquerybubblepopup-bottom .jquerybubblepopup-tail { border-bottom-color: ${dark}; }
${c}.jquerybubblepopup-left .jquerybubblepopup-tail { border-left-color: ${dark}; }
${c}.jquerybubblepopup-right .jquerybubblepopup-tail { border-right-color: ${dark}; }
`;
}

const SWAL_IMAGE_SIZE = (v) => [["imageSize as an object or a text",
  `${v}.imageSize.toString().split(`,
  `(typeof ${v}.imageSize === "object" ? ${v}.imageSize.width + "x" + ${v}.imageSize.height : ${v}.imageSize.toString()).split(`]];

export async function layMessages({ read, nm, pair, write }) {
  const alertify = nm("alertify/");
  await pair("jq/alertify/alertify.js", patchText("alertify.js", read(alertify + "lib/alertify.js"), ALERTIFY));
  for (const name of ["core", "default", "bootstrap"])
    await pair("css/alertify/alertify." + name + ".css", read(alertify + "themes/alertify." + name + ".css"));

  const noty = nm("noty/");
  await pair("jq/noty/jquery.noty.js", read(noty + "js/noty/jquery.noty.js"));
  for (const [name, registered] of Object.entries(NOTY_THEME_ALIASES)) {
    let text = read(noty + "js/noty/themes/" + name + ".js");
    if (registered !== name) text += "\n$.noty.themes." + name + " = $.noty.themes." + registered + ";\n";
    write("jq/noty/theme." + name + ".js", text);
  }
  for (const layout of NOTY_LAYOUTS) await pair("jq/noty/layouts." + layout + ".js", read(noty + "js/noty/layouts/" + layout + ".js"));
  await pair("css/noty/buttons.css", read(noty + "demo/buttons.css"));

  const swal = nm("sweetalert/dist/");
  // The package's own two names: the plain file for the debug switch, its minified build else.
  write("jq/sweetalert/sweetalert-dev.js", patchText("sweetalert-dev.js", read(swal + "sweetalert-dev.js"), SWAL_IMAGE_SIZE("params")));
  write("jq/sweetalert/sweetalert.min.js", patchText("sweetalert.min.js", read(swal + "sweetalert.min.js"), SWAL_IMAGE_SIZE("e")));
  write("css/sweetalert/sweetalert.css", read(swal + "sweetalert.css"));

  for (const colour of Object.keys(BUBBLE_COLOURS))
    for (const name of [colour, "all-" + colour]) write("css/jquerybubblepopup-theme/" + name + ".css", bubbleTheme(name));
}

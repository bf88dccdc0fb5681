/*
 * The markup editor's "default" set: HTML markup. Loaded by the page once the editor's script runs;
 * the component merges its own buttons after these. Tab is left to the browser: it leads out of the
 * editor to the page's next field.
 */
var mySettings = {
	onShiftEnter: { keepDefault: false, replaceWith: "<br />\n" },
	onCtrlEnter: { keepDefault: false, openWith: "\n<p>", closeWith: "</p>" },
	markupSet: [
		{ name: "Bold", key: "B", openWith: "<strong>", closeWith: "</strong>", className: "bold" },
		{ name: "Italic", key: "I", openWith: "<em>", closeWith: "</em>", className: "italic" },
		{ name: "Stroke through", key: "S", openWith: "<del>", closeWith: "</del>", className: "stroke" },
		{ separator: "---------------" },
		{ name: "Bulleted List", openWith: "    <li>", closeWith: "</li>", multiline: true, openBlockWith: "<ul>\n", closeBlockWith: "\n</ul>", className: "list-bullet" },
		{ name: "Numeric List", openWith: "    <li>", closeWith: "</li>", multiline: true, openBlockWith: "<ol>\n", closeBlockWith: "\n</ol>", className: "list-numeric" },
		{ separator: "---------------" },
		{ name: "Picture", key: "P", replaceWith: "<img src=\"[![Source:!:http://]!]\" alt=\"[![Alternative text]!]\" />", className: "picture" },
		{ name: "Link", key: "L", openWith: "<a href=\"[![Link:!:http://]!]\">", closeWith: "</a>", placeHolder: "Your text to link...", className: "link" },
		{ separator: "---------------" },
		{ name: "Clean", className: "clean", replaceWith: function (markitup) { return markitup.selection.replace(/<(.*?)>/g, ""); } },
		{ name: "Preview", className: "preview", call: "preview" }
	]
};

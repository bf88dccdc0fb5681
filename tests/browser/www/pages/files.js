// Writes the links of a page's browser files, plain or (with ?min) minified, as the server
// does with its JavaScript debug switch off or on. Suffix as the server writes it.
(function () {
	var min = /[?&]min\b/.test(location.search), V = "?v=2.8.0.181";
	window.zqPage = {
		css: function (files) {
			for (var i = 0; i < files.length; i++) {
				var f = files[i], name = f.one ? f.path : (min ? f.path.replace(/\.css$/, ".min.css") : f.path);
				document.write('<link rel="stylesheet" type="text/css" href="/' + name + V + '">');
			}
		},
		js: function (files) {
			for (var i = 0; i < files.length; i++) {
				var f = files[i], name = f.one ? f.path : (min ? (f.min || f.path.replace(/\.js$/, ".min.js")) : f.path);
				document.write('<script type="text/javascript" src="/' + name + V + '"></scr' + 'ipt>');
			}
		}
	};
}());

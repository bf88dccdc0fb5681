// The editor's markup templates. `$(container).loadTemplates()` takes every
// element of class "__template__" inside it (its markup inside an HTML
// comment, its name in the "type" attribute) and removes the container.
// `$.JST.createFromTemplate(data, name)` fills a template: "(#=expr#)" is the
// value of `expr` (with `obj` the data) put in as text.
(function ($) {
  var templates = {};
  $.fn.loadTemplates = function () {
    this.find(".__template__").each(function () {
      var el = $(this), html = el.html().replace(/^\s*<!--/, "").replace(/-->\s*$/, "");
      templates[el.attr("type")] = html;
    });
    this.remove();
    return this;
  };
  $.JST = {
    hasTemplate: function (name) { return templates.hasOwnProperty(name); },
    createFromTemplate: function (obj, name) {
      var text = templates[name];
      if (text === undefined) throw new Error("No template " + name);
      var html = text.replace(/\(#=([\s\S]+?)#\)/g, function (all, expr) {
        var value = new Function("obj", "return (" + expr + ");")(obj);
        return window.htmlEscape(value);
      });
      return $($.trim(html));
    }
  };
})(jQuery);

/*
 * Labels as HTML for the jQuery UI autocomplete: with the widget's option
 * "html" on, an item's label is inserted as HTML (the server escapes the
 * record text and marks the matches with <b>), otherwise as text. A fixed
 * list is matched against the labels' text, never their markup.
 */
(function ($) {
  if (!$.ui || !$.ui.autocomplete) return;
  var proto = $.ui.autocomplete.prototype;
  var initSource = proto._initSource;

  function plain(label) {
    return $("<div></div>").html(label).text();
  }

  function filter(array, term) {
    var matcher = new RegExp($.ui.autocomplete.escapeRegex(term), "i");
    return $.grep(array, function (value) {
      return matcher.test(plain(value.label || value.value || value));
    });
  }

  $.extend(proto, {
    _initSource: function () {
      if (this.options.html && $.isArray(this.options.source)) {
        var self = this;
        this.source = function (request, response) {
          response(filter(self.options.source, request.term));
        };
      } else {
        initSource.call(this);
      }
    },
    _renderItem: function (ul, item) {
      var a = $("<a></a>");
      if (this.options.html) a.html(item.label);
      else a.text(item.label);
      return $("<li></li>").append(a).appendTo(ul);
    }
  });
})(jQuery);

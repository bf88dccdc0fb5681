// The mobile list view's remote filter. The list's "listviewbeforefilter" handler calls
// ZQListviewGetRemoteSource(list, e, data, url, minLen) first: once the filter text is minLen
// characters long it asks the list's data URL for the items ("q" holds the text, through the page's
// jQuery), drops a reply that comes back after a newer text was asked for, and fills the list. An item
// object brings its "li" as markup ("lvitemhtml", made by the server) and the handlers of its events
// ("lvitemevents": the function texts the server writes for its own event objects); a plain string
// becomes an item's text (as text: it may hold any database text). Shorter texts empty the list.
function ZQListviewGetRemoteSource(list, e, data, url, minLen) {
  var $ = window.jQuery, $ul = $(list), value = $(data.input).val() || "", seq = ($ul.data("zqRemoteSeq") || 0) + 1;
  $ul.data("zqRemoteSeq", seq);
  $ul.empty();
  if (value.length < minLen) {
    $ul.listview("refresh");
    return;
  }
  $.ajax({ url: url, type: "GET", dataType: "json", data: { q: value } }).done(function (items) {
    if ($ul.data("zqRemoteSeq") !== seq) {
      return;
    }
    $ul.empty();
    $.each($.isArray(items) ? items : [], function (i, item) {
      if (item !== null && typeof item === "object") {
        var $li = $(item.lvitemhtml);
        $ul.append($li);
        $.each(item.lvitemevents || {}, function (name, text) {
          // The server's own handler text, bound as its start-up script binds it.
          var handler = new Function("return (" + text + ");")();
          $li.off(name).on(name, handler);
        });
      } else {
        $ul.append($("<li/>").text(String(item)));
      }
    });
    $ul.listview("refresh");
    $ul.trigger("updatelayout");
  });
}

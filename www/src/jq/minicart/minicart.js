/*
 * A small shopping cart of the payment service's "mini cart" kind, with only
 * what the server's cart component calls: paypal.minicart.render(config),
 * paypal.minicart.cart.add(product) / .on(name, fn) / .remove(idx) /
 * .items() / .destroy(), paypal.minicart.reset() and
 * paypal.minicart.view.show() / .hide().
 *
 * An item keeps the product it was added with as `_data`. Events: add(idx,
 * product, isExisting), remove(idx, item), checkout(evt), destroy(). Checkout
 * posts the items as the service's cart form ("_cart", upload=1, item_name_N,
 * amount_N, quantity_N, ...) to CHECKOUT_URL. Product texts are shown as
 * text; the strings of the config are the developer's HTML (the button holds
 * the service's logo).
 */
(function (window, document) {
  "use strict";

  // Where checkout goes: the service's cart address.
  var CHECKOUT_URL = "https://www.paypal.com/cgi-bin/webscr";

  // The fields a product may carry into the cart form; the first item's
  // values stand for the whole cart where the service takes one per cart.
  var ITEM_FIELDS = ["item_name", "item_number", "amount", "shipping", "shipping2", "handling", "quantity"];
  var CART_FIELDS = ["business", "currency_code", "return", "cancel_return"];

  var defaults = {
    button: "Check Out",
    subtotal: "Subtotal:",
    discount: "Discount:",
    empty: "Your shopping cart is empty"
  };

  var config = { strings: {}, parent: null };
  var handlers = {};
  var items = [];
  var root = null;

  function emit(name, args) {
    var list = handlers[name] || [];
    for (var i = 0; i < list.length; i++) list[i].apply(cart, args);
  }

  function text(name) {
    var s = config.strings || {};
    return typeof s[name] === "string" ? s[name] : defaults[name];
  }

  function money(n) {
    var v = Number(n);
    return isFinite(v) ? v.toFixed(2) : "0.00";
  }

  function Item(product) {
    this._data = product;
  }
  Item.prototype.get = function (name) { return this._data[name]; };
  Item.prototype.quantity = function () {
    var q = parseInt(this._data.quantity, 10);
    return q > 0 ? q : 1;
  };
  Item.prototype.total = function () { return Number(this._data.amount || 0) * this.quantity(); };

  function sameProduct(a, b) {
    return a.item_name === b.item_name && a.item_number === b.item_number && String(a.amount) === String(b.amount) &&
      a.currency_code === b.currency_code;
  }

  var cart = {
    add: function (product) {
      product = product || {};
      for (var i = 0; i < items.length; i++) {
        if (sameProduct(items[i]._data, product)) {
          items[i]._data.quantity = items[i].quantity() + (parseInt(product.quantity, 10) > 0 ? parseInt(product.quantity, 10) : 1);
          view.redraw();
          emit("add", [i, items[i], true]);
          return i;
        }
      }
      var copy = {};
      for (var k in product) if (Object.prototype.hasOwnProperty.call(product, k)) copy[k] = product[k];
      items.push(new Item(copy));
      view.redraw();
      emit("add", [items.length - 1, items[items.length - 1], false]);
      return items.length - 1;
    },
    remove: function (idx) {
      if (idx < 0 || idx >= items.length) return false;
      var item = items.splice(idx, 1)[0];
      view.redraw();
      emit("remove", [idx, item]);
      return true;
    },
    items: function (idx) { return idx === undefined ? items.slice() : items[idx]; },
    total: function () {
      var t = 0;
      for (var i = 0; i < items.length; i++) t += items[i].total();
      return t;
    },
    on: function (name, fn) {
      if (typeof fn !== "function") return;
      (handlers[name] = handlers[name] || []).push(fn);
    },
    off: function (name) { delete handlers[name]; },
    destroy: function () {
      items = [];
      view.redraw();
      emit("destroy", []);
    },
    checkout: function (evt) {
      emit("checkout", [evt]);
      if (evt && evt.defaultPrevented) return;
      if (!items.length) return;
      var form = document.createElement("form");
      form.method = "post";
      form.action = CHECKOUT_URL;
      form.style.display = "none";
      var field = function (name, value) {
        if (value === undefined || value === null || value === "") return;
        var input = document.createElement("input");
        input.type = "hidden";
        input.name = name;
        input.value = String(value);
        form.appendChild(input);
      };
      field("cmd", "_cart");
      field("upload", "1");
      for (var c = 0; c < CART_FIELDS.length; c++) field(CART_FIELDS[c], items[0]._data[CART_FIELDS[c]]);
      for (var i = 0; i < items.length; i++) {
        for (var f = 0; f < ITEM_FIELDS.length; f++) {
          var v = ITEM_FIELDS[f] === "quantity" ? items[i].quantity() : items[i]._data[ITEM_FIELDS[f]];
          field(ITEM_FIELDS[f] + "_" + (i + 1), v);
        }
      }
      document.body.appendChild(form);
      form.submit();
    }
  };

  var view = {
    show: function () { if (root) root.classList.add("minicart-showing"); },
    hide: function () { if (root) root.classList.remove("minicart-showing"); },
    isShowing: function () { return !!root && root.classList.contains("minicart-showing"); },
    redraw: function () {
      if (!root) return;
      var list = root.querySelector(".minicart-items");
      var foot = root.querySelector(".minicart-footer");
      list.textContent = "";
      if (!items.length) {
        var empty = document.createElement("li");
        empty.className = "minicart-empty";
        empty.innerHTML = text("empty");
        list.appendChild(empty);
      }
      for (var i = 0; i < items.length; i++) {
        var li = document.createElement("li");
        li.className = "minicart-item";
        var name = document.createElement("span");
        name.className = "minicart-name";
        name.textContent = items[i].get("item_name") || "";
        var qty = document.createElement("span");
        qty.className = "minicart-quantity";
        qty.textContent = "\u00d7 " + items[i].quantity();
        var price = document.createElement("span");
        price.className = "minicart-price";
        price.textContent = money(items[i].total()) + " " + (items[i].get("currency_code") || "");
        var remove = document.createElement("button");
        remove.type = "button";
        remove.className = "minicart-remove";
        remove.setAttribute("data-minicart-idx", String(i));
        remove.setAttribute("aria-label", "Remove " + (items[i].get("item_name") || "item"));
        remove.textContent = "\u00d7";
        li.appendChild(name);
        li.appendChild(qty);
        li.appendChild(price);
        li.appendChild(remove);
        list.appendChild(li);
      }
      foot.style.display = items.length ? "" : "none";
      root.querySelector(".minicart-subtotal-amount").textContent = money(cart.total());
    }
  };

  function build(parent) {
    root = document.createElement("div");
    root.id = "PPMiniCart";
    root.setAttribute("role", "region");
    root.setAttribute("aria-label", "Shopping cart");
    // The cart's own bar: its title and a worded "Close", kept apart from the rows' remove crosses below it.
    var head = document.createElement("div");
    head.className = "minicart-header";
    var title = document.createElement("span");
    title.className = "minicart-title";
    title.textContent = "Shopping cart";
    var close = document.createElement("button");
    close.type = "button";
    close.className = "minicart-closer";
    close.setAttribute("aria-label", "Close the cart");
    close.textContent = "Close";
    head.appendChild(title);
    head.appendChild(close);
    var list = document.createElement("ul");
    list.className = "minicart-items";
    var foot = document.createElement("div");
    foot.className = "minicart-footer";
    var sub = document.createElement("span");
    sub.className = "minicart-subtotal";
    sub.innerHTML = text("subtotal") + " ";
    var amount = document.createElement("span");
    amount.className = "minicart-subtotal-amount";
    sub.appendChild(amount);
    var submit = document.createElement("button");
    submit.type = "button";
    submit.className = "minicart-submit";
    submit.innerHTML = text("button");
    foot.appendChild(sub);
    foot.appendChild(submit);
    root.appendChild(head);
    root.appendChild(list);
    root.appendChild(foot);
    root.addEventListener("click", function (e) {
      var t = e.target.closest ? e.target.closest("button") : null;
      if (!t) return;
      if (t.classList.contains("minicart-remove")) cart.remove(parseInt(t.getAttribute("data-minicart-idx"), 10));
      else if (t.classList.contains("minicart-submit")) cart.checkout(e);
      else if (t.classList.contains("minicart-closer")) view.hide();
    });
    (parent || document.body).appendChild(root);
    view.redraw();
  }

  var minicart = {
    cart: cart,
    view: view,
    config: config,
    render: function (cfg) {
      cfg = cfg || {};
      config.strings = cfg.strings || {};
      config.parent = cfg.parent || document.body;
      if (root && root.parentNode) root.parentNode.removeChild(root);
      build(config.parent);
      return minicart;
    },
    reset: function () {
      items = [];
      view.redraw();
    }
  };

  window.paypal = window.paypal || {};
  window.paypal.minicart = minicart;
})(window, document);

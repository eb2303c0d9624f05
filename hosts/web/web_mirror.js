// The mirror of the form: a visually hidden tree of controls that
// assistive technology reads and acts on, rebuilt from the state dump's
// rows whenever the screen changes. Each kind's record gives its role, its
// spoken name and its parts, and its fields give the rest, so a new kind
// shows without code of its own here. Acting on the mirror acts on the
// form as the pointer and the keys would.
mergeInto(LibraryManager.library, {
  $sixteenMirror: {
    order: '',     // the rows' keys in order, as last built
    nodes: {},     // the element of each row, by key
    groups: {},    // the radio group elements, by group number
    layer: null,   // the element of what is open over the form
    open: '',      // what was open, as last built
  },

  $sixteenMirrorUpdate__deps: ['$sixteenMirror', '$sixteenWebText', '$sixteenWebNote'],
  $sixteenMirrorUpdate: function() {
    var root = document.getElementById('mirror');
    if (!root) return;
    var changed = Module['_sixteen_web_mirror']();
    if (!changed) return;
    var data = JSON.parse(UTF8ToString(changed));
    // A hidden widget is not on the screen, so not in the mirror either.
    var widgets = data.dump.widgets.filter(function(w) { return !w.hidden; });
    // What the row's kind tells: its role (null: a group named after its
    // kind and id), its spoken name and its parts.
    var factsOf = function(w) { return data.rows[w.row] || {}; };
    var byId = {};
    widgets.forEach(function(w) { byId[w.id] = w; });

    var centre = function(r) { return [r.x + Math.floor(r.width / 2), r.y + Math.floor(r.height / 2)]; };
    var press = function(x, y) { Module['_sixteen_web_click'](x, y); };
    var click = function(w) {
      var at = centre(w.rect);
      press(at[0], at[1]);
    };
    // A text box or list box is named by the label just above it, as a
    // form reads.
    var labelAbove = function(w) {
      var found = widgets.filter(function(l) {
        var below = w.rect.y - (l.rect.y + l.rect.height);
        return factsOf(l).role === 'status' && l.text && below >= 0 && below <= 24 &&
               l.rect.x < w.rect.x + w.rect.width && w.rect.x < l.rect.x + l.rect.width;
      });
      return found.length ? found[found.length - 1].text : '';
    };
    var nameOf = function(w) {
      var facts = factsOf(w);
      return facts.name || (facts.labelledAbove ? labelAbove(w) : w.text) || w.kindName + ' ' + w.id;
    };

    var make = function(w, role) {
      var el;
      if (role === 'button') {
        el = document.createElement('button');
        el.type = 'button';
        el.addEventListener('click', function() { click(el.widget); });
      } else if (role === 'textbox') {
        el = document.createElement('input');
        el.type = 'text';
        el.addEventListener('focus', function() { click(el.widget); });
        // What the text box is to hold, as backspaces and a paste.
        el.addEventListener('input', function() {
          var before = el.sent;
          var after = el.value;
          var same = 0;
          while (same < before.length && same < after.length && before[same] === after[same]) ++same;
          sixteenWebNote(after.slice(same));
          sixteenWebText(after.slice(same));
          Module['_sixteen_web_paste'](before.length - same);
          el.sent = after;
        });
      } else {
        el = document.createElement('div');
        if (role) el.setAttribute('role', role);
      }
      if (role === 'checkbox' || role === 'radio') {
        el.tabIndex = 0;
        el.addEventListener('click', function() { click(el.widget); });
        el.addEventListener('keydown', function(e) {
          if (e.key !== ' ' && e.key !== 'Enter') return;
          e.preventDefault();
          click(el.widget);
        });
      }
      if (role === 'slider') {
        el.tabIndex = 0;
        // An arrow key clicks the bar's arrow button that way: one step.
        el.addEventListener('keydown', function(e) {
          var up = e.key === 'ArrowRight' || e.key === 'ArrowUp';
          var down = e.key === 'ArrowLeft' || e.key === 'ArrowDown';
          if (!up && !down) return;
          e.preventDefault();
          var r = el.widget.rect;
          var across = Math.min(r.width, r.height);
          var half = Math.floor(across / 2);
          var along = up ? Math.max(r.width, r.height) - half : half;
          if (r.height < r.width) {
            press(r.x + along, r.y + half);
          } else {
            press(r.x + half, r.y + along);
          }
        });
      }
      if (role === 'status') el.setAttribute('aria-live', 'polite');
      if (role === 'listbox') el.tabIndex = 0;
      return el;
    };

    // A list box's items are options, the selected one aria-selected; an
    // option in view is chosen by a click on its row.
    var fillOptions = function(el, w) {
      var items = factsOf(w).parts || [];
      while (el.children.length > items.length) el.removeChild(el.lastChild);
      items.forEach(function(item, index) {
        var text = item.text;
        var option = el.children[index];
        if (!option) {
          option = document.createElement('div');
          option.setAttribute('role', 'option');
          option.addEventListener('click', function() {
            var box = el.widget;
            var row = option.index - box.top;
            if (row < 0 || row >= box.rows) return;
            press(box.rect.x + 13, box.rect.y + 7 + 8 * row);
          });
          el.appendChild(option);
        }
        option.index = index;
        if (option.textContent !== text) option.textContent = text;
        set(option, 'aria-selected', index === w.selected ? 'true' : 'false');
      });
    };

    // The bar's titles are menu items with a menu each; an item is taken
    // as a click on its title and one on it.
    var fillMenus = function(el, w) {
      el.textContent = '';
      (factsOf(w).parts || []).forEach(function(menu) {
        var title = document.createElement('div');
        title.setAttribute('role', 'menuitem');
        title.setAttribute('aria-haspopup', 'menu');
        title.dataset.id = menu.id;
        title.textContent = menu.text;
        var items = document.createElement('div');
        items.setAttribute('role', 'menu');
        items.setAttribute('aria-label', menu.text);
        menu.parts.forEach(function(item) {
          var entry = document.createElement('div');
          entry.setAttribute('role', 'menuitem');
          entry.dataset.id = item.id;
          entry.textContent = item.text;
          if (!item.enabled) entry.setAttribute('aria-disabled', 'true');
          entry.addEventListener('click', function() {
            press(menu.x, menu.y);
            press(item.x, item.y);
          });
          items.appendChild(entry);
        });
        el.appendChild(title);
        el.appendChild(items);
      });
    };

    var set = function(el, name, value) {
      if (value === null) {
        el.removeAttribute(name);
      } else if (el.getAttribute(name) !== String(value)) {
        el.setAttribute(name, value);
      }
    };
    var fill = function(el, w, role) {
      // A row as it was is left alone.
      var seen = JSON.stringify(w) + JSON.stringify(factsOf(w));
      if (el.seen === seen) return;
      el.seen = seen;
      el.widget = w;
      var name = nameOf(w);
      set(el, 'aria-disabled', w.disabled ? 'true' : null);
      if (role === 'status') {
        if (el.textContent !== (w.text || '')) el.textContent = w.text || '';
      } else if (role === 'button') {
        if (el.textContent !== name) el.textContent = name;
      } else {
        set(el, 'aria-label', name);
      }
      if ('state' in w) set(el, 'aria-checked', w.state ? 'true' : 'false');
      if ('value' in w) {
        set(el, 'aria-valuemin', w.minimum);
        set(el, 'aria-valuemax', w.maximum);
        set(el, 'aria-valuenow', w.value);
        var caption = w.link ? byId[w.link] : null;
        set(el, 'aria-valuetext', caption && caption.text ? caption.text : null);
        if (role === 'slider') set(el, 'aria-orientation', w.rect.height < w.rect.width ? 'horizontal' : 'vertical');
      }
      if (role === 'textbox') {
        set(el, 'aria-description', w.focus ? 'has the keyboard focus' : null);
        if (document.activeElement !== el || el.sent === undefined) {
          el.sent = w.text;
          if (el.value !== w.text) el.value = w.text;
        }
      } else if (role === 'listbox') {
        fillOptions(el, w);
      } else if (role === 'menubar') {
        fillMenus(el, w);
      } else if (!(role in {button: 1, status: 1}) && 'text' in w && role !== 'slider') {
        if (el.textContent !== w.text) el.textContent = w.text;
      }
    };

    var keyOf = function(w) { return w.row + ':' + w.id + ':' + w.kind; };
    var order = widgets.map(keyOf).join(' ');
    if (order !== sixteenMirror.order) {
      // Rows came or went: the tree is built afresh, in directory order,
      // the option buttons of a group together where its first one is.
      sixteenMirror.order = order;
      sixteenMirror.nodes = {};
      sixteenMirror.groups = {};
      root.textContent = '';
      widgets.forEach(function(w) {
        var role = factsOf(w).role;
        var el = make(w, role);
        if (!role) set(el, 'role', 'group');
        var parent = root;
        if (role === 'radio') {
          var group = sixteenMirror.groups[w.group];
          if (!group) {
            group = document.createElement('div');
            group.setAttribute('role', 'radiogroup');
            group.setAttribute('aria-label', 'Option group ' + w.group);
            root.appendChild(group);
            sixteenMirror.groups[w.group] = group;
          }
          parent = group;
        }
        parent.appendChild(el);
        sixteenMirror.nodes[keyOf(w)] = el;
      });
    }
    widgets.forEach(function(w) {
      fill(sixteenMirror.nodes[keyOf(w)], w, factsOf(w).role);
    });

    // What a modal loop shows over the form (an open pull-down, a message
    // box) comes after it, with its role, its title and its text; each of
    // its parts presses where it is drawn, and carries the id tests name
    // it by. It goes when the loop puts the screen back.
    if (!sixteenMirror.layer || sixteenMirror.layer.parentNode !== root) {
      sixteenMirror.layer = document.createElement('div');
      sixteenMirror.open = '';
      root.appendChild(sixteenMirror.layer);
    }
    var overlays = data.dump.open || [];
    var open = JSON.stringify(overlays);
    if (open !== sixteenMirror.open) {
      sixteenMirror.open = open;
      var layer = sixteenMirror.layer;
      layer.textContent = '';
      overlays.forEach(function(overlay) {
        var box = document.createElement('div');
        box.setAttribute('role', overlay.role);
        box.setAttribute('aria-label', overlay.title);
        if (overlay.role !== 'menu') box.setAttribute('aria-modal', 'true');
        if (overlay.text) {
          var said = document.createElement('p');
          said.textContent = overlay.text;
          box.appendChild(said);
        }
        overlay.parts.forEach(function(part) {
          var el = document.createElement(overlay.role === 'menu' ? 'div' : 'button');
          if (overlay.role === 'menu') {
            el.setAttribute('role', 'menuitem');
            el.tabIndex = 0;
          } else {
            el.type = 'button';
          }
          el.dataset.id = part.id;
          el.textContent = part.text;
          if (!part.enabled) el.setAttribute('aria-disabled', 'true');
          el.addEventListener('click', function() { press(part.x, part.y); });
          box.appendChild(el);
        });
        layer.appendChild(box);
      });
    }
  },
});

// The browser side of the web host: the canvas and its fit to the page, the
// page's events handed to the program, the waits that hand control back to
// the browser while the program polls, and the page's state at the end.
mergeInto(LibraryManager.library, {
  $sixteenWeb: {
    canvas: null,
    context: null,
    image: null,
    scale: 0,          // a forced factor; 0 fits the page
    typing: null,      // the hidden input that carries text
    listeners: [],     // [target, type, handler, options] to remove at the end
    pointerId: null,   // the pointer pressing on the canvas, if any
    wheelRest: 0,      // wheel travel short of a whole notch
    wake: null,        // ends the wait in progress, if any
    closed: false,
    mirrorTimer: null, // brings the mirror up to date
  },

  // Hands text to the program through its buffer.
  $sixteenWebText__deps: ['$sixteenWeb'],
  $sixteenWebText: function(text) {
    var buffer = Module['_sixteen_web_text_buffer']();
    stringToUTF8(text, buffer, 4096);  // TEXT_BUFFER_SIZE in web_host.cpp
  },

  // Says which characters of text were left out because Latin-1 lacks them.
  $sixteenWebNote: function(text) {
    var left = Array.from(text).filter(function(c) { return c.codePointAt(0) > 0xFF; });
    if (left.length === 0) return;
    var note = document.getElementById('note');
    if (note) note.textContent = 'Left out, not in Latin-1: ' + left.join(' ');
  },

  // The size of the canvas: the factor asked for, or else the largest,
  // fractional, that fits its room both ways, in whole device pixels so
  // that the picture stays sharp.
  $sixteenWebFit__deps: ['$sixteenWeb'],
  $sixteenWebFit: function() {
    var canvas = sixteenWeb.canvas;
    var room = canvas.parentElement.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var factor = sixteenWeb.scale >= 1 ? sixteenWeb.scale
               : Math.min(room.width / canvas.width, room.height / canvas.height);
    var width = Math.max(1, Math.floor(canvas.width * factor * ratio)) / ratio;
    var height = Math.max(1, Math.floor(canvas.height * factor * ratio)) / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  },

  sixteen_web_open__deps: ['$sixteenWeb', '$sixteenWebFit', '$sixteenWebText', '$sixteenWebNote'],
  sixteen_web_open: function(width, height, scale) {
    var canvas = document.getElementById('screen');
    canvas.width = width;
    canvas.height = height;
    sixteenWeb.canvas = canvas;
    sixteenWeb.context = canvas.getContext('2d', {alpha: false});
    sixteenWeb.image = sixteenWeb.context.createImageData(width, height);
    sixteenWeb.scale = scale;
    var typing = document.getElementById('typing');
    sixteenWeb.typing = typing;
    var listen = function(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      sixteenWeb.listeners.push([target, type, handler, options]);
    };

    sixteenWebFit();
    if (window.ResizeObserver) {
      var observer = new ResizeObserver(sixteenWebFit);
      observer.observe(canvas.parentElement);
      sixteenWeb.observer = observer;
    }
    listen(window, 'resize', sixteenWebFit);

    // The pointer: a mouse, a pen or the first finger on the canvas, whose
    // buttons (a finger down is the left one) are handed over as they
    // change. A press starts on the canvas and is followed wherever it goes.
    var held = 0;
    var follow = function(e, buttons) {
      var bits = buttons & 3;
      [1, 2].forEach(function(bit) {
        if ((bits & bit) !== (held & bit)) {
          Module['_sixteen_web_pointer'](bits & bit ? 1 : 2, e.clientX, e.clientY, bit);
        }
      });
      held = bits;
      if (bits === 0) sixteenWeb.pointerId = null;
    };
    var onTextBox = function(e) {
      var rect = canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - rect.left) * width / rect.width);
      var y = Math.floor((e.clientY - rect.top) * height / rect.height);
      return Module['_sixteen_web_on_text_box'](x, y) !== 0;
    };
    listen(canvas, 'pointerdown', function(e) {
      if (sixteenWeb.pointerId !== null && sixteenWeb.pointerId !== e.pointerId) return;
      sixteenWeb.pointerId = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      // Typing goes to the hidden input; on a touch screen only a text box
      // asks for the on-screen keyboard.
      if (e.pointerType !== 'touch' || onTextBox(e)) {
        typing.focus({preventScroll: true});
      } else {
        typing.blur();
      }
      Module['_sixteen_web_pointer'](0, e.clientX, e.clientY, 0);
      follow(e, e.buttons);
      // Keeps the browser from selecting text or starting a drag.
      e.preventDefault();
    });
    listen(window, 'pointermove', function(e) {
      if (sixteenWeb.pointerId === null ? e.pointerType === 'touch' : e.pointerId !== sixteenWeb.pointerId) return;
      Module['_sixteen_web_pointer'](0, e.clientX, e.clientY, 0);
      if (sixteenWeb.pointerId !== null) follow(e, e.buttons);
    });
    var up = function(e) {
      if (e.pointerId !== sixteenWeb.pointerId) return;
      follow(e, e.type === 'pointercancel' ? 0 : e.buttons);
    };
    listen(window, 'pointerup', up);
    listen(window, 'pointercancel', up);
    // The right button is the program's, not the browser's menu.
    listen(canvas, 'contextmenu', function(e) { e.preventDefault(); });
    listen(window, 'blur', function() {
      sixteenWeb.pointerId = null;
      held = 0;
      Module['_sixteen_web_blur']();
    });

    // The wheel, in notches: a line mode gives three lines a notch, a
    // pixel mode 100 pixels, as the browsers send them. Ctrl with the
    // wheel stays the browser's zoom.
    listen(canvas, 'wheel', function(e) {
      if (e.ctrlKey) return;
      e.preventDefault();
      var travel = e.deltaMode === 0 ? e.deltaY / 100 : e.deltaMode === 1 ? e.deltaY / 3 : e.deltaY;
      sixteenWeb.wheelRest += travel;
      var notches = Math.trunc(sixteenWeb.wheelRest);
      if (notches === 0) return;
      sixteenWeb.wheelRest -= notches;
      Module['_sixteen_web_wheel'](e.clientX, e.clientY, notches);
    }, {passive: false});

    // Keys: only those the program uses are kept from the browser. Alt with
    // a letter or a digit and Ctrl with a letter are the program's menus
    // and shortcuts, named as scripts name them from the key's place (so
    // that a layout's Alt characters do not matter), but for the clipboard's
    // Ctrl+C, Ctrl+X and Ctrl+V and the browser's Ctrl+R, Ctrl+W, Ctrl+T,
    // Ctrl+N and Ctrl+Q; other keys with Alt, Ctrl or the system key are the
    // browser's (Alt+Left). Ctrl with Alt is AltGr, which types; F5 and F11
    // keep their meaning, and F10 is kept from the browser's menu bar. The
    // mirror's controls take their own keys but for the text boxes, whose
    // Enter is the program's.
    var TAKEN = ['Enter', 'Escape', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'F10'];
    var BROWSER = ['F5', 'F11'];
    var BROWSER_CTRL = ['C', 'X', 'V', 'R', 'W', 'T', 'N', 'Q'];
    function modifiedName(e) {
      var letter = /^Key([A-Z])$/.exec(e.code);
      var digit = /^Digit([0-9])$/.exec(e.code);
      if (e.altKey && !e.ctrlKey && (letter || digit)) return 'Alt+' + (letter || digit)[1];
      if (e.ctrlKey && !e.altKey && letter && BROWSER_CTRL.indexOf(letter[1]) < 0) return 'Ctrl+' + letter[1];
      return null;
    }
    listen(window, 'keydown', function(e) {
      var mirror = e.target.closest && e.target.closest('#mirror');
      if (mirror && !(e.target.tagName === 'INPUT' && e.key === 'Enter')) return;
      if (e.isComposing || e.key === 'Process' || e.key === 'Dead' || e.key === 'Unidentified') return;
      var modified = mirror || e.metaKey ? null : modifiedName(e);
      if (modified) {
        sixteenWebText(modified);
        Module['_sixteen_web_key']();
        e.preventDefault();
        return;
      }
      if (e.metaKey || (e.altKey !== e.ctrlKey)) return;
      if (BROWSER.indexOf(e.key) >= 0) return;
      // Shift+Tab is a key of its own on the PC keyboard.
      sixteenWebText(e.key === 'Tab' && e.shiftKey ? 'Shift+Tab' : e.key);
      var use = Module['_sixteen_web_key']();
      if (use === 3) sixteenWebNote(e.key);
      if (use === 2 || use === 3 || (use === 1 && TAKEN.indexOf(e.key) >= 0)) e.preventDefault();
    });

    // Text that comes without keys of its own: composed text, an on-screen
    // keyboard's words, insertText, and pastes, Ctrl+V's and the menu's.
    var typeText = function(text) {
      if (!text) return;
      sixteenWebNote(text);
      sixteenWebText(text);
      Module['_sixteen_web_type']();
    };
    listen(typing, 'compositionend', function(e) {
      typeText(e.data);
      typing.value = '';
    });
    listen(typing, 'input', function(e) {
      if (e.isComposing) return;
      if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText') typeText(e.data);
      // A backspace of an on-screen keyboard comes as an edit, not a key.
      if (e.inputType === 'deleteContentBackward') {
        sixteenWebText('Backspace');
        Module['_sixteen_web_key']();
      }
      typing.value = '';
    });
    listen(document, 'paste', function(e) {
      var mirror = e.target.closest && e.target.closest('#mirror');
      if (mirror) return;
      var text = (e.clipboardData || window.clipboardData).getData('text');
      e.preventDefault();
      if (!text) return;
      sixteenWebNote(text);
      sixteenWebText(text);
      Module['_sixteen_web_paste'](0);
    });
  },

  // The program's end: the events go, and the page shows the ended state.
  sixteen_web_close__deps: ['$sixteenWeb'],
  sixteen_web_close: function() {
    sixteenWeb.closed = true;
    sixteenWeb.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    sixteenWeb.listeners = [];
    if (sixteenWeb.typing) sixteenWeb.typing.blur();
    // The mirror's controls have no program to act on any more.
    var mirror = document.getElementById('mirror');
    if (mirror) mirror.inert = true;
    if (Module['onProgramClosed']) Module['onProgramClosed']();
  },

  // Where the canvas lies on the page, in CSS pixels: left, top, width,
  // height as four doubles.
  sixteen_web_canvas_rect__deps: ['$sixteenWeb'],
  sixteen_web_canvas_rect: function(out) {
    var rect = sixteenWeb.canvas.getBoundingClientRect();
    HEAPF64[out >> 3] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
  },

  // Shows rows first .. first + rows - 1 of a frame of RGBA pixels from the
  // heap.
  sixteen_web_present__deps: ['$sixteenWeb'],
  sixteen_web_present: function(pixels, first, rows) {
    var image = sixteenWeb.image;
    var rowBytes = image.width * 4;
    var begin = first * rowBytes;
    var end = begin + rows * rowBytes;
    image.data.set(HEAPU8.subarray(pixels + begin, pixels + end), begin);
    sixteenWeb.context.putImageData(image, 0, 0, 0, first, image.width, rows);
  },

  // The program has taken in its input and waits for more: the mirror of
  // the form catches up once it has waited a moment, so that a run of keys
  // or a drag brings one update of the mirror, not one each.
  sixteen_web_settled__deps: ['$sixteenWeb', '$sixteenMirrorUpdate'],
  sixteen_web_settled: function() {
    clearTimeout(sixteenWeb.mirrorTimer);
    sixteenWeb.mirrorTimer = setTimeout(function() {
      if (!sixteenWeb.closed) sixteenMirrorUpdate();
    }, 400);
  },

  // Suspends the program (Asyncify) until sixteen_web_wake or for at most
  // ms milliseconds, so the browser runs its events, frames and timers.
  sixteen_web_wait__deps: ['$sixteenWeb', '$callUserCallback'],
  sixteen_web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      // A negative pause ends only with input.
      var timer = ms < 0 ? null : setTimeout(resume, ms);
      function resume() {
        clearTimeout(timer);
        sixteenWeb.wake = null;
        callUserCallback(wakeUp);
      }
      sixteenWeb.wake = resume;
    });
  },

  // Called from event handlers, which run inside the program's own code:
  // the wait ends once they have returned.
  sixteen_web_wake__deps: ['$sixteenWeb'],
  sixteen_web_wake: function() {
    var resume = sixteenWeb.wake;
    if (resume === null) return;
    sixteenWeb.wake = null;
    Promise.resolve().then(resume);
  },

  // Tells the page how the program ended.
  sixteen_web_ended: function(status, ending, length) {
    var text = UTF8ToString(ending, length);
    if (Module['onProgramEnd']) Module['onProgramEnd'](status, text);
  },
});

// library_zemlo99.js - the page's half of the browser backend (web_internal.h): canvas,
// keys, clock, dialogs as HTML forms, message boxes, the debug panel and Web Audio.
// Everything the tests read is kept on window.zemlo99 (see index.html).
var LibraryZemlo99 = {
  $ZW__deps: ['$Asyncify'],
  $ZW__postset: 'ZW.init();',
  $ZW: {
    keys: 0,
    quit: false,
    consoleOpen: false,
    fullscreen: false,
    canvas: null,
    context: null,
    picture: null,
    dialogs: {},
    actions: {},
    waiters: {},
    audio: null,
    audioNode: null,

    init: function() {
      var hooks = window.zemlo99 = window.zemlo99 || {};
      hooks.state = hooks.state || 'loading';
      hooks.picks = [];
      hooks.updates = 0;
      hooks.frame = function() { return ZW.picture ? new Uint8Array(ZW.picture) : new Uint8Array(0); };
      // The page's own query, or for a page without one of its own (the maker's preview, an
      // iframe written in place) the query its embedder passes in window.zemlo99Embedded.
      var embedded = window.zemlo99Embedded;
      var params = new URLSearchParams(window.location.search || (embedded && embedded.search) || '');
      // ?probe: the measurements the tests and benchmarks read, which a visitor's page does
      // not pay for. audioPeak: the loudest sample played so far; timing: milliseconds the
      // program ran between two console updates (the loop's own cost, without the wait for
      // the browser), and the longest gap between two updates.
      ZW.probe = params.has('probe');
      if (ZW.probe) {
        hooks.audioPeak = 0;
        hooks.timing = {iterations: 0, busyMs: 0, maxBusyMs: 0, maxGapMs: 0, drops: 0};
      }
      ZW.virtualFps = Math.max(0, parseFloat(params.get('virtual')) || 0);
      ZW.holdAfter = Math.max(0, parseInt(params.get('hold'), 10) || 0);
      document.addEventListener('keydown', ZW.onKey, true);
      // The program's main returns long after the first call to it, through ASYNCIFY;
      // that return is the end of the run.
      addOnPostRun(function() {
        var end = function() { ZW.consoleOpen = false; ZW.setState('ended'); };
        if (Asyncify.currData) Asyncify.whenDone().then(end, end); else end();
      });
      document.addEventListener('fullscreenchange', function() {
        if (!document.fullscreenElement && ZW.fullscreen) {
          ZW.fullscreen = false;
          if (ZW.consoleOpen) ZW.quit = true;  // leaving full screen ends the show
        }
      });
    },

    element: function(id) { return document.getElementById(id); },

    setState: function(state) {
      window.zemlo99.state = state;
      document.body.setAttribute('data-state', state);
    },

    // A gap between two updates longer than this (below 40 fps for a moment) missed a
    // display frame.
    missedFrameMs: 25,

    // ?probe: the loudest of n stereo frames at HEAP16[at] into window.zemlo99.audioPeak.
    measurePeak: function(at, n) {
      var peak = window.zemlo99.audioPeak;
      for (var i = 0; i < 2 * n; i++) {
        var m = Math.abs(HEAP16[at + i]);
        if (m > peak) peak = m;
      }
      window.zemlo99.audioPeak = peak;
    },

    // ?probe: one console update's figures into window.zemlo99.timing.
    measure: function(now) {
      var timing = window.zemlo99.timing;
      if (ZW.resumedAt !== undefined) {
        var busy = now - ZW.resumedAt;
        timing.iterations++;
        timing.busyMs += busy;
        if (busy > timing.maxBusyMs) timing.maxBusyMs = busy;
        var gap = now - ZW.presentedAt;
        if (gap > timing.maxGapMs) timing.maxGapMs = gap;
        if (gap > ZW.missedFrameMs) timing.drops++;
      }
      ZW.presentedAt = now;
    },

    // The page's key names in the terms of the one key rule (KeyName in key_rule.h).
    keyNames: {Escape: 1, F4: 2, c: 3, C: 3, Shift: 4, Control: 5, Alt: 6, AltGraph: 7,
               Meta: 8, OS: 8, Super: 8, Hyper: 8, CapsLock: 9, NumLock: 10, ScrollLock: 11},

    onKey: function(event) {
      if (ZW.consoleOpen) {
        // The rule is the program's (zemlo99_web_key): 2 leaves, 1 ends the pass, 0 nothing.
        var modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0);
        var effect = Module['_zemlo99_web_key'](ZW.keyNames[event.key] || 0, modifiers,
                                                event.repeat ? 1 : 0);
        if (effect === 2) ZW.quit = true; else if (effect === 1) ZW.keys++;
        if (effect !== 0) event.preventDefault();
        return;
      }
      var top = ZW.topDialog();
      if (top === null) return;
      if (event.key === 'Escape') {
        ZW.act(top, {action: 'cancel'});
        event.preventDefault();
      } else if (event.key === 'Enter' && !(event.target && event.target.tagName === 'SELECT')) {
        var form = ZW.dialogs[top];
        var def = form && form.querySelector('button.default:not([disabled])');
        if (def) { def.click(); event.preventDefault(); }
      }
    },

    // --- dialogs -------------------------------------------------------------------

    // Only the newest dialog takes input, as with modal dialogs on the desktop.
    modal: function() {
      var top = ZW.topDialog();
      for (var h in ZW.dialogs) ZW.dialogs[h].inert = +h !== top;
    },

    topDialog: function() {
      var top = null;
      for (var h in ZW.dialogs) if (top === null || +h > top) top = +h;
      return top;
    },

    act: function(handle, action) {
      var waiter = ZW.waiters[handle];
      if (waiter) {
        delete ZW.waiters[handle];
        waiter(action);
      } else {
        ZW.actions[handle] = action;
      }
    },

    buildDialog: function(handle, d) {
      var form = document.createElement('form');
      form.className = 'dialog';
      form.setAttribute('data-template', d.id);
      form.onsubmit = function(e) { e.preventDefault(); };
      var title = document.createElement('div');
      title.className = 'caption';
      title.textContent = d.caption;
      var close = document.createElement('button');
      close.type = 'button';
      close.className = 'close';
      close.title = 'Close';
      close.textContent = '\u00d7';
      close.onclick = function() { ZW.act(handle, {action: 'cancel'}); };
      title.appendChild(close);
      form.appendChild(title);
      var body = document.createElement('div');
      body.className = 'body';
      body.style.width = d.width + 'px';
      body.style.height = d.height + 'px';
      form.appendChild(body);
      d.controls.forEach(function(c) {
        var el;
        // Rectangles come in pixels, the dialog units already fitted to this page's font.
        var place = function(node) {
          node.style.left = c.left + 'px';
          node.style.top = c.top + 'px';
          node.style.width = c.width + 'px';
          node.style.height = c.height + 'px';
          if (c.id !== -1) node.setAttribute('data-id', c.id);
          body.appendChild(node);
        };
        // Kinds, check states and actions go by name, as dialog_web.cpp writes and reads them.
        switch (c.kind) {
          case 'DefPushButton': case 'PushButton':
            el = document.createElement('button');
            el.type = 'button';
            el.textContent = c.text;
            if (c.kind === 'DefPushButton') el.className = 'default';
            el.disabled = !c.enabled;
            el.onclick = function() { ZW.act(handle, {action: 'click', id: c.id}); };
            place(el);
            break;
          case 'AutoCheckBox': case 'Auto3StateCheckBox':
            el = document.createElement('label');
            el.className = 'check' + (c.enabled ? '' : ' disabled');
            var box = document.createElement('input');
            box.type = 'checkbox';
            box.checked = c.check === 'checked';
            box.indeterminate = c.check === 'indeterminate';
            box.disabled = !c.enabled;
            box.onclick = function(e) {
              e.preventDefault();  // the dialog state decides, then the form is redrawn
              ZW.act(handle, {action: 'click', id: c.id});
            };
            el.appendChild(box);
            el.appendChild(document.createTextNode(' ' + c.text));
            place(el);
            break;
          case 'DropDownList':  // as high as when closed
            el = document.createElement('select');
            c.items.forEach(function(text) {
              var option = document.createElement('option');
              option.textContent = text;
              el.appendChild(option);
            });
            el.selectedIndex = c.selection;
            el.disabled = !c.enabled;
            el.onchange = function() {
              ZW.act(handle, {action: 'select', id: c.id, selection: el.selectedIndex});
            };
            place(el);
            break;
          case 'GroupBox':
            el = document.createElement('fieldset');
            var legend = document.createElement('legend');
            legend.textContent = c.text;
            el.appendChild(legend);
            place(el);
            break;
          default:  // labels
            el = document.createElement('div');
            el.className = c.kind === 'CentredLabel' ? 'label centred' : 'label';
            el.textContent = c.text;
            place(el);
        }
      });
      return form;
    },

    // --- text screen ---------------------------------------------------------------
    // The look of each attribute, as CSS, and the grid's size, from the program (zw_text_open).
    cellStyles: [],
    textColumns: 0,
    textRows: 0,
    drawCells: function(cells) {
      var panel = ZW.element('debug');
      if (!panel) return;
      var html = '';
      for (var y = 0; y < ZW.textRows; y++) {
        var style = null;
        for (var x = 0; x < ZW.textColumns; x++) {
          var i = cells + 2 * (y * ZW.textColumns + x);
          var cellStyle = ZW.cellStyles[HEAPU8[i + 1]];
          if (cellStyle !== style) {
            html += (style === null ? '' : '</span>') + '<span style="' + cellStyle + '">';
            style = cellStyle;
          }
          var s = String.fromCharCode(HEAPU8[i]);
          html += s === '<' ? '&lt;' : s === '>' ? '&gt;' : s === '&' ? '&amp;' : s;
        }
        html += '</span>\n';
      }
      panel.innerHTML = html;
    },
  },

  zw_virtual_fps__deps: ['$ZW'],
  zw_virtual_fps: function() { return ZW.virtualFps; },
  zw_hold_after: function() { return ZW.holdAfter; },
  zw_clock_seconds: function() { return performance.now() / 1000; },

  zw_console_open: function(width, height, fullscreen) {
    ZW.canvas = ZW.element('screen');
    ZW.canvas.width = width;
    ZW.canvas.height = height;
    ZW.context = ZW.canvas.getContext('2d', {alpha: false});
    ZW.keys = 0;
    ZW.quit = false;
    ZW.consoleOpen = true;
    ZW.setState('running');
    ZW.element('notice').hidden = true;
    if (fullscreen) {
      var stage = ZW.element('stage');
      // Refused: one line on the page says so, and the show goes on in the page.
      var refused = function(e) {
        var notice = ZW.element('notice');
        notice.textContent = 'The browser did not allow full screen, so the show runs in the page.';
        notice.hidden = false;
        setTimeout(function() { notice.hidden = true; }, 10000);
        console.log('Full screen was refused: ' + (e && e.message));
      };
      try {
        var asked = stage.requestFullscreen();
        if (asked && asked.then) asked.then(function() { ZW.fullscreen = true; }, refused);
      } catch (e) {
        refused(e);  // no full screen in this browser at all
      }
    }
  },

  zw_console_present__deps: ['$ZW'],
  zw_console_present: function(rgba, width, height) {
    // The call is made again when the program resumes; only the first one does the work.
    return Asyncify.handleSleep(function(wakeUp) {
      var bytes = width * height * 4;
      // One picture buffer and one ImageData over it for the whole show: nothing
      // is allocated per update, so the garbage collector has no reason to pause.
      if (!ZW.picture || ZW.picture.length !== bytes) {
        ZW.picture = new Uint8ClampedArray(bytes);
        ZW.image = new ImageData(ZW.picture, width, height);
      }
      ZW.picture.set(HEAPU8.subarray(rgba, rgba + bytes));
      ZW.context.putImageData(ZW.image, 0, 0);
      var resume = wakeUp;
      if (ZW.probe) {
        ZW.measure(performance.now());
        resume = function() { ZW.resumedAt = performance.now(); wakeUp(); };
      }
      var hooks = window.zemlo99;
      hooks.updates++;
      // A page script may follow every update: it gets the picture (640 x 480 RGBA, valid
      // only during the call) and the update's number.
      if (typeof hooks.onUpdate === 'function') hooks.onUpdate(ZW.picture, hooks.updates);
      if (ZW.holdAfter > 0 && hooks.updates >= ZW.holdAfter) {
        ZW.setState('held');
        return;  // stays here: the picture of this update is the one frame() gives
      }
      if (ZW.virtualFps > 0) {
        setTimeout(resume, 0);
      } else {
        requestAnimationFrame(resume);
      }
    });
  },

  zw_console_keys: function() {
    if (ZW.quit) return -1;
    var keys = ZW.keys;
    ZW.keys = 0;
    return keys;
  },

  zw_console_close: function() {
    ZW.consoleOpen = false;
    if (document.fullscreenElement) {
      ZW.fullscreen = false;
      document.exitFullscreen().catch(function() {});
    }
  },

  // The form laid out unplaced in the page's dialog font, hidden, and measured: what
  // each label needs at its natural width, the alphabet's width and the line's height.
  zw_dialog_measure__deps: ['$ZW'],
  zw_dialog_measure: function(json, alphabetText, count, needed, font) {
    var d = JSON.parse(UTF8ToString(json));
    var form = ZW.buildDialog(-1, d);
    form.removeAttribute('data-template');
    form.style.visibility = 'hidden';
    var body = form.querySelector('.body');
    var probe = function(text, className) {
      var node = document.createElement('div');
      node.className = className;
      node.textContent = text;
      body.appendChild(node);
      return node;
    };
    var alphabet = probe(UTF8ToString(alphabetText), 'label');
    var line = probe('Ag', 'label');
    ZW.element('dialogs').appendChild(form);
    var controls = body.children;
    for (var i = 0; i < count && i < d.controls.length; i++) {
      var kind = d.controls[i].kind;
      var el = controls[i];
      el.style.width = 'max-content';
      el.style.height = 'auto';
      var unfitted = kind === 'DropDownList' || kind === 'GroupBox' || !d.controls[i].text;
      HEAPF64[(needed >> 3) + i] = unfitted ? -1 :
          Math.ceil(el.getBoundingClientRect().width);
    }
    alphabet.style.width = line.style.width = 'max-content';
    alphabet.style.height = line.style.height = 'auto';
    HEAP32[font >> 2] = Math.floor(alphabet.getBoundingClientRect().width);
    HEAP32[(font >> 2) + 1] = Math.ceil(line.getBoundingClientRect().height);
    form.parentNode.removeChild(form);
  },

  zw_dialog_show__deps: ['$ZW'],
  zw_dialog_show: function(handle, json) {
    var d = JSON.parse(UTF8ToString(json));
    var form = ZW.buildDialog(handle, d);
    var old = ZW.dialogs[handle];
    var layer = ZW.element('dialogs');
    var focused = document.activeElement && document.activeElement.getAttribute &&
                  document.activeElement.getAttribute('data-id');
    if (old) layer.replaceChild(form, old); else layer.appendChild(form);
    ZW.dialogs[handle] = form;
    ZW.modal();
    if (window.zemlo99.state === 'loading') ZW.setState('dialog');
    var again = focused && form.querySelector('[data-id="' + focused + '"]');
    if (again && again.focus) again.focus();
  },

  zw_dialog_wait__deps: ['$ZW'],
  zw_dialog_wait: function(handle, action, actionSize, id, selection) {
    return Asyncify.handleSleep(function(wakeUp) {
      var deliver = function(a) {
        stringToUTF8(a.action, action, actionSize);
        HEAP32[id >> 2] = a.id || 0;
        HEAP32[selection >> 2] = a.selection || 0;
        wakeUp(0);
      };
      var waiting = ZW.actions[handle];
      if (waiting) {
        delete ZW.actions[handle];
        setTimeout(function() { deliver(waiting); }, 0);
      } else {
        ZW.waiters[handle] = deliver;
      }
    });
  },

  zw_dialog_close: function(handle) {
    var form = ZW.dialogs[handle];
    if (form && form.parentNode) form.parentNode.removeChild(form);
    delete ZW.dialogs[handle];
    delete ZW.waiters[handle];
    delete ZW.actions[handle];
    ZW.modal();
  },

  zw_message_box: function(text, caption) {
    var box = ZW.element('message');
    ZW.element('message-caption').textContent = UTF8ToString(caption);
    ZW.element('message-text').textContent = UTF8ToString(text);
    box.hidden = false;
  },

  zw_text_open__deps: ['$ZW'],
  zw_text_open: function(styles, columns, rows) {
    ZW.cellStyles = UTF8ToString(styles).split('\n');
    ZW.textColumns = columns;
    ZW.textRows = rows;
    var panel = ZW.element('debug');
    if (panel) { panel.hidden = false; panel.classList.remove('closed'); }
  },
  zw_text_draw__deps: ['$ZW'],
  zw_text_draw: function(cells) { ZW.drawCells(cells); },
  // The panel keeps its last lines after the run, for whoever reads them.
  zw_text_close: function() {
    var panel = ZW.element('debug');
    if (panel) panel.classList.add('closed');
  },

  zw_audio_open__deps: ['$ZW'],
  zw_audio_open: function(rate) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio;
    try {
      audio = new Context({sampleRate: rate});
    } catch (e) {
      try { audio = new Context(); } catch (e2) { return 0; }
    }
    var frames = 2048;
    var node = audio.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(event) {
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      var n = left.length;
      var at = Module['_zemlo99_web_mix'](n) >> 1;
      if (!at) { left.fill(0); right.fill(0); return; }
      for (var i = 0; i < n; i++) {
        left[i] = HEAP16[at + 2 * i] / 32768;
        right[i] = HEAP16[at + 2 * i + 1] / 32768;
      }
      if (ZW.probe) ZW.measurePeak(at, n);
    };
    node.connect(audio.destination);
    if (audio.resume) audio.resume();
    ZW.audio = audio;
    ZW.audioNode = node;
    return audio.sampleRate;
  },

  zw_audio_close: function() {
    if (ZW.audioNode) ZW.audioNode.disconnect();
    if (ZW.audio && ZW.audio.close) ZW.audio.close();
    ZW.audioNode = null;
    ZW.audio = null;
  },
};

autoAddDeps(LibraryZemlo99, '$ZW');
mergeInto(LibraryManager.library, LibraryZemlo99);

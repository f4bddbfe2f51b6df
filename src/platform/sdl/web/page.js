// The page around the game's canvas: loading and failures the player can read, the on-screen
// controls for touch screens, the keys the browser keeps, the full screen, the race's recording,
// the offline copy.
"use strict";

const canvas = document.getElementById("canvas");
let failedAlready = false;

// A failure the player reads, in Portuguese, with the detail in English for a bug report; said
// once (the first is the one that matters). The console has its line from whoever found it.
function brivonaFailed(detail, ended) {
  document.getElementById("loading").hidden = true;
  if (failedAlready) {
    return;
  }
  failedAlready = true;
  document.getElementById("failure-title").textContent = ended
    ? "O jogo parou por um erro. Recarregue a página para jogar de novo."
    : "Houve um erro no jogo; ele continua. Se algo parecer errado, recarregue a página.";
  document.getElementById("failure-detail").textContent = detail.split("\n")[0];
  document.getElementById("failure-full").textContent = detail;
  document.getElementById("failure").hidden = false;
}
document.getElementById("reload").addEventListener("click", () => location.reload());

// What keeps the game from loading at all, told before it tries.
function cannotLoad() {
  if (location.protocol === "file:") {
    return "the page was opened as a file (file://): browsers load WebAssembly only from a web server; " +
      "serve the folder, e.g. python3 -m http.server --bind 127.0.0.1 -d build-web/dist";
  }
  if (typeof WebAssembly !== "object") {
    return "this browser has no WebAssembly";
  }
  return null;
}

var Module = {
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  // A missing or refused brivona.wasm, and any other end of the runtime.
  onAbort: (what) => brivonaFailed(`${Module.calledRun ? "the game stopped" : "the game could not start"}: ${what}`, true),
  // The first round is drawn once main() has returned.
  postRun: [() => { document.getElementById("loading").hidden = true; }],
  brivonaFailed,
};
const refusal = cannotLoad();
if (refusal) {
  console.error(`brivona: ${refusal}`);
  brivonaFailed(refusal, true); // the runtime's own abort that follows is then not said again
}

// SDL takes the canvas's presses for the game, which would keep a click from giving it the keyboard.
canvas.addEventListener("mousedown", () => canvas.focus());
canvas.focus();

// Keys the browser keeps while the canvas has the focus: they never reach the game, and the
// browser does what it does with them. Esc gives the focus back to the page.
function browsersKey(event) {
  if (["F5", "F11", "F12"].includes(event.key)) {
    return true;
  }
  return (event.ctrlKey || event.metaKey) && ["r", "R", "f", "F", "+", "=", "-", "_", "0"].includes(event.key);
}
for (const type of ["keydown", "keypress", "keyup"]) {
  window.addEventListener(type, (event) => {
    if (event.target !== canvas) {
      return;
    }
    if (event.key === "Escape") {
      event.stopPropagation();
      if (type === "keydown") {
        canvas.blur();
      }
    } else if (browsersKey(event)) {
      event.stopPropagation();
    }
  }, true);
}

// The on-screen controls: each button types its character through the keyboard's path, once a
// press; the ones that steer and shift repeat while held, as a held key or pad button does (the
// game's figures: after 500 ms, then 30 times a second).
function ready() {
  return !failedAlready && Module.calledRun && Module._brivona_type;
}
function type(key) {
  if (ready()) {
    Module._brivona_type(key === "13" ? 13 : key.charCodeAt(0));
  }
}
let held = null; // {button, timer}
function release() {
  if (held) {
    clearTimeout(held.timer);
    held = null;
  }
}
for (const button of document.querySelectorAll("#controls button")) {
  const key = button.dataset.key;
  button.addEventListener("pointerdown", (event) => {
    event.preventDefault(); // the canvas keeps the keyboard
    release();
    type(key);
    if (!button.hasAttribute("data-repeat") || !ready()) {
      return;
    }
    button.setPointerCapture(event.pointerId);
    const delayMs = Module._brivona_repeat_delay_ms();
    const perSecond = Module._brivona_repeats_per_second();
    const pressed = performance.now();
    let given = 0;
    // Each repeat at its own time from the press, so that a late timer makes no drift.
    const next = () => {
      type(key);
      given++;
      held.timer = setTimeout(next, Math.max(0, pressed + delayMs + (given * 1000) / perSecond - performance.now()));
    };
    held = { button, timer: setTimeout(next, delayMs) };
  });
  for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) {
    button.addEventListener(end, () => { if (held && held.button === button) release(); });
  }
  // Enter or Space on a focused button (a click of no pointer press, which typed already).
  button.addEventListener("click", (event) => {
    if (event.detail === 0) {
      type(key);
    }
  });
}
document.addEventListener("visibilitychange", release);
function showTouchControls() {
  document.documentElement.classList.add("touch");
}
if (matchMedia("(pointer: coarse)").matches) {
  showTouchControls();
}
window.addEventListener("touchstart", showTouchControls, { once: true, passive: true });

// The full screen, the game and its controls.
const fullscreen = document.getElementById("fullscreen");
if (!document.fullscreenEnabled) {
  fullscreen.hidden = true;
}
fullscreen.addEventListener("click", () => {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    document.documentElement.requestFullscreen().catch((error) => console.log(`brivona: no full screen: ${error.message}`));
  }
});

// The race since the page opened, as brivona --record writes it on the desktop: a file to play
// back with brivona --play or brivona-replay, named by the moment it was taken.
// Also after a failure: a recording is what a bug report wants.
document.getElementById("recording").addEventListener("click", () => {
  const text = Module.calledRun && Module._brivona_recording ? Module._brivona_recording() : 0;
  if (!text) {
    brivonaFailed("the race's recording is not kept on this page (the console says why)", false);
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([Module.UTF8ToString(text)], { type: "text/plain" }));
  const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, "").replace("T", "-");
  link.download = `brivona-${stamp}.replay`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

// The offline copy: after one visit the game starts without a network (sw.js).
if ("serviceWorker" in navigator && !refusal) {
  navigator.serviceWorker.register("sw.js").catch((error) => console.log(`brivona: no offline copy: ${error.message}`));
}

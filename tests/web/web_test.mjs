// Brivona's page in headless Chromium: serves build-web/dist on a free port of 127.0.0.1 and plays
// it as its players would, one table of cases (kCases below): keys and clicks, a touch-only phone,
// a game pad through the Gamepad API, the race's recording, a hidden page under the browser's real throttling, the
// failures a player reads, crisp blocks at every device pixel ratio, the offline copy. The canvas
// is compared with brivona-replay's shots of the same moves (docs/replay.md). The replay's clock
// stands still between moves and the page's runs, so after the start only the pixels a move
// changes in the replay (and that nothing moving can cover) are compared; every wait is for a
// condition, with a deadline.
//   node web_test.mjs DIST REPLAY_TOOL TESTS_PAGE
// TESTS_PAGE: the page of tests/web/refused_timer_page.cpp: seeded races (lanes 4 to 7 never
// move: a driver there is never hit), the race's state read out (brivona_test_dump), and with
// "?refuse", "8" in a race raises the error box. The moves are played there; the page's own
// files are the cases' that load "/".
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { KnownDevices } from "puppeteer-core";
import { closeAll, launchChromium } from "./headless.mjs";
import { decodePng } from "./png.mjs";

const [distArg, replayArg, testsPageArg] = process.argv.slice(2);
if (!distArg || !replayArg || !testsPageArg) {
  console.error("usage: node web_test.mjs DIST REPLAY_TOOL TESTS_PAGE");
  process.exit(2);
}
const dist = resolve(distArg);
const testsPage = resolve(testsPageArg);
const kWidth = 290;
const kHeight = 449;
const kDeadlineMs = 15000;
const kRaceDeadlineMs = 40000; // a race to the trophy takes about 16 s
const kCarSize = 32;
const kDriverTop = 288;
const kNovo = { x: 240, y: 390 }; // on the label "Novo (n)", in client pixels
const kCheckBox = { x: 250, y: 441 }; // on "Dificuldade"
const kStripe = { left: 136, right: 145 }; // Pista1's columns
const kPanelTop = 376; // GroupBox1
const kCheckBoxTop = 433;
const kHiddenMs = 10000;
const kPhone = KnownDevices["iPhone 13"];
const kShotDir = process.env.BRIVONA_WEB_SHOTS || ""; // where to keep the page's screenshots

const work = mkdtempSync(join(tmpdir(), "brivona-web-"));
let browser;
const servers = [];

function check(condition, what) {
  if (!condition) {
    throw new Error(what);
  }
  console.log(`  ok: ${what}`);
}

function keep(name, png) {
  if (kShotDir) {
    writeFileSync(join(kShotDir, `${name}.png`), png);
  }
}

// brivona-replay's shots and dumps of `lines`, a script whose "shot NAME" lines name the shots.
function replay(lines) {
  const names = [];
  const script = lines.map((line) => {
    const shot = /^shot (\S+)$/.exec(line);
    if (!shot) {
      return line;
    }
    names.push(shot[1]);
    return `shot ${join(work, `${shot[1]}.png`)}`;
  });
  const run = spawnSync(replayArg, ["-"], { input: [...script, "close", ""].join("\n"), encoding: "utf8" });
  if (run.status !== 0) {
    throw new Error(`brivona-replay failed (${run.status}): ${run.stderr}`);
  }
  const shots = {};
  for (const name of names) {
    shots[name] = decodePng(readFileSync(join(work, `${name}.png`)));
    if (shots[name].width !== kWidth || shots[name].height !== kHeight) {
      throw new Error(`the replay's ${name} shot is not ${kWidth} x ${kHeight}`);
    }
  }
  const dumps = run.stdout.trim().split("\n").filter((line) => line).map((line) => JSON.parse(line));
  return { shots, dumps };
}

const kTypes = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};

// Serves DIST on "/", the tests' page on "/tests/", and DIST without brivona.wasm on "/nowasm/".
function serve() {
  return new Promise((resolvePort) => {
    const server = createServer((request, response) => {
      let path = new URL(request.url, "http://localhost").pathname;
      let root = dist;
      if (path.startsWith("/tests/")) {
        root = testsPage;
        path = path.slice("/tests".length);
      } else if (path.startsWith("/nowasm/")) {
        path = path.slice("/nowasm".length);
        if (path === "/brivona.wasm" || path === "/sw.js") {
          response.writeHead(404).end();
          return;
        }
      }
      const file = join(root, path === "/" ? "index.html" : path);
      if (!file.startsWith(root)) {
        response.writeHead(403).end();
        return;
      }
      try {
        const body = readFileSync(file);
        response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream" }).end(body);
      } catch {
        response.writeHead(404).end();
      }
    });
    servers.push(server);
    server.listen(0, "127.0.0.1", () => resolvePort({ server, port: server.address().port }));
  });
}

// The canvas's store as 0xRRGGBB values, with its size; with `withRecording`, also the page's
// recording of the race (web_game.cpp), taken in the same task: between the same two rounds of
// the game's loop as the pixels.
async function canvasPixels(page, { withRecording = false } = {}) {
  const { width, height, data, recording } = await page.evaluate((withRecording) => {
    // Read from a copy, made to be read: the game's own context is left as the game has it.
    const canvas = document.getElementById("canvas");
    const copy = new OffscreenCanvas(canvas.width, canvas.height).getContext("2d", { willReadFrequently: true });
    copy.drawImage(canvas, 0, 0);
    const image = copy.getImageData(0, 0, canvas.width, canvas.height);
    let text = "";
    const bytes = image.data;
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    const recording = withRecording ? Module.UTF8ToString(Module._brivona_recording()) : null;
    return { width: canvas.width, height: canvas.height, data: btoa(text), recording };
  }, withRecording);
  const bytes = Buffer.from(data, "base64");
  const rgb = new Uint32Array(width * height);
  for (let i = 0; i < rgb.length; i++) {
    rgb[i] = (bytes[4 * i] << 16) | (bytes[4 * i + 1] << 8) | bytes[4 * i + 2];
  }
  return { width, height, rgb, recording };
}

// Pixels where `image` (at `scale`) differs from the shot, among `where` (all when null): each
// client pixel is a scale x scale block of the same colour.
function mismatches(image, shot, scale, where = null) {
  if (image.width !== kWidth * scale || image.height !== kHeight * scale) {
    return [{ size: `${image.width} x ${image.height}` }];
  }
  const found = [];
  const positions = where || Array.from({ length: kWidth * kHeight }, (_, i) => i);
  for (const i of positions) {
    const x = i % kWidth;
    const y = Math.floor(i / kWidth);
    for (let dy = 0; dy < scale; dy++) {
      for (let dx = 0; dx < scale; dx++) {
        const got = image.rgb[(y * scale + dy) * image.width + x * scale + dx];
        if (got !== shot.rgb[i]) {
          found.push({ x, y, got: got.toString(16), want: shot.rgb[i].toString(16) });
          if (found.length > 5) {
            return found;
          }
        }
      }
    }
  }
  return found;
}

// One pixel of each block of an image at a whole scale: the image in client pixels.
function inClientPixels(image) {
  const scale = image.width / kWidth;
  if (scale === 1 || !Number.isInteger(scale)) {
    return image;
  }
  const rgb = new Uint32Array(kWidth * kHeight);
  for (let i = 0; i < rgb.length; i++) {
    rgb[i] = image.rgb[Math.floor(i / kWidth) * scale * image.width + (i % kWidth) * scale];
  }
  return { width: kWidth, height: kHeight, rgb };
}

// Client pixels where `a` and `b` differ (either at any whole scale), among those `keepPixel` keeps.
function differing(a, b, keepPixel = () => true) {
  a = inClientPixels(a);
  b = inClientPixels(b);
  const positions = [];
  for (let i = 0; i < a.rgb.length; i++) {
    if (a.rgb[i] !== b.rgb[i] && keepPixel(i % kWidth, Math.floor(i / kWidth))) {
      positions.push(i);
    }
  }
  return positions;
}

async function waitFor(what, test, deadlineMs = kDeadlineMs, intervalMs = 20) {
  const deadline = Date.now() + deadlineMs;
  let last;
  while (Date.now() < deadline) {
    last = await test();
    if (last === true) {
      console.log(`  ok: ${what}`);
      return;
    }
    await new Promise((next) => setTimeout(next, intervalMs)); // polling interval, not a wait for the game
  }
  throw new Error(`${what}: not within ${deadlineMs} ms; last: ${JSON.stringify(last)}`);
}

// Waits until the canvas equals `shot` at `where` (all when null), in blocks of `scale` (the
// canvas's own when null).
function showsShot(page, what, shot, where = null, scale = null, deadlineMs = kDeadlineMs, intervalMs = 20) {
  return waitFor(what, async () => {
    const image = await canvasPixels(page);
    const found = mismatches(image, shot, scale || Math.max(1, Math.round(image.width / kWidth)), where);
    return found.length === 0 || found;
  }, deadlineMs, intervalMs);
}

const road = (x, y) => y < 369;
const stripe = (x, y) => y < kPanelTop && x >= kStripe.left && x < kStripe.right;
// A new race leaves the stripe where it was: its columns are left out, down to the panel that is
// painted over it.
const kRenewed = Array.from({ length: kWidth * kHeight }, (_, i) => i).filter((i) => !stripe(i % kWidth, Math.floor(i / kWidth)));

// A page of its own for one case: `errors` collects what goes to the console's errors and
// warnings ("warn", as puppeteer names them), the page's exceptions and failed requests.
async function openPage(ctx, { path = "/", viewport = { width: 480, height: 520, deviceScaleFactor: 1 }, device = null,
  before = null, port = ctx.port, context = browser, network = null } = {}) {
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warn") {
      ctx.errors.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => ctx.errors.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => ctx.errors.push(`request failed: ${request.url()}`));
  if (device) {
    await page.emulate(device);
  } else {
    await page.setViewport(viewport);
  }
  if (before) {
    await page.evaluateOnNewDocument(before);
  }
  if (network) {
    await page.emulateNetworkConditions(network);
  }
  ctx.pages.push(page);
  await page.goto(path.startsWith("file:") ? path : `http://127.0.0.1:${port}${path}`,
    { waitUntil: network ? "domcontentloaded" : "load" });
  return page;
}

async function canvasOrigin(page) {
  return page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
  });
}

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// The moves every way of playing makes, `press(character)` making each: a key starts the race,
// "6" steers, "8" shifts, "n" brings the cars back; the canvas is compared with the replay's.
async function playTheMoves(page, { shots, driverBefore, driverAfter }, press, how) {
  await showsShot(page, `${how}: the start scene`, shots.start);
  await press("start");
  await waitFor(`${how}: the race starts, the road moves`, async () =>
    differing(await canvasPixels(page), shots.start, road).length > 0);
  await press("6");
  const arrived = differing(shots.started, shots.steered, (x, y) =>
    y >= kDriverTop && y < kDriverTop + kCarSize && x >= Math.max(driverAfter, driverBefore + kCarSize) && x < driverAfter + kCarSize);
  check(arrived.length > 0, `the replay's steered car has pixels of its own (${arrived.length})`);
  await showsShot(page, `${how}: "6" steers the car into the next lane`, shots.steered, arrived);
  await press("8");
  const gear = differing(shots.steered, shots.shifted);
  check(gear.length > 0 && gear.every((i) => Math.floor(i / kWidth) >= kPanelTop), `the shift changes the gear's caption only (${gear.length} pixels)`);
  await showsShot(page, `${how}: one "8" shifts once: the caption reads "2° Marcha"`, shots.shifted, gear);
  await waitFor(`${how}: the race runs on`, async () => differing(await canvasPixels(page), shots.shifted, road).length > 500);
  await press("n");
  await showsShot(page, `${how}: "n" brings the cars back`, shots.renewed, kRenewed);
}

// A fake standard pad through the Gamepad API, for evaluateOnNewDocument: window.fakePad.press(i)
// and .release(i) change button i as a pad would, for the page's next look.
function installFakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "Fake standard pad", index: 0, connected: true, mapping: "standard", timestamp: 1, axes: [0, 0, 0, 0], buttons };
  let connected = false;
  navigator.getGamepads = () => [connected ? pad : null, null, null, null];
  window.fakePad = {
    looks: 0,
    connect() {
      connected = true;
      const event = new Event("gamepadconnected");
      Object.defineProperty(event, "gamepad", { value: pad });
      window.dispatchEvent(event);
    },
    set(button, down) {
      buttons[button].pressed = down;
      buttons[button].value = down ? 1 : 0;
      pad.timestamp++;
    },
    stick(x) {
      pad.axes[0] = x;
      pad.timestamp++;
    },
  };
  const read = navigator.getGamepads;
  navigator.getGamepads = () => { window.fakePad.looks++; return read(); };
}

// Records whether the keys were cancelled: window.cancelled[key] once each was pressed.
function recordCancelledKeys() {
  window.cancelled = {};
  window.addEventListener("keydown", (event) => {
    setTimeout(() => { window.cancelled[event.key] = event.defaultPrevented; }, 0);
  }, true);
}

// The screen's pixels where the canvas is, at the device's pixels: the canvas's own rectangle,
// fractional CSS pixels and all (an element's screenshot rounds its box out to whole CSS pixels),
// which must lie inside the viewport.
async function canvasScreenshot(page) {
  const rect = await canvasOrigin(page);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const session = await page.createCDPSession();
  const { data } = await session.send("Page.captureScreenshot", {
    format: "png", clip: { x: rect.x, y: rect.y, width: rect.width, height: rect.height, scale: ratio },
  });
  await session.detach();
  return Buffer.from(data, "base64");
}

const kCases = [
  {
    name: "keys and clicks as on the desktop; the page's conventions",
    async run(ctx) {
      const page = await openPage(ctx, { path: "/tests/", viewport: { width: 400, height: 470, deviceScaleFactor: 1 }, before: recordCancelledKeys });
      await showsShot(page, "the canvas shows the start scene", ctx.shots.start);
      const title = await page.title();
      check(title === "Brivona v1.0", `the page's title is the caption ("${title}")`);
      const shown = mismatches(decodePng(await canvasScreenshot(page)), ctx.shots.start, 1);
      check(shown.length === 0, `the screen shows the start scene pixel for pixel ${JSON.stringify(shown)}`);
      check((await focused(page)) === "canvas", "the canvas has the keyboard");
      const looks = await page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const style = getComputedStyle(canvas);
        return { name: canvas.getAttribute("aria-label"), ring: `${style.outlineStyle} ${style.outlineWidth}`,
          controls: getComputedStyle(document.getElementById("controls")).display };
      });
      check(/Esc/.test(looks.name || ""), `the canvas has an accessible name that says how to leave it ("${looks.name}")`);
      check(!/^none/.test(looks.ring) && parseFloat(looks.ring.split(" ")[1]) >= 1, `the focused canvas shows a focus ring (${looks.ring})`);
      check(looks.controls === "none", "a desktop with a mouse sees no on-screen controls");

      // Tab and Space are the game's while the canvas has the focus; the browser's keys are not.
      await page.keyboard.press("Tab");
      check((await focused(page)) === "canvas", "Tab stays in the canvas");
      const still = mismatches(await canvasPixels(page), ctx.shots.start, 1);
      check(still.length === 0, `Tab does not start the race ${JSON.stringify(still)}`);
      for (const chord of [["F12"], ["Control", "f"], ["Control", "-"], ["Control", "="], ["Control", "0"]]) {
        for (const key of chord) await page.keyboard.down(key);
        for (const key of [...chord].reverse()) await page.keyboard.up(key);
      }
      await page.evaluate(() => new Promise((done) => setTimeout(done, 10)));
      await showsShot(page, "the start scene after the browser's keys", ctx.shots.start, null, 1);
      const cancelled = await page.evaluate(() => window.cancelled);
      check(["F12", "f", "0", "-", "="].every((key) => cancelled[key] === false) && cancelled.Tab === true,
        `F12, Ctrl+F, Ctrl+0, Ctrl+minus and Ctrl+plus are left to the browser, Tab is the game's ${JSON.stringify(cancelled)}`);
      const unmoved = mismatches(await canvasPixels(page), ctx.shots.start, 1);
      check(unmoved.length === 0, `the browser's keys do not reach the game ${JSON.stringify(unmoved)}`);

      await playTheMoves(page, ctx, (key) => page.keyboard.press(key === "start" ? "x" : key), "keys");

      // A click on "Novo (n)" brings the cars back; a click gives the canvas the keyboard back.
      await waitFor("the new race runs", async () => differing(await canvasPixels(page), ctx.shots.renewed, road).length > 0);
      await page.keyboard.press("Escape");
      check((await focused(page)) !== "canvas", "Esc gives the focus back to the page");
      const origin = await canvasOrigin(page);
      await page.mouse.click(origin.x + kNovo.x, origin.y + kNovo.y);
      await showsShot(page, 'a click on "Novo (n)" brings the cars back', ctx.shots.renewed, kRenewed);
      check((await focused(page)) === "canvas", "a click gives the canvas the keyboard");

      // Space toggles "Dificuldade", and the page does not scroll; the wheel does.
      await page.keyboard.press("Space");
      const box = differing(ctx.shots.renewed, ctx.shots.toggled);
      check(box.length > 0 && box.every((i) => Math.floor(i / kWidth) >= kCheckBoxTop), `Space changes the check box only (${box.length} pixels)`);
      await showsShot(page, 'Space toggles "Dificuldade"', ctx.shots.toggled, box);
      check(await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight), "the page could scroll");
      check((await page.evaluate(() => window.scrollY)) === 0, "Space does not scroll the page");
      await page.mouse.move(origin.x + 100, origin.y + 100);
      await page.mouse.wheel({ deltaY: 120 });
      await waitFor("the wheel over the canvas scrolls the page", async () => (await page.evaluate(() => window.scrollY)) > 0);
      await page.evaluate(() => window.scrollTo(0, 0));

      // "n" is a new race too, and a click on the check box toggles it back.
      await waitFor("the race Space started runs", async () => differing(await canvasPixels(page), ctx.shots.toggled, road).length > 0);
      await page.keyboard.press("n");
      await showsShot(page, '"n" brings the cars back', ctx.shots.again, kRenewed);
      const unticked = differing(ctx.shots.again, ctx.shots.untoggled);
      check(unticked.length > 0 && unticked.every((i) => Math.floor(i / kWidth) >= kCheckBoxTop), `a click changes the check box only (${unticked.length} pixels)`);
      await page.mouse.click(origin.x + kCheckBox.x, origin.y + kCheckBox.y);
      await showsShot(page, 'a click on "Dificuldade" toggles it', ctx.shots.untoggled, unticked);
    },
  },
  {
    name: "the race's recording: it replays to the page's own picture, and downloads",
    async run(ctx) {
      // The tests' page: its seeded traffic never hits lanes 4 and 5, where the car goes.
      const page = await openPage(ctx, { path: "/tests/" });
      await showsShot(page, "the start scene", ctx.shots.start);
      await page.keyboard.press("x");
      await waitFor("the race starts", async () => differing(await canvasPixels(page), ctx.shots.start, road).length > 0);
      // Keys, a click and a new race, each in a round of its own, the traffic falling between them
      // (the comparison below is exact whatever the moments).
      const origin = await canvasOrigin(page);
      for (const move of ["6", "8", "8", "novo", "4", "Space", "5"]) {
        if (move === "novo") {
          await page.mouse.click(origin.x + kNovo.x, origin.y + kNovo.y);
        } else {
          await page.keyboard.press(move);
        }
        await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
      }
      const seen = await canvasPixels(page, { withRecording: true });
      const lines = seen.recording.trimEnd().split("\n");
      check(/^# brivona 1\.0 recording, \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC, window scale 1$/.test(lines[0]),
        `the recording's header ("${lines[0]}")`);
      check(lines.some((line) => line.startsWith("draws ")) && lines.includes("input mousedown 240 390"),
        `it holds the draws and the click (${lines.length} lines)`);
      const { shots } = replay([...lines, "shot recorded"]);
      const wrong = mismatches(seen, shots.recorded, 1);
      check(wrong.length === 0, `the replay tool plays it to the picture the page showed ${JSON.stringify(wrong)}`);

      // The button gives it as a file named by the moment, the race so far in it.
      const downloads = mkdtempSync(join(work, "downloads-"));
      const session = await page.createCDPSession();
      await session.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
      await page.click("#recording");
      let file = null;
      await waitFor("the button downloads a file", async () => {
        file = readdirSync(downloads).find((name) => !name.endsWith(".crdownload")) || null;
        return file !== null;
      });
      await session.detach();
      check(/^brivona-\d{8}-\d{6}\.replay$/.test(file), `it is named by the moment (${file})`);
      const saved = readFileSync(join(downloads, file), "utf8");
      check(saved.startsWith(seen.recording) && saved.length >= seen.recording.length,
        `it begins with the race recorded before (${saved.length} characters)`);
    },
  },
  {
    name: "a touch-only phone (iPhone 13): the on-screen controls",
    async run(ctx) {
      const page = await openPage(ctx, { device: kPhone, path: "/tests/" });
      await showsShot(page, "the phone shows the start scene in 3 x 3 blocks", ctx.shots.start, null, 3);
      const layout = await page.evaluate(() => {
        const buttons = [...document.querySelectorAll("#controls button")].map((button) => {
          const rect = button.getBoundingClientRect();
          return { key: button.dataset.key, width: rect.width, height: rect.height, label: button.getAttribute("aria-label") };
        });
        const canvas = document.getElementById("canvas").getBoundingClientRect();
        return { scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth, buttons, canvasWidth: canvas.width,
          canvasBottom: canvas.bottom, controlsTop: document.getElementById("controls").getBoundingClientRect().top };
      });
      check(layout.scrollWidth <= layout.innerWidth, `no side scroll (${layout.scrollWidth} <= ${layout.innerWidth})`);
      check(Math.abs(layout.canvasWidth - 290) < 0.01, `the canvas is 290 CSS px wide at ratio 3 (${layout.canvasWidth})`);
      check(layout.controlsTop >= layout.canvasBottom, "the controls are below the canvas, never over it");
      const keys = layout.buttons.map((button) => button.key).sort().join(" ");
      check(keys === "13 4 5 6 8 n", `a button for 4, 6, 8, 5, n and the start (${keys})`);
      check(layout.buttons.every((button) => button.width >= 44 && button.height >= 44),
        `every button is at least 44 x 44 CSS px ${JSON.stringify(layout.buttons.map((b) => [b.width, b.height]))}`);
      keep("page-phone", await page.screenshot({ type: "png", fullPage: true }));

      const tap = (key) => page.tap(`#controls button[data-key="${key === "start" ? "13" : key}"]`);
      await playTheMoves(page, ctx, tap, "touch");
      // Held, a shift repeats: after 500 ms, then 30 a second, up to the top gear.
      await waitFor("touch: the new race waits", async () => mismatches(await canvasPixels(page), ctx.shots.renewed, 3, kRenewed).length === 0);
      await tap("start");
      const up = await page.$('#controls button[data-key="8"]');
      const box = await up.boundingBox();
      await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
      await new Promise((next) => setTimeout(next, 750)); // held: 1 + about 8 repeats, 5 to the top
      await page.touchscreen.touchEnd();
      // The gear's caption, between the score and "Novo (n)".
      const gear = Array.from({ length: kWidth * kHeight }, (_, i) => i).filter((i) => {
        const [x, y] = [i % kWidth, Math.floor(i / kWidth)];
        return y >= kPanelTop && y < kPanelTop + 28 && x >= 100 && x < 200;
      });
      const inGear = new Set(gear);
      check(differing(ctx.shots.topGear, ctx.shots.oneDown, (x, y) => inGear.has(y * kWidth + x)).length > 0,
        "the replay's gears differ in the caption");
      await showsShot(page, "touch: the held shift reaches the top gear", ctx.shots.topGear, gear, 3);
      // Held for less than the delay, a button types once.
      const down = await (await page.$('#controls button[data-key="5"]')).boundingBox();
      await page.touchscreen.touchStart(down.x + down.width / 2, down.y + down.height / 2);
      await new Promise((next) => setTimeout(next, 150));
      await page.touchscreen.touchEnd();
      await showsShot(page, "touch: a short hold shifts down once", ctx.shots.oneDown, gear, 3);
      // A tap on the canvas is a click.
      const origin = await canvasOrigin(page);
      await page.touchscreen.tap(origin.x + kNovo.x, origin.y + kNovo.y);
      await showsShot(page, 'touch: a tap on "Novo (n)" brings the cars back', ctx.shots.renewed, kRenewed, 3);
      // The narrowest common phone, 360 CSS px wide: still no side scroll.
      await page.setViewport({ ...kPhone.viewport, width: 360, height: 740 });
      await page.evaluate(() => window.dispatchEvent(new Event("resize")));
      const narrow = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
      check(narrow[0] <= narrow[1] && narrow[1] === 360, `360 px wide: no side scroll (${narrow[0]} <= ${narrow[1]})`);
    },
  },
  {
    name: "a race won by touch alone on the phone (seeded)",
    async run(ctx) {
      const page = await openPage(ctx, { device: kPhone, path: "/tests/" });
      await showsShot(page, "the tests' page shows the start scene", ctx.shots.start, null, 3);
      const tap = (key) => page.tap(`#controls button[data-key="${key}"]`);
      const began = Date.now();
      await tap("13");
      for (const key of ["6", "6", "4"]) {
        await tap(key);
      }
      // Lanes 1 to 3's cars beneath it and the score are left out: a tick of theirs that a busy
      // machine merges moves them once where the replay moves them twice.
      const where = Array.from({ length: kWidth * kHeight }, (_, i) => i).filter((i) => {
        const [x, y] = [i % kWidth, Math.floor(i / kWidth)];
        return !(y < kPanelTop && x >= 32 && x < 128) && !(y >= kPanelTop && y < kPanelTop + 28 && x < 100);
      });
      await showsShot(page, "the trophy: the page ends the race as the replay does", ctx.shots.trophy, where, 3, kRaceDeadlineMs, 1000);
      const dump = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._brivona_test_dump())));
      ctx.figures.trophy = { seconds: (Date.now() - began) / 1000, dump, replayScore: ctx.trophyDump.Pontuacao };
      check(dump.Piloto === ctx.trophyDump.Piloto.Left, `the driver ends in lane 5, as in the replay (${dump.Piloto})`);
      keep("page-phone-trophy", await page.screenshot({ type: "png", fullPage: true }));
    },
  },
  {
    name: "a fake standard pad through the Gamepad API",
    async run(ctx) {
      const page = await openPage(ctx, { path: "/tests/", before: installFakePad });
      await showsShot(page, "the start scene", ctx.shots.start);
      await page.evaluate(() => window.fakePad.connect());
      // Held until the page has looked at the pad twice since, as a finger holds a button.
      const press = async (button) => {
        const looks = await page.evaluate((b) => { window.fakePad.set(b, true); return window.fakePad.looks; }, button);
        await page.waitForFunction((before) => window.fakePad.looks >= before + 2, { polling: 5 }, looks);
        await page.evaluate((b) => window.fakePad.set(b, false), button);
      };
      const buttons = { start: 0, 6: 15, 8: 12, n: 9 };
      await playTheMoves(page, ctx, (key) => press(buttons[key]), "pad");
      const box = differing(ctx.shots.renewed, ctx.shots.toggled);
      await press(2); // X
      await showsShot(page, 'pad: X ticks "Dificuldade"', ctx.shots.toggled, box);
      // A starts the waiting race; the left stick pushed left and let go: the car back in the
      // start lane, as when the first race began. A stick at rest reads a little off zero; SDL
      // takes the first value it sees on an axis for its rest.
      await press(0);
      await waitFor("pad: A starts the next race", async () => differing(await canvasPixels(page), ctx.shots.toggled, road).length > 0);
      for (const x of [0.004, -1, 0.004]) {
        const looks = await page.evaluate((value) => { window.fakePad.stick(value); return window.fakePad.looks; }, x);
        await page.waitForFunction((before) => window.fakePad.looks >= before + 2, { polling: 5 }, looks);
      }
      // The car's own pixels in the start lane (the road beneath it has moved on since).
      const startLane = differing(ctx.shots.started, ctx.shots.steered, (x, y) =>
        y >= kDriverTop && y < kDriverTop + kCarSize && x >= ctx.driverBefore && x < ctx.driverBefore + kCarSize);
      await showsShot(page, "pad: the stick steers back into the start lane", ctx.shots.started, startLane);
      const looks = await page.evaluate(() => window.fakePad.looks);
      check(looks > 0, `the page looks at the pad (${looks} times)`);
    },
  },
  {
    name: "a hidden page pauses, under the browser's real throttling",
    async run(ctx) {
      const page = await openPage(ctx, { path: "/tests/" });
      await showsShot(page, "the tests' page shows the start scene", ctx.shots.start);
      await page.evaluate(() => {
        window.seen = [];
        document.addEventListener("visibilitychange", () => {
          const canvas = document.getElementById("canvas");
          window.seen.push({ state: document.visibilityState, dump: Module.UTF8ToString(Module._brivona_test_dump()),
            canvas: canvas.toDataURL() });
        });
      });
      await page.keyboard.press("x");
      await waitFor("the race runs", async () => differing(await canvasPixels(page), ctx.shots.start, road).length > 0);
      await new Promise((next) => setTimeout(next, 300));
      const cover = await browser.newPage();
      ctx.pages.push(cover);
      await cover.bringToFront();
      await waitFor("another tab in front hides the page", async () => (await page.evaluate(() => document.visibilityState)) === "hidden");
      const throttle = await page.evaluate(() => new Promise((done) => {
        let ticks = 0;
        const timer = setInterval(() => ticks++, 10);
        setTimeout(() => { clearInterval(timer); done(ticks); }, 2000);
      }));
      check(throttle < 50, `the browser throttles the hidden page's timers (${throttle} of 200 ticks of 10 ms in 2 s)`);
      const hiddenAt = await canvasPixels(page);
      let samples = 0;
      const began = Date.now();
      while (Date.now() - began < kHiddenMs) {
        await new Promise((next) => setTimeout(next, 1000));
        const now = await canvasPixels(page);
        check(differing(now, hiddenAt).length === 0, `hidden for ${Math.round((Date.now() - began) / 1000)} s: the canvas is unchanged`);
        samples++;
      }
      await page.bringToFront();
      await waitFor("the page is shown again", async () => (await page.evaluate(() => window.seen.length)) === 2);
      const seen = await page.evaluate(() => window.seen);
      check(seen[0].state === "hidden" && seen[1].state === "visible", "hidden, then shown");
      check(seen[0].dump === seen[1].dump, `the race's dump after the return equals its dump before: ${seen[0].dump} / ${seen[1].dump}`);
      check(seen[0].canvas === seen[1].canvas, "the canvas after the return equals the canvas before, pixel for pixel");
      ctx.figures.hidden = { seconds: (Date.now() - began) / 1000, samples, dump: seen[0].dump };
      await waitFor("the race goes on after the return", async () => differing(await canvasPixels(page), hiddenAt, road).length > 0);
    },
  },
  {
    name: "failures the player reads",
    async run(ctx) {
      const message = (page) => page.evaluate(() => {
        const box = document.getElementById("failure");
        return box.hidden ? null : { title: document.getElementById("failure-title").textContent,
          detail: document.getElementById("failure-detail").textContent };
      });
      const cases = [
        { what: "opened as file://", path: `file://${dist}/index.html`, title: /parou/, detail: /file:\/\// },
        { what: "brivona.wasm missing", path: "/nowasm/", title: /parou/, detail: /wasm/ },
      ];
      for (const c of cases) {
        const errors = [];
        const page = await openPage({ ...ctx, errors }, { path: c.path });
        await waitFor(`${c.what}: the page says so`, async () => (await message(page)) !== null || "no message");
        const shown = await message(page);
        check(c.title.test(shown.title) && c.detail.test(shown.detail), `${c.what}: "${shown.title}" (${shown.detail})`);
        check(await page.evaluate(() => document.getElementById("loading").hidden), `${c.what}: the loading line is gone`);
        await page.close();
      }
      // An exception through a step (the canvas refuses one frame): said once, and the game goes on.
      const errors = [];
      const page = await openPage({ ...ctx, errors }, { before: () => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        window.refuseFrame = false;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          if (window.refuseFrame) {
            window.refuseFrame = false;
            throw new Error("putImageData refused for the test");
          }
          return put.apply(this, args);
        };
      } });
      await showsShot(page, "the start scene", ctx.shots.start);
      check((await message(page)) === null, "no message while all is well");
      await page.keyboard.press("x");
      await waitFor("the race runs", async () => differing(await canvasPixels(page), ctx.shots.start, road).length > 0);
      await page.evaluate(() => { window.refuseFrame = true; });
      await waitFor("an exception in the loop: the page says so", async () => (await message(page)) !== null || "no message");
      const shown = await message(page);
      keep("page-failure", await page.screenshot({ type: "png" }));
      check(/continua/.test(shown.title) && /putImageData refused for the test/.test(shown.detail), `the exception: "${shown.title}" (${shown.detail.split("\n")[0]})`);
      const running = await canvasPixels(page);
      await waitFor("the race goes on after it", async () => differing(await canvasPixels(page), running, road).length > 0);
      await page.keyboard.press("n");
      const driverLeftOut = kRenewed.filter((i) => Math.floor(i / kWidth) < kDriverTop || Math.floor(i / kWidth) >= kDriverTop + kCarSize);
      await showsShot(page, '"n" still brings the cars back (the driver, not steered here, left out)', ctx.shots.renewed, driverLeftOut);
      const said = errors.filter((line) => /exception in the game loop/.test(line));
      check(said.length === 1, `said once on the console (${said.length})`);
    },
  },
  {
    name: "a slow connection: the page says that the game loads",
    async run(ctx) {
      // A context of its own: no offline copy from the other cases.
      const context = await browser.createBrowserContext();
      try {
        const slow = { download: 400 * 1024, upload: 100 * 1024, latency: 300 };
        // When the loading line goes, and when the first frame is put, as the page lives them.
        const watch = () => {
          window.seenLoading = { visible: null, hiddenMs: null, firstFrameMs: null };
          const put = CanvasRenderingContext2D.prototype.putImageData;
          CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            if (window.seenLoading.firstFrameMs === null) {
              window.seenLoading.firstFrameMs = performance.now();
            }
            return put.apply(this, args);
          };
          document.addEventListener("DOMContentLoaded", () => {
            const line = document.getElementById("loading");
            window.seenLoading.visible = line.hidden ? null : line.textContent;
            new MutationObserver(() => {
              if (line.hidden && window.seenLoading.hiddenMs === null) {
                window.seenLoading.hiddenMs = performance.now();
              }
            }).observe(line, { attributes: true });
          });
        };
        const page = await openPage(ctx, { context, network: slow, before: watch });
        await showsShot(page, "the start scene comes", ctx.shots.start);
        const seen = await page.evaluate(() => ({ ...window.seenLoading,
          wasmMs: performance.getEntriesByType("resource").find((entry) => entry.name.endsWith("/brivona.wasm")).responseEnd }));
        check(/carregar/.test(seen.visible || ""), `as the page is read, it says that the game loads ("${seen.visible}")`);
        check(seen.hiddenMs !== null && seen.hiddenMs >= seen.wasmMs && seen.hiddenMs >= seen.firstFrameMs,
          `the loading line stays until brivona.wasm has come (${Math.round(seen.wasmMs)} ms) and the first frame is drawn ` +
          `(${Math.round(seen.firstFrameMs)} ms); it goes at ${Math.round(seen.hiddenMs)} ms`);
      } finally {
        await context.close();
      }
    },
  },
  {
    name: "crisp blocks at every device pixel ratio, chosen again when it changes",
    async run(ctx) {
      const sized = async (page, ratio) => {
        const scale = Math.max(1, Math.round(ratio));
        await showsShot(page, `at ${ratio}: the store is ${scale} x ${scale} blocks`, ctx.shots.start, null, scale);
        const css = await canvasOrigin(page);
        check(Math.abs(css.width - (kWidth * scale) / ratio) < 0.02 && Math.abs(css.height - (kHeight * scale) / ratio) < 0.02,
          `at ${ratio}: the canvas is ${(kWidth * scale) / ratio} x ${(kHeight * scale) / ratio} CSS px (${css.width} x ${css.height})`);
        return scale;
      };
      const viewport = { width: 480, height: 640 };
      for (const ratio of [1, 1.25, 1.5, 2, 3]) {
        const page = await openPage(ctx, { viewport: { ...viewport, deviceScaleFactor: ratio } });
        const scale = await sized(page, ratio);
        const found = mismatches(decodePng(await canvasScreenshot(page)), ctx.shots.start, scale);
        check(found.length === 0, `at ${ratio}: every game pixel is ${scale} x ${scale} device pixels on the screen ${JSON.stringify(found)}`);
        if (ratio === 1.5) {
          keep("page-ratio-1.5", await page.screenshot({ type: "png" }));
        }
        await page.close();
      }
      // A zoom: the store and the CSS size follow. (Chromium's screenshots after an emulated
      // change resample the page, so the screen is checked at the loads above.) Its emulated
      // ratio tells the page neither by a resize nor by its media query's change, as a zoom or a
      // move to another screen does: the resize a zoom brings is sent.
      const page = await openPage(ctx, { viewport: { ...viewport, deviceScaleFactor: 1 } });
      for (const ratio of [2, 1.5, 1.25]) {
        await page.setViewport({ ...viewport, deviceScaleFactor: ratio });
        await page.evaluate(() => window.dispatchEvent(new Event("resize")));
        await sized(page, ratio);
      }
    },
  },
  {
    name: "installable and offline: manifest, service worker, an offline reload that plays",
    async run(ctx) {
      // A server of its own, closed for the reload: the network is really gone.
      const { server, port } = await serve();
      const page = await openPage(ctx, { port });
      await showsShot(page, "the start scene", ctx.shots.start);
      const manifest = await page.evaluate(async () => {
        const response = await fetch(document.querySelector('link[rel="manifest"]').href);
        const body = await response.json();
        const icons = [];
        for (const icon of body.icons) {
          const got = await fetch(new URL(icon.src, response.url));
          icons.push(`${icon.sizes} ${got.status} ${got.headers.get("content-type")}`);
        }
        return { body, icons };
      });
      check(manifest.body.name === "Brivona" && ["standalone", "fullscreen"].includes(manifest.body.display) &&
        manifest.body.orientation === "portrait", `the manifest: ${manifest.body.name}, ${manifest.body.display}, ${manifest.body.orientation}`);
      check(manifest.icons.length > 0 && manifest.icons.every((icon) => / 200 image\//.test(icon)), `its icons are served (${manifest.icons.join(", ")})`);
      const cache = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const cached = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
        return { names, cached };
      });
      check(cache.names.length === 1 && /^brivona-[0-9a-f]{16}$/.test(cache.names[0]), `one versioned cache (${cache.names})`);
      check(["/", "/brivona.js", "/brivona.wasm", "/page.js"].every((path) => cache.cached.includes(path)), `it holds the page's files (${cache.cached.length})`);
      const button = await page.evaluate(() => !document.getElementById("fullscreen").hidden && document.getElementById("fullscreen").textContent);
      check(button === "Tela cheia", `a full-screen button ("${button}")`);
      const closed = new Promise((done) => server.close(done));
      server.closeAllConnections();
      await closed;
      await page.reload({ waitUntil: "load" });
      await showsShot(page, "offline, the reload shows the start scene", ctx.shots.start);
      await page.keyboard.press("x");
      await waitFor("offline, a key starts the race", async () => differing(await canvasPixels(page), ctx.shots.start, road).length > 0);
    },
  },
  {
    name: "the refused timer's error box inside the canvas",
    async run(ctx) {
      // A fresh game for each box: a race that a crash has ended shifts no more, and a new race
      // keeps the interval the refused shift left on the track timer.
      for (const [how, key] of [["Enter", "Enter"], ["Space", "Space"]]) {
        const page = await openPage(ctx, { path: "/tests/?refuse" });
        await showsShot(page, "the tests' page shows the start scene", ctx.shots.start);
        check(findErrorBox(await canvasPixels(page)) === null, "no error box at the start");
        await page.keyboard.press("x");
        await waitFor("the race runs", async () => differing(await canvasPixels(page), ctx.shots.start, road).length > 0);
        await page.keyboard.press("8"); // the track timer's new interval is refused
        let box = null;
        await waitFor("a refused timer brings up the error box inside the canvas", async () => {
          box = findErrorBox(await canvasPixels(page));
          return box !== null || "no frame";
        });
        const inside = (x, y) => x >= box.left - 1 && x <= box.left + box.width && y >= box.top - 1 && y <= box.top + box.height;
        const under = await canvasPixels(page);
        keep(`error-box-${how}`, await canvasScreenshot(page));
        await waitFor("the race goes on beneath the box", async () =>
          differing(await canvasPixels(page), under, (x, y) => road(x, y) && !inside(x, y)).length > 0);
        const steady = differing(await canvasPixels(page), under, (x, y) => inside(x, y));
        check(steady.length === 0, `the box stays on top while the window repaints beneath it (${steady.length} pixels changed)`);
        await page.keyboard.press(key);
        await waitFor(`${how} closes the box and the window is drawn where it was`, async () => {
          const now = await canvasPixels(page);
          return (findErrorBox(now) === null && differing(now, under, inside).length > 0) || "still up";
        });
        check((await focused(page)) === "canvas", "the canvas keeps the keyboard after the box");
        await page.close();
      }
    },
  },
];

// The error box's frame: a black line around a client area centred in the canvas, as the web
// backend draws it; null when there is none.
function findErrorBox(image) {
  const black = (x, y) => image.rgb[y * kWidth + x] === 0;
  for (let width = kWidth - 2; width >= 16; width--) {
    const left = Math.max(1, Math.floor((kWidth - width) / 2));
    for (let height = kHeight - 2; height >= 16; height--) {
      const top = Math.max(1, Math.floor((kHeight - height) / 2));
      const [x0, y0, x1, y1] = [left - 1, top - 1, left + width, top + height];
      if (!black(x0, y0) || !black(x1, y0) || !black(x0, y1) || !black(x1, y1)) {
        continue;
      }
      let framed = true;
      for (let x = x0; framed && x <= x1; x++) {
        framed = black(x, y0) && black(x, y1);
      }
      for (let y = y0; framed && y <= y1; y++) {
        framed = black(x0, y) && black(x1, y);
      }
      if (framed) {
        return { left, top, width, height };
      }
    }
  }
  return null;
}

// The replay's shots of every move the cases make.
function replayAll() {
  const moves = replay([
    "shot start", "key x", "shot started", "dump", "key 6", "shot steered", "dump", "key 8", "shot shifted",
    "wait 1000", "click novo", "shot renewed", "key #32", "shot toggled", "key n", "shot again", "toggle", "shot untoggled",
  ]);
  const topGear = replay(["key x", ...Array(12).fill("key 8"), "shot topGear", "key 5", "shot oneDown"]);
  // The tests' page's seed draws these intervals for lanes 1 to 7 (refused_timer_page.cpp).
  const trophy = replay(["draws 8 17 36 0 0 0 0", "key #13", "key 6", "key 6", "key 4", "wait 20000", "shot trophy", "dump"]);
  const [before, after] = moves.dumps;
  if (!(after.Piloto.Left > before.Piloto.Left)) {
    throw new Error(`"6" does not steer right in the replay (${before.Piloto.Left} -> ${after.Piloto.Left})`);
  }
  if (trophy.dumps[0].Trofel.Visible !== true) {
    throw new Error(`the replay's seeded race is not won: ${JSON.stringify(trophy.dumps[0])}`);
  }
  return { shots: { ...moves.shots, ...topGear.shots, ...trophy.shots }, driverBefore: before.Piloto.Left,
    driverAfter: after.Piloto.Left, trophyDump: trophy.dumps[0] };
}

let failures = 0;
try {
  const replayed = replayAll();
  const { port } = await serve();
  // Without puppeteer's flags that keep a hidden page's timers at full speed: the browser as players have it.
  browser = await launchChromium(work, { realThrottling: true });
  const figures = {};
  for (const testCase of kCases) {
    console.log(`case: ${testCase.name}`);
    const ctx = { ...replayed, port, errors: [], pages: [], figures };
    try {
      await testCase.run(ctx);
      check(ctx.errors.length === 0, `nothing went to the console's errors or warnings ${JSON.stringify(ctx.errors)}`);
    } catch (error) {
      failures++;
      console.error(`FAILED: ${testCase.name}: ${error.message}`);
      for (const [i, open] of ctx.pages.entries()) {
        if (kShotDir && !open.isClosed()) {
          await open.screenshot({ path: join(kShotDir, `failure-${failures}-${i}.png`) }).catch(() => {});
        }
      }
    }
    for (const open of ctx.pages) {
      if (!open.isClosed()) {
        await open.close();
      }
    }
  }
  console.log(`figures: ${JSON.stringify(figures)}`);
  console.log(`${kCases.length - failures} of ${kCases.length} cases passed`);
} catch (error) {
  failures++;
  console.error(`web test: ${error.message}`);
} finally {
  for (const server of servers) {
    server.closeAllConnections();
    server.close();
  }
  await closeAll(browser, null, work);
}
process.exit(failures ? 1 : 0);

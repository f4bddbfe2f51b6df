// Brivona's page in headless Chromium: serves build-web/dist on a free port of 127.0.0.1, loads
// it and plays it with keys and clicks, comparing the canvas with brivona-replay's shots of the
// same moves (docs/replay.md). The replay's clock stands still between moves and the page's runs,
// so after the start only the pixels a move changes in the replay (and that nothing moving can
// cover) are compared; every wait is for a condition, with a deadline.
//   node web_test.mjs DIST REPLAY_TOOL [REFUSED_TIMER_PAGE]
// REFUSED_TIMER_PAGE: the page of tests/web/refused_timer_page.cpp, where "8" in a race raises
// the error box.
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { closeAll, launchChromium } from "./headless.mjs";
import { decodePng } from "./png.mjs";

const [distArg, replayArg, refusedArg] = process.argv.slice(2);
if (!distArg || !replayArg) {
  console.error("usage: node web_test.mjs DIST REPLAY_TOOL");
  process.exit(2);
}
const dist = resolve(distArg);
const refusedPage = refusedArg ? resolve(refusedArg) : null;
const kWidth = 290;
const kHeight = 449;
const kDeadlineMs = 15000;
const kCarSize = 32;
const kDriverTop = 288;
const kNovo = { x: 240, y: 390 }; // on the label "Novo (n)", in client pixels
const kCheckBox = { x: 250, y: 441 }; // on "Dificuldade"
const kStripe = { left: 136, right: 145 }; // Pista1's columns
const kPanelTop = 376; // GroupBox1
const kShotDir = process.env.BRIVONA_WEB_SHOTS || ""; // where to keep the page's screenshots

const work = mkdtempSync(join(tmpdir(), "brivona-web-"));
let browser;
let server;
let failed = false;

function check(condition, what) {
  if (!condition) {
    throw new Error(what);
  }
  console.log(`ok: ${what}`);
}

// The replay tool's shots and dumps of the moves the page is given.
function replayShots() {
  const names = ["start", "started", "steered", "shifted", "renewed", "toggled", "again", "untoggled"];
  const script = [
    `shot ${join(work, "start.png")}`,
    "key x",
    `shot ${join(work, "started.png")}`,
    "dump",
    "key 6",
    `shot ${join(work, "steered.png")}`,
    "dump",
    "key 8",
    `shot ${join(work, "shifted.png")}`,
    "wait 1000",
    "click novo",
    `shot ${join(work, "renewed.png")}`,
    "key #32",
    `shot ${join(work, "toggled.png")}`,
    "key n",
    `shot ${join(work, "again.png")}`,
    "toggle",
    `shot ${join(work, "untoggled.png")}`,
    "close",
    "",
  ].join("\n");
  const run = spawnSync(replayArg, ["-"], { input: script, encoding: "utf8" });
  if (run.status !== 0) {
    throw new Error(`brivona-replay failed (${run.status}): ${run.stderr}`);
  }
  const dumps = run.stdout.trim().split("\n").map((line) => JSON.parse(line));
  const shots = {};
  for (const name of names) {
    shots[name] = decodePng(readFileSync(join(work, `${name}.png`)));
    check(shots[name].width === kWidth && shots[name].height === kHeight, `the replay's ${name} shot is ${kWidth} x ${kHeight}`);
  }
  return { shots, driverBefore: dumps[0].Piloto.Left, driverAfter: dumps[1].Piloto.Left };
}

function serve() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png" };
  return new Promise((resolvePort) => {
    server = createServer((request, response) => {
      let path = new URL(request.url, "http://localhost").pathname;
      let root = dist;
      if (refusedPage && path.startsWith("/refused/")) {
        root = refusedPage;
        path = path.slice("/refused".length);
      }
      const file = join(root, path === "/" ? "index.html" : path);
      if (!file.startsWith(root)) {
        response.writeHead(403).end();
        return;
      }
      try {
        const body = readFileSync(file);
        response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" }).end(body);
      } catch {
        response.writeHead(404).end();
      }
    });
    server.listen(0, "127.0.0.1", () => resolvePort(server.address().port));
  });
}

// The canvas's store as 0xRRGGBB values, with its size.
async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const image = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let text = "";
    const bytes = image.data;
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  const bytes = Buffer.from(data, "base64");
  const rgb = new Uint32Array(width * height);
  for (let i = 0; i < rgb.length; i++) {
    rgb[i] = (bytes[4 * i] << 16) | (bytes[4 * i + 1] << 8) | bytes[4 * i + 2];
  }
  return { width, height, rgb };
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

function differing(a, b, keep = () => true) {
  const positions = [];
  for (let i = 0; i < a.rgb.length; i++) {
    if (a.rgb[i] !== b.rgb[i] && keep(i % kWidth, Math.floor(i / kWidth))) {
      positions.push(i);
    }
  }
  return positions;
}

async function waitFor(what, test) {
  const deadline = Date.now() + kDeadlineMs;
  let last;
  while (Date.now() < deadline) {
    last = await test();
    if (last === true) {
      console.log(`ok: ${what}`);
      return;
    }
    await new Promise((next) => setTimeout(next, 20)); // polling interval, not a wait for the game
  }
  throw new Error(`${what}: not within ${kDeadlineMs} ms; last: ${JSON.stringify(last)}`);
}

async function openPage(port, scale, errors, path = "/") {
  const page = await browser.newPage();
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") {
      errors.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => errors.push(`request failed: ${request.url()}`));
  await page.setViewport({ width: 400, height: 470, deviceScaleFactor: scale }); // the canvas, not all the page
  await page.goto(`http://127.0.0.1:${port}${path}`, { waitUntil: "load" });
  return page;
}

async function screenshotMatches(page, shot, scale, name) {
  const canvas = await page.$("#canvas");
  const png = await canvas.screenshot({ type: "png" });
  if (kShotDir) {
    writeFileSync(join(kShotDir, `${name}.png`), png);
  }
  return mismatches(decodePng(png), shot, scale);
}

async function main() {
  const { shots, driverBefore, driverAfter } = replayShots();
  check(driverAfter > driverBefore, `"6" steers right in the replay (${driverBefore} -> ${driverAfter})`);
  const port = await serve();
  browser = await launchChromium(work);
  const errors = [];

  // Device pixel ratio 2: each pixel a 2 x 2 block, in the store and on the screen.
  const sharp = await openPage(port, 2, errors);
  await waitFor("at ratio 2 the canvas shows the start scene in 2 x 2 blocks",
    async () => mismatches(await canvasPixels(sharp), shots.start, 2).length === 0 || mismatches(await canvasPixels(sharp), shots.start, 2));
  const sharpShot = await screenshotMatches(sharp, shots.start, 2, "page-ratio-2");
  check(sharpShot.length === 0, `at ratio 2 the screen shows the same blocks ${JSON.stringify(sharpShot)}`);
  await sharp.close();

  const page = await openPage(port, 1, errors);
  await waitFor("the canvas shows the start scene", async () => {
    const found = mismatches(await canvasPixels(page), shots.start, 1);
    return found.length === 0 || found;
  });
  const title = await page.title();
  check(title === "Brivona v1.0", `the page's title is the caption ("${title}")`);
  const icon = await page.evaluate(async () => {
    const response = await fetch(document.querySelector('link[rel="icon"]').href);
    return `${response.status} ${response.headers.get("content-type")}`;
  });
  check(icon === "200 image/png", `the page's icon is served (${icon})`);
  const shown = await screenshotMatches(page, shots.start, 1, "page-ratio-1");
  check(shown.length === 0, `the screen shows the start scene pixel for pixel ${JSON.stringify(shown)}`);
  if (kShotDir) {
    writeFileSync(join(kShotDir, "page.png"), await page.screenshot({ type: "png" }));
  }
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  check((await focused()) === "canvas", "the canvas has the keyboard");

  // Tab and Space are the game's while the canvas has the focus.
  await page.keyboard.press("Tab");
  check((await focused()) === "canvas", "Tab stays in the canvas");
  const still = mismatches(await canvasPixels(page), shots.start, 1);
  check(still.length === 0, `Tab does not start the race ${JSON.stringify(still)}`);

  // Any key starts the race: the cars move.
  const road = (x, y) => y < 369;
  await page.keyboard.press("x");
  await waitFor("a key starts the race: the road moves", async () =>
    differing(await canvasPixels(page), shots.start, road).length > 0);

  // "6" steers: where the driver's car came in the replay, the page shows it too.
  await page.keyboard.press("6");
  const arrived = differing(shots.started, shots.steered, (x, y) =>
    y >= kDriverTop && y < kDriverTop + kCarSize && x >= Math.max(driverAfter, driverBefore + kCarSize) && x < driverAfter + kCarSize);
  check(arrived.length > 0, `the replay's steered car has pixels of its own (${arrived.length})`);
  await waitFor('"6" steers the car into the next lane', async () => {
    const found = mismatches(await canvasPixels(page), shots.steered, 1, arrived);
    return found.length === 0 || found;
  });

  // "8" shifts: the gear's caption as the replay draws "2° Marcha".
  await page.keyboard.press("8");
  const gear = differing(shots.steered, shots.shifted);
  check(gear.length > 0 && gear.every((i) => Math.floor(i / kWidth) >= kPanelTop), `the shift changes the gear's caption only (${gear.length} pixels)`);
  await waitFor('"8" shifts: the caption reads "2° Marcha"', async () => {
    const found = mismatches(await canvasPixels(page), shots.shifted, 1, gear);
    return found.length === 0 || found;
  });

  // A click on "Novo (n)" brings the cars back: the scene the replay shows after its new race.
  await waitFor("the race runs on", async () => differing(await canvasPixels(page), shots.shifted, road).length > 500);
  const origin = await page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    return { x: rect.left, y: rect.top };
  });
  await page.evaluate(() => document.activeElement.blur()); // a click gives the canvas the keyboard back
  check((await focused()) !== "canvas", "the canvas can lose the keyboard");
  await page.mouse.click(origin.x + kNovo.x, origin.y + kNovo.y);
  // The new race leaves the stripe where it was: its columns are left out, down to the panel
  // that is painted over it.
  const stripe = (x, y) => y < kPanelTop && x >= kStripe.left && x < kStripe.right;
  const renewed = Array.from({ length: kWidth * kHeight }, (_, i) => i).filter((i) => !stripe(i % kWidth, Math.floor(i / kWidth)));
  await waitFor('a click on "Novo (n)" brings the cars back', async () => {
    const found = mismatches(await canvasPixels(page), shots.renewed, 1, renewed);
    return found.length === 0 || found;
  });
  check((await focused()) === "canvas", "a click gives the canvas the keyboard");

  // Space toggles "Dificuldade", and the page does not scroll.
  await page.keyboard.press("Space");
  const box = differing(shots.renewed, shots.toggled);
  check(box.length > 0 && box.every((i) => Math.floor(i / kWidth) >= 433), `Space changes the check box only (${box.length} pixels)`);
  await waitFor('Space toggles "Dificuldade"', async () => {
    const found = mismatches(await canvasPixels(page), shots.toggled, 1, box);
    return found.length === 0 || found;
  });
  check(await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight), "the page could scroll");
  check((await page.evaluate(() => window.scrollY)) === 0, "Space does not scroll the page");

  // "n" is a new race too, and a click on the check box toggles it back.
  await waitFor("the race Space started runs", async () => differing(await canvasPixels(page), shots.toggled, road).length > 0);
  await page.keyboard.press("n");
  await waitFor('"n" brings the cars back', async () => {
    const found = mismatches(await canvasPixels(page), shots.again, 1, renewed);
    return found.length === 0 || found;
  });
  const unticked = differing(shots.again, shots.untoggled);
  check(unticked.length > 0 && unticked.every((i) => Math.floor(i / kWidth) >= 433), `a click changes the check box only (${unticked.length} pixels)`);
  await page.mouse.click(origin.x + kCheckBox.x, origin.y + kCheckBox.y);
  await waitFor('a click on "Dificuldade" toggles it', async () => {
    const found = mismatches(await canvasPixels(page), shots.untoggled, 1, unticked);
    return found.length === 0 || found;
  });

  await page.close();

  if (refusedPage) {
    await errorBox(port, shots, errors);
  }
  check(errors.length === 0, `nothing went to the console's errors ${JSON.stringify(errors)}`);
}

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

async function errorBox(port, shots, errors) {
  const road = (x, y) => y < 369;
  // A fresh game for each box: a race that a crash has ended shifts no more, and a new race keeps
  // the interval the refused shift left on the track timer.
  for (const [how, key] of [["Enter", "Enter"], ["Space", "Space"]]) {
    const page = await openPage(port, 1, errors, "/refused/");
    await waitFor("the refused-timer page shows the start scene", async () =>
      mismatches(await canvasPixels(page), shots.start, 1).length === 0);
    check(findErrorBox(await canvasPixels(page)) === null, "no error box at the start");
    await page.keyboard.press("x");
    await waitFor("the race runs", async () => differing(await canvasPixels(page), shots.start, road).length > 0);
    await page.keyboard.press("8"); // the track timer's new interval is refused
    let box = null;
    await waitFor("a refused timer brings up the error box inside the canvas", async () => {
      box = findErrorBox(await canvasPixels(page));
      return box !== null || "no frame";
    });
    const inside = (x, y) => x >= box.left - 1 && x <= box.left + box.width && y >= box.top - 1 && y <= box.top + box.height;
    const under = await canvasPixels(page);
    if (kShotDir) {
      writeFileSync(join(kShotDir, `error-box-${how}.png`), await (await page.$("#canvas")).screenshot({ type: "png" }));
    }
    await waitFor("the race goes on beneath the box", async () =>
      differing(await canvasPixels(page), under, (x, y) => road(x, y) && !inside(x, y)).length > 0);
    const steady = differing(await canvasPixels(page), under, (x, y) => inside(x, y));
    check(steady.length === 0, `the box stays on top while the window repaints beneath it (${steady.length} pixels changed)`);
    await page.keyboard.press(key);
    await waitFor(`${how} closes the box and the window is drawn where it was`, async () => {
      const now = await canvasPixels(page);
      return (findErrorBox(now) === null && differing(now, under, inside).length > 0) || "still up";
    });
    check((await page.evaluate(() => document.activeElement && document.activeElement.id)) === "canvas",
      "the canvas keeps the keyboard after the box");
    await page.close();
  }
}

try {
  await main();
} catch (error) {
  failed = true;
  console.error(`web test: ${error.message}`);
  if (kShotDir && browser) {
    for (const open of await browser.pages()) {
      await open.screenshot({ path: join(kShotDir, "failure.png") }).catch(() => {});
    }
  }
} finally {
  await closeAll(browser, server, work);
}
process.exit(failed ? 1 : 0);

// The web build's pacing, in headless Chromium: the traced page (web.cmake here) plays the same
// seeded race RUNS times, each in a page of its own; each trace is read out of the page's memory
// and brivona-trace-figures (the native measuring build's) prints their figures. The race: the
// first key starts it and the player stays in the start lane, which the seed's cars never reach;
// it is won after its 1,600 track ticks (about 12 s).
//   node bench/ports/web_pacing.mjs TRACED_PAGE_DIR TRACE_FIGURES [RUNS]
// Uses the web test's Chromium and puppeteer-core (tests/web/, whose run.sh installs them). Not a
// test: a figure for before and after a change, taken on a quiet machine (README.md here).
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { closeAll, launchChromium } from "../../tests/web/headless.mjs";

const [pageArg, figuresArg, runsArg] = process.argv.slice(2);
if (!pageArg || !figuresArg) {
  console.error("usage: node web_pacing.mjs TRACED_PAGE_DIR TRACE_FIGURES [RUNS]");
  process.exit(2);
}
const pageDir = resolve(pageArg);
const runs = Number(runsArg || 5);
const kRaceMs = 14000;
const work = mkdtempSync(join(tmpdir(), "brivona-web-pacing-"));

function serve() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png" };
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    const file = join(pageDir, path === "/" ? "index.html" : path);
    if (!file.startsWith(pageDir)) {
      response.writeHead(403).end();
      return;
    }
    try {
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" }).end(readFileSync(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((ready) => server.listen(0, "127.0.0.1", () => ready(server)));
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function race(browser, url, trace) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.setViewport({ width: 400, height: 470, deviceScaleFactor: 1 });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => typeof Module !== "undefined" && typeof Module._brivona_flush_trace === "function",
    { timeout: 30000 });
  await page.click("#canvas");
  await sleep(1000);
  await page.keyboard.press("x");
  await sleep(kRaceMs);
  const bytes = await page.evaluate(() => {
    Module._brivona_flush_trace();
    return Array.from(Module.FS.readFile("/loop-trace"));
  });
  writeFileSync(trace, Buffer.from(bytes));
  await page.close();
  if (errors.length > 0) {
    throw new Error(`the page failed: ${errors.join("; ")}`);
  }
}

let browser;
let server;
try {
  server = await serve();
  browser = await launchChromium(work);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const traces = [];
  for (let run = 1; run <= runs; run++) {
    const trace = join(work, `run-${run}.trace`);
    await race(browser, url, trace);
    traces.push(trace);
  }
  process.stdout.write(execFileSync(resolve(figuresArg), traces, { encoding: "utf8" }));
} catch (error) {
  console.error(`web_pacing.mjs: ${error.message}`);
  process.exitCode = 1;
} finally {
  await closeAll(browser, server, work);
}

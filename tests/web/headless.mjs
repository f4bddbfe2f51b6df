// Headless Chromium for the page's scripts (web_test.mjs, bench/ports/web_pacing.mjs): Debian's
// chromium, driven by puppeteer-core, with a profile of its own in `work`; and the end of a run.
import { execFileSync } from "node:child_process";
import { rmSync } from "node:fs";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

// `realThrottling`: without puppeteer's flags that keep a hidden page's timers at full speed.
export function launchChromium(work, { realThrottling = false } = {}) {
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${join(work, "profile")}`];
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  const ignoreDefaultArgs = realThrottling
    ? ["--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows", "--disable-renderer-backgrounding"]
    : [];
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs, protocolTimeout: 60000 });
}

// Closes what was opened (either may be missing) and removes `work`.
export async function closeAll(browser, server, work) {
  if (browser) {
    await browser.close();
  }
  if (server) {
    server.close();
  }
  rmSync(work, { recursive: true, force: true });
}

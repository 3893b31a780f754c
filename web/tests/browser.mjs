// What the browser tests share: the site served on a free port, Debian's
// Chromium driven headless through puppeteer-core (no browser is
// downloaded), pages at a size and a device pixel ratio.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../tools/serve.mjs";

export const SITE = resolve(process.env.LOGIKON_SITE ?? "build-web/site");
export const CHROMIUM = process.env.LOGIKON_CHROMIUM ?? "/usr/bin/chromium";

export async function startBrowser() {
  const server = await serve(SITE, 0);
  const profile = mkdtempSync(join(tmpdir(), "logikon-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--font-render-hinting=none",
           "--disable-dev-shm-usage", "--no-first-run", "--disable-extensions"],
  });
  const origin = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    origin,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the site at width x height CSS pixels and the ratio, ready
// once the engine has drawn the empty canvas.
export async function openPage(browser, url, { width = 1920, height = 1080, ratio = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("body[data-ready='1']");
  page.errors = errors;
  return page;
}

// The canvas point of an element's port (0 in 1, 1 in 2, 2 out), or its
// box's centre, from the page's list of elements.
export async function portOf(page, label, port) {
  const list = await page.evaluate(() => window.logikonElements());
  const e = list.find((x) => x.label === label);
  if (!e) throw new Error(`no element ${label} in ${JSON.stringify(list.map((x) => x.label))}`);
  return e.ports[port];
}

// Client coordinates of a canvas point.
export async function onCanvas(page, [x, y]) {
  const box = await (await page.$("#circuit")).boundingBox();
  return [box.x + x, box.y + y];
}

// The web edition's speed in the real browser (Debian's Chromium, headless),
// measured with the Performance API:
//   - navigation to an interactive canvas, cold (a fresh browser context:
//     no HTTP cache, no service worker), the median of RUNS loads;
//   - the site's files, all together, before compression;
//   - a pointer move on the worst-case circuit, handled and painted: the
//     handler's own time (the engine's frame drawn and the canvas
//     presented), and from the event's time stamp (which includes the
//     browser's wait for the next frame to deliver it) to the handler's end
//     and to the next animation frame, as medians and 95th percentiles of
//     MOVES moves, with a tool's ghost following the pointer and with a
//     wire's band being dragged; once with the still parts kept as a
//     picture (the page's way) and once drawn whole (?plain), for the ratio.
//   node web/tools/bench.mjs [SITE] [FIXTURES]
// (tools/web.sh builds the site; web_fixtures writes the fixtures.)
import { readdirSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { openPage, startBrowser } from "../tests/browser.mjs";

const SITE = resolve(process.argv[2] ?? "build-web/site");
const FIXTURES = resolve(process.argv[3] ?? "build-web/fixtures");
const RUNS = 7;
const MOVES = 400;

function siteBytes(folder) {
  let total = 0;
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    total += statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * p))];

process.env.LOGIKON_SITE = SITE;
const chromium = await startBrowser();
try {
  const loads = [];
  for (let i = 0; i < RUNS; ++i) {
    const context = await chromium.browser.createBrowserContext();
    const page = await openPage(context, chromium.origin);
    loads.push(await page.evaluate(() => performance.getEntriesByName("logikon-interactive")[0].startTime));
    await context.close();
  }

  // The moves with the still parts kept as a picture (the page's way), and
  // drawn whole on every move (?plain, the way before it).
  async function pointerMoves(query) {
    const context = await chromium.browser.createBrowserContext();
    const page = await openPage(context, `${chromium.origin}?bench${query}`);
    await page.click("#results");
    const chooser = page.waitForFileChooser();
    await page.evaluate(() => 0);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyO");
    await page.keyboard.up("Control");
    await (await chooser).accept([join(FIXTURES, "worst_case_drawing.KYK")]);
    await page.waitForFunction(() => document.title.startsWith("worst_case_drawing"));
    const box = await (await page.$("#circuit")).boundingBox();

    async function moves(setUp, tearDown) {
      await setUp();
      await page.evaluate(() => window.logikonMoveTimes.splice(0));
      for (let i = 0; i < MOVES; ++i) {
        const t = i / MOVES;
        await page.mouse.move(box.x + box.width * (0.05 + 0.9 * t), box.y + box.height * (0.5 + 0.4 * Math.sin(12 * t)));
      }
      const times = await page.evaluate(() => window.logikonMoveTimes.splice(0));
      await tearDown();
      const handler = times.map((x) => x.handler);
      const handled = times.map((x) => x.handled);
      const framed = times.map((x) => x.frame);
      return {
        moves: times.length,
        handlerMedianMs: +median(handler).toFixed(2),
        handler95Ms: +percentile(handler, 0.95).toFixed(2),
        handledMedianMs: +median(handled).toFixed(2),
        handled95Ms: +percentile(handled, 0.95).toFixed(2),
        toNextFrameMedianMs: +median(framed).toFixed(2),
      };
    }

    // A tool chosen: its ghost follows the pointer over the whole circuit.
    const ghost = await moves(async () => page.click("#GR_PIC_1"), async () => {});
    // Link mode, the button held on an output port: the band follows.
    const port = await page.evaluate(() => window.logikonElements().find((e) => e.ports[2]).ports[2]);
    const band = await moves(async () => {
      await page.keyboard.press("KeyL");
      await page.mouse.move(box.x + port[0], box.y + port[1]);
      await page.mouse.down();
    }, async () => page.mouse.up());
    await context.close();
    return { ghost, band };
  }
  const kept = await pointerMoves("");
  const whole = await pointerMoves("&plain");

  console.log(JSON.stringify({
    chromium: (await chromium.browser.version()),
    coldLoadToInteractiveMs: { median: +median(loads).toFixed(1), runs: loads.map((x) => +x.toFixed(1)) },
    siteBytes: siteBytes(SITE),
    pointerMoveWorstCase: kept,
    pointerMoveWorstCaseDrawnWhole: whole,
    handlerMedianRatioWholeToKept: {
      ghost: +(whole.ghost.handlerMedianMs / kept.ghost.handlerMedianMs).toFixed(1),
      band: +(whole.band.handlerMedianMs / kept.band.handlerMedianMs).toFixed(1),
    },
  }, null, 2));
} finally {
  await chromium.close();
}

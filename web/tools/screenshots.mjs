// Screenshots of the page in headless Chromium, at a desktop's and a
// tablet's size: the typical circuit solved, its truth table, the
// simplification view of a circuit with every kind of gate.
//   node web/tools/screenshots.mjs OUT_DIR [SITE] [FIXTURES]
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { onCanvas, openPage, portOf, startBrowser } from "../tests/browser.mjs";

const [out, siteArgument, fixturesArgument] = process.argv.slice(2);
process.env.LOGIKON_SITE = resolve(siteArgument ?? "build-web/site");
const FIXTURES = resolve(fixturesArgument ?? "build-web/fixtures");
mkdirSync(out, { recursive: true });

const chromium = await startBrowser();
const ctrl = async (page, key) => {
  await page.keyboard.down("Control");
  await page.keyboard.press(key);
  await page.keyboard.up("Control");
};
try {
  for (const [width, height] of [[1920, 1080], [1280, 800]]) {
    const context = await chromium.browser.createBrowserContext();
    const page = await openPage(context, chromium.origin, { width, height });
    const box = await (await page.$("#circuit")).boundingBox();
    const cell = (col, row) => [(col + 0.5) * box.width / 4, (row + 0.5) * box.height / 4];
    const click = async (p) => {
      const [x, y] = await onCanvas(page, p);
      await page.mouse.click(x, y);
    };
    for (const [picture, col, row] of [[7, 0, 0], [8, 0, 2], [1, 1, 1], [11, 2, 1]]) {
      await page.click(`#GR_PIC_${picture}`);
      await click(cell(col, row));
    }
    await page.keyboard.press("KeyL");
    for (const [from, to] of [[["X", 2], ["AND1", 0]], [["Y", 2], ["AND1", 1]], [["AND1", 2], ["OUT1", 0]]]) {
      const [x1, y1] = await onCanvas(page, await portOf(page, ...from));
      const [x2, y2] = await onCanvas(page, await portOf(page, ...to));
      await page.mouse.move(x1, y1);
      await page.mouse.down();
      await page.mouse.move(x2, y2, { steps: 6 });
      await page.mouse.up();
    }
    await page.focus("#circuit");
    await page.keyboard.down("Control");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Control");
    await page.screenshot({ path: join(out, `29-solved-${width}x${height}.png`) });
    await page.click("#tool_MAIN_PIN_TRUE");
    await page.waitForSelector("#truth-table[open]");
    await page.screenshot({ path: join(out, `29-truth-table-${width}x${height}.png`) });
    await page.keyboard.press("Escape");

    await page.click("#results");
    const chooser = page.waitForFileChooser();
    await page.evaluate(() => 0);
    await ctrl(page, "KeyO");

    // The circuit built is not saved: the question first, answered No.
    await page.waitForSelector("#message[open]");
    const [no] = await page.$$('xpath/.//dialog[@id="message"]//button[text()="Όχι"]');
    await no.click();
    await (await chooser).accept([join(FIXTURES, "every_kind.KYK")]);
    await page.waitForFunction(() => document.title.startsWith("every_kind"));
    await page.click("#tool_MENU_SIMPLIFY");
    await page.waitForSelector("#simplification[open]");
    await page.type("#answer", "X'Z+X'Y+WZ+WY");
    await page.click("#check-answer");
    await new Promise((r) => setTimeout(r, 100));
    await page.screenshot({ path: join(out, `29-simplification-${width}x${height}.png`) });
    await context.close();
  }
} finally {
  await chromium.close();
}

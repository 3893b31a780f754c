// The page in headless Chromium, driven by real input events (the mouse,
// the keyboard, a touch screen): the typical circuit built and solved, its
// truth table, deleting with undo and redo, saving (the bytes downloaded
// against what logikon-cli reads), the work kept over a reload, a share
// link's round trip, and the canvas against `logikon-cli render` of the
// same file at device pixel ratios 1 and 2.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { onCanvas, openPage, portOf, startBrowser } from "./browser.mjs";

const CLI = resolve(process.env.LOGIKON_CLI ?? "build/src/cli/logikon-cli");
const FIXTURES = resolve(process.env.LOGIKON_FIXTURES ?? "build-web/fixtures");
const SHOTS = process.env.LOGIKON_SHOTS;

// At 1920 x 1080 the canvas is 0.8 x 0.6 of the window, logikon-cli
// render's default size.
const WIDTH = 1536;
const HEIGHT = 648;
const cell = (col, row) => [(col + 0.5) * (WIDTH / 4), (row + 0.5) * (HEIGHT / 4)];

// Palette pictures by kind code: X 7, Y 8, AND 1, OUT 11.
const PICTURE = { AND: 1, X: 7, Y: 8, OUT: 11 };

let chromium;
let work;
before(async () => {
  chromium = await startBrowser();
  work = mkdtempSync(join(tmpdir(), "logikon-page-"));
});
after(async () => {
  await chromium?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

async function click(page, point) {
  const [x, y] = await onCanvas(page, point);
  await page.mouse.click(x, y);
}

async function drag(page, from, to) {
  const [x1, y1] = await onCanvas(page, from);
  const [x2, y2] = await onCanvas(page, to);
  await page.mouse.move(x1, y1);
  await page.mouse.down();
  await page.mouse.move((x1 + x2) / 2, (y1 + y2) / 2, { steps: 4 });
  await page.mouse.move(x2, y2, { steps: 4 });
  await page.mouse.up();
}

async function place(page, kind, col, row) {
  await page.click(`#GR_PIC_${PICTURE[kind]}`);
  await click(page, cell(col, row));
}

async function labels(page) {
  return (await page.evaluate(() => window.logikonElements())).map((e) => e.label);
}

const results = (page) => page.$eval("#results", (e) => e.value);

// X and Y into AND1, AND1 into OUT1, placed with the palette and wired in
// link mode by dragging from port to port.
async function buildTypical(page) {
  await place(page, "X", 0, 0);
  await place(page, "Y", 0, 2);
  await place(page, "AND", 1, 1);
  await place(page, "OUT", 2, 1);
  await page.keyboard.press("KeyL");
  await drag(page, await portOf(page, "X", 2), await portOf(page, "AND1", 0));
  await drag(page, await portOf(page, "Y", 2), await portOf(page, "AND1", 1));
  await drag(page, await portOf(page, "AND1", 2), await portOf(page, "OUT1", 0));
}

async function solve(page) {
  await page.focus("#circuit");
  await page.keyboard.down("Control");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Control");
}

async function ctrl(page, key) {
  await page.keyboard.down("Control");
  await page.keyboard.press(key);
  await page.keyboard.up("Control");
}

test("the typical circuit built with the pointer solves as logikon-cli solves its file", async () => {
  const page = await openPage(chromium.browser, chromium.origin);
  await buildTypical(page);
  await solve(page);
  const solved = spawnSync(CLI, ["solve", join(FIXTURES, "typical.KYK")], { encoding: "utf8" });
  assert.equal(await results(page), solved.stdout);
  assert.equal(await results(page), "AND1   -> XY\nOUT1   -> XY\n");

  // The truth table, from the toolbar.
  await page.click("#tool_MAIN_PIN_TRUE");
  await page.waitForSelector("#truth-table[open]");
  const table = await page.$$eval("#ARRAY_T tr", (rows) => rows.map((r) => [...r.children].map((c) => c.textContent).join(" ")));
  const expected = spawnSync(CLI, ["table", join(FIXTURES, "typical.KYK")], { encoding: "utf8" }).stdout;
  assert.deepEqual(table, expected.trim().split("\n").map((l) => l.replace(" | ", " ")));
  await page.keyboard.press("Escape");
  await page.waitForSelector("#truth-table", { hidden: true });
  if (SHOTS) {
    await page.screenshot({ path: join(SHOTS, "29-solved-1920x1080.png") });
  }

  // Delete asks first; No keeps the gate, Yes removes it; undo and redo.
  await page.keyboard.press("Delete");
  for (const [answer, kept] of [["Όχι", true], ["Ναι", false]]) {
    await click(page, cell(1, 1));
    await page.waitForSelector("#message[open]");
    assert.match(await page.$eval("#message", (d) => d.textContent), /ΔΙΑΓΡΑΦΗ ΑΥΤΟΥ ΤΟΥ ΣΤΟΙΧΕΙΟΥ \?/);
    const [button] = await page.$$(`xpath/.//dialog[@id="message"]//button[text()="${answer}"]`);
    await button.click();
    await page.waitForSelector("#message", { hidden: true });
    assert.equal((await labels(page)).includes("AND1"), kept, `after ${answer}`);
  }
  await ctrl(page, "KeyZ");
  assert.deepEqual(await labels(page), ["X", "Y", "AND1", "OUT1"]);
  assert.match(await page.$eval("#tool_MENU_REDO", (b) => b.title), /^ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ: ΔΙΑΓΡΑΦΗ /);
  await ctrl(page, "KeyY");
  assert.deepEqual(await labels(page), ["X", "Y", "OUT1"]);
  await ctrl(page, "KeyZ");
  assert.deepEqual(await labels(page), ["X", "Y", "AND1", "OUT1"]);

  // Saved: the file downloaded is 3939 bytes that logikon-cli solves alike.
  const downloads = join(work, "downloads");
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await ctrl(page, "KeyS");
  await page.waitForSelector("#save-dialog[open]");
  await page.$eval("#save-name", (input) => { input.value = ""; });
  await page.type("#save-name", "askisi");
  await page.keyboard.press("Enter");
  const saved = join(downloads, "askisi.KYK");
  for (let i = 0; i < 100 && !existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 50));
  const bytes = readFileSync(saved);
  assert.equal(bytes.length, 3939);
  assert.equal(spawnSync(CLI, ["solve", saved], { encoding: "utf8" }).stdout, "AND1   -> XY\nOUT1   -> XY\n");
  assert.match(await page.title(), /^askisi\.KYK — /);

  // A reload finds the work as it was left.
  await page.reload({ waitUntil: "load" });
  await page.waitForSelector("body[data-ready='1']");
  assert.deepEqual(await labels(page), ["X", "Y", "AND1", "OUT1"]);
  assert.match(await page.title(), /^askisi\.KYK — /);
  await solve(page);
  assert.equal(await results(page), "AND1   -> XY\nOUT1   -> XY\n");

  // The share link opens the same circuit in a browser that has never seen it.
  await page.click("#file_menu");
  await page.click("#MENU_SHARE");
  await page.waitForSelector("#share[open]");
  const link = await page.$eval("#share-link", (i) => i.value);
  assert.match(link, /#c=[A-Za-z0-9_-]+$/);
  const other = await chromium.browser.createBrowserContext();
  const shared = await openPage(other, link);
  assert.deepEqual(await labels(shared), ["X", "Y", "AND1", "OUT1"]);
  assert.equal(await shared.evaluate(() => location.hash), "");
  await solve(shared);
  assert.equal(await results(shared), "AND1   -> XY\nOUT1   -> XY\n");
  await other.close();
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a touch places with a tap, and a long press is the right press", async () => {
  const context = await chromium.browser.createBrowserContext();
  const page = await openPage(context, chromium.origin, { width: 1280, height: 800 });
  await page.tap("#GR_PIC_7");
  const box = await (await page.$("#circuit")).boundingBox();
  const x = box.x + box.width / 8;
  const y = box.y + box.height / 8;
  await page.touchscreen.tap(x, y);
  assert.deepEqual(await labels(page), ["X"]);
  await page.touchscreen.touchStart(x, y);
  await page.waitForSelector("#Dialog[open]", { timeout: 3000 });
  await page.touchscreen.touchEnd();
  assert.match(await page.$eval("#Dialog", (d) => d.textContent), /ΔΥΑΔΙΚΗ ΤΙΜΗ ΤΗΣ ΜΕΤΑΒΛΗΤΗΣ X/);
  await page.click("#Option1_1");
  await page.click("#OKButton");
  await page.waitForSelector("#Dialog", { hidden: true });
  assert.equal((await labels(page)).length, 1);
  if (SHOTS) await page.screenshot({ path: join(SHOTS, "29-tablet-1280x800.png") });
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The canvas's pixels against logikon-cli render's picture of the same
// file. Both are blurred over 3 x 3 pixels; a pixel is out of place where a
// channel of one lies, by more than a quarter of the scale, outside what
// the other holds within a pixel of there: antialiasing and a stroke's
// half-pixel differences pass, a stroke missing, added or moved further
// does not. At ratio 2 the canvas is averaged over 2 x 2 device pixels first.
async function compareWithRender(page, pngBase64, ratio) {
  return page.evaluate(async (png, ratio) => {
    const canvas = document.getElementById("circuit");
    const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))]));
    const w = image.width;
    const h = image.height;
    const scratch = new OffscreenCanvas(w, h).getContext("2d");
    scratch.drawImage(image, 0, 0);
    const rendered = scratch.getImageData(0, 0, w, h).data;
    const page = new Float32Array(w * h * 3);
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        for (let c = 0; c < 3; ++c) {
          let sum = 0;
          for (let dy = 0; dy < ratio; ++dy) {
            for (let dx = 0; dx < ratio; ++dx) sum += shown[((y * ratio + dy) * canvas.width + x * ratio + dx) * 4 + c];
          }
          page[(y * w + x) * 3 + c] = sum / (ratio * ratio);
        }
      }
    }
    const blur = (get) => {
      const out = new Float32Array(w * h * 3);
      for (let y = 0; y < h; ++y) {
        for (let x = 0; x < w; ++x) {
          for (let c = 0; c < 3; ++c) {
            let sum = 0;
            for (let dy = -1; dy <= 1; ++dy) {
              for (let dx = -1; dx <= 1; ++dx) {
                sum += get(Math.min(w - 1, Math.max(0, x + dx)), Math.min(h - 1, Math.max(0, y + dy)), c);
              }
            }
            out[(y * w + x) * 3 + c] = sum / 9;
          }
        }
      }
      return out;
    };
    const a = blur((x, y, c) => page[(y * w + x) * 3 + c]);
    const b = blur((x, y, c) => rendered[(y * w + x) * 4 + c]);
    // Out of place: a blurred value of one picture outside what the other
    // holds within a pixel of the same place, by more than the tolerance.
    const outside = (p, q, x, y, c) => {
      let low = Infinity;
      let high = -Infinity;
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          const v = q[(Math.min(h - 1, Math.max(0, y + dy)) * w + Math.min(w - 1, Math.max(0, x + dx))) * 3 + c];
          low = Math.min(low, v);
          high = Math.max(high, v);
        }
      }
      const v = p[(y * w + x) * 3 + c];
      return v < low - 64 || v > high + 64;
    };
    let outOfPlace = 0;
    let inked = 0;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const i = y * w + x;
        if (rendered[i * 4] + rendered[i * 4 + 1] + rendered[i * 4 + 2] < 3 * 255) ++inked;
        for (let c = 0; c < 3; ++c) {
          if (outside(a, b, x, y, c) || outside(b, a, x, y, c)) {
            ++outOfPlace;
            break;
          }
        }
      }
    }
    return { outOfPlace, inked, width: w, height: h, canvasWidth: canvas.width };
  }, pngBase64, ratio);
}

// The open command asks for a file, chosen in the picker. The picker is
// intercepted before the keys are pressed (a round trip after asking makes
// sure of it).
async function openFile(page, file) {
  await page.click("#results");
  const chooser = page.waitForFileChooser();
  await page.evaluate(() => 0);
  await ctrl(page, "KeyO");
  await (await chooser).accept([file]);
  const name = file.split("/").pop();
  await page.waitForFunction((n) => document.title.startsWith(n), {}, name);
}

function render(file, name) {
  const png = join(work, `${name}.png`);
  const run = spawnSync(CLI, ["render", "--size", `${WIDTH}x${HEIGHT}`, file, png], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  return readFileSync(png).toString("base64");
}

for (const ratio of [1, 2]) {
  test(`the canvas at ratio ${ratio} draws what logikon-cli render draws, and a missing wire shows`, async () => {
    const context = await chromium.browser.createBrowserContext();
    const page = await openPage(context, chromium.origin, { ratio });
    for (const name of ["typical", "worst_case_drawing"]) {
      await openFile(page, join(FIXTURES, `${name}.KYK`));
      const d = await compareWithRender(page, render(join(FIXTURES, `${name}.KYK`), name), ratio);
      assert.equal(d.canvasWidth, WIDTH * ratio);
      assert.ok(d.outOfPlace <= d.inked / 200, `${name}: ${JSON.stringify(d)}`);
      // The picture less one wire is told apart.
      const less = await compareWithRender(page, render(join(FIXTURES, `${name}_less_a_wire.KYK`), "less"), ratio);
      assert.ok(less.outOfPlace > d.inked / 200 + 100, `a missing wire: ${JSON.stringify({ d, less })}`);
    }
    // Pointer moves' frames (the still parts kept as a picture, the ghost
    // and the previews drawn under and over them) against the same frames
    // drawn whole (?plain), after the same moves: the same but for the
    // rounding of antialiased edges kept with 8-bit transparency.
    const pixels = async (p) => {
      await p.click("#GR_PIC_2");
      const [x, y] = await onCanvas(p, cell(2, 1));
      await p.mouse.move(x - 40, y - 20);
      await p.mouse.move(x, y, { steps: 5 });
      return p.evaluate(() => {
        const c = document.getElementById("circuit");
        return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data);
      });
    };
    const plainContext = await chromium.browser.createBrowserContext();
    const plain = await openPage(plainContext, `${chromium.origin}?plain`, { ratio });
    await openFile(plain, join(FIXTURES, "worst_case_drawing.KYK"));
    const framed = await pixels(page);
    const whole = await pixels(plain);
    let worst = 0;
    for (let i = 0; i < framed.length; ++i) worst = Math.max(worst, Math.abs(framed[i] - whole[i]));
    assert.ok(worst <= 8, `a frame differs from the whole drawing by ${worst}`);
    await plainContext.close();
    if (SHOTS && ratio === 1) await page.screenshot({ path: join(SHOTS, "29-worst-case-1920x1080.png") });
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

// Every text the page holds: its markup (attributes, tooltips, placeholders
// included), the values typed and shown, the title.
async function everyText(page) {
  return page.evaluate(() => {
    const values = [...document.querySelectorAll("input, textarea, select")].map((e) => e.value);
    return [document.title, document.documentElement.outerHTML, ...values].join("\n");
  });
}

test("the simplification view shows the minimal forms, and ?exam hides them everywhere", async () => {
  const file = join(FIXTURES, "every_kind.KYK");
  const simplified = spawnSync(CLI, ["simplify", file], { encoding: "utf8" }).stdout;
  const forms = [...simplified.matchAll(/^ {2}(SOP|POS) +(\S+)/gm)].map((m) => m[2]);
  assert.equal(forms.length, 4, simplified);
  for (const exam of [false, true]) {
    const context = await chromium.browser.createBrowserContext();
    const page = await openPage(context, chromium.origin + (exam ? "?exam" : ""));
    await openFile(page, file);
    await page.click("#tool_MENU_SIMPLIFY");
    await page.waitForSelector("#simplification[open]");
    const texts = [];
    for (const output of ["0", "1"]) {
      await page.select("#output-choice", output);
      await page.type("#answer", forms[Number(output) * 2]);
      await page.click("#check-answer");
      const verdict = await page.$eval("#VERDICT", (e) => e.textContent);
      assert.match(verdict, exam ? /^ΙΣΟΔΥΝΑΜΗ\.$/ : /^ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ/);
      // The student's own answer is taken out again before the texts are read.
      await page.click("#answer", { clickCount: 3 });
      await page.keyboard.press("Backspace");
      texts.push(await everyText(page));
    }
    await page.click("#tool_MAIN_PIN_TRUE");
    await page.waitForSelector("#truth-table[open]");
    texts.push(await everyText(page));
    await page.keyboard.press("Escape");
    const all = texts.join("\n");
    // A minimal form whose every term names all four variables is the
    // canonical form too, which exam mode shows.
    const terms = (form) => (form.startsWith("(") ? [...form.matchAll(/\(([^)]*)\)/g)].map((m) => m[1]) : form.split("+"));
    const canonical = (form) => terms(form).every((t) => t.replace(/[^WXYZ]/g, "").length === 4);
    for (const form of forms.filter((f) => !canonical(f))) {
      assert.equal(all.includes(form), !exam, `${form} with exam ${exam}`);
    }
    assert.equal(all.includes("π.χ."), !exam, "the example in the answer box");
    assert.equal(await page.$("#build") === null, exam, "building the minimal circuit is an answer too");
    if (!exam) {
      // OUT2 built in NAND gates alone: its table is OUT2's; one step undoes it.
      await page.click("#tool_MENU_SIMPLIFY");
      await page.select("#output-choice", "1");
      await page.select("#gate-set", "nand");
      await page.click("#build");
      const built = await labels(page);
      assert.ok(built.every((l) => /^(NAND\d+|[WXYZ]|OUT1)$/.test(l)), built.join(" "));
      await page.click("#tool_MAIN_PIN_TRUE");
      await page.waitForSelector("#truth-table[open]");
      const column = await page.$$eval("#ARRAY_T tbody tr", (rows) => rows.map((r) => r.lastChild.textContent).join(""));
      await page.keyboard.press("Escape");
      const table = spawnSync(CLI, ["table", file], { encoding: "utf8" }).stdout.trim().split("\n").slice(1);
      assert.equal(column, table.map((l) => l.slice(-1)).join(""));
      await page.click("#results");
      await ctrl(page, "KeyZ");
      assert.ok((await labels(page)).includes("XNOR1"));
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test("after the first visit the page opens offline, from its service worker", async () => {
  const context = await chromium.browser.createBrowserContext();
  const page = await openPage(context, chromium.origin);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await page.waitForSelector("body[data-ready='1']");
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  await page.click("#GR_PIC_7");
  await click(page, cell(0, 0));
  assert.deepEqual(await labels(page), ["X"]);
  assert.deepEqual(page.errors, []);
  await context.close();
});

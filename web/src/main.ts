// The page: the main window's layout, menus, toolbar, palette, canvas and
// result box, the dialogs, the files and the work kept in the browser. It
// forwards pointer events, keys and commands to the engine and shows what
// the engine's report says; no rule of the program is decided here.
import { CanvasHost } from "./canvas_host";
import { AnswerCode, Engine, ElementInfo, Question, Report } from "./engine";
import { decodeShare, encodeShare, SHARE_PREFIX } from "./share";
import { refreshSimplification, setEventRunner, showSimplification, simplificationOpen } from "./simplification";
import * as T from "./texts";
import { el, openDialog, closeDialog, button } from "./ui";

const MAIN_CANVAS = 0;
const PALETTE_SIZE = 12;
const BUTTON_LEFT = 1;
const BUTTON_RIGHT = 2;
const SHIFT_MASK = 1;
const CTRL_MASK = 2;
const ALT_MASK = 4;
// A touch or a pen held this long without moving is the right press.
const LONG_PRESS_MS = 500;
const LONG_PRESS_SLOP = 8;
const STORAGE_KEY = "logikon.work";

const params = new URLSearchParams(location.search);
export const examMode = params.has("exam");

const host = new CanvasHost();
// ?bench: how long each pointer move took, for the benchmark.
const moveTimes: { handler: number; handled: number; frame: number }[] | null = params.has("bench") ? [] : null;
if (moveTimes !== null) (window as unknown as { logikonMoveTimes: unknown }).logikonMoveTimes = moveTimes;
let engine: Engine;
let report: Report;
let busy = false;

// ------------------------------------------------------------ start

async function start(): Promise<void> {
  const status = el("div", { id: "status" }, T.MSG_LOADING);
  document.body.append(status);
  // The fonts are in place before the first text is measured.
  await Promise.all([
    document.fonts.load('9px "DejaVu Serif"'),
    document.fonts.load('16px "DejaVu Sans"'),
    document.fonts.load('bold 16px "DejaVu Sans"'),
  ]);
  const module = await createLogikonEngine({ canvasHost: host });
  engine = new module.Engine();
  // ?plain: every pointer move drawn whole, the picture the kept still
  // parts are compared with.
  if (params.has("plain")) engine.plainFrames(true);
  status.remove();
  buildWindow();
  setEventRunner(act);
  layOut();
  restoreWork();
  refresh();
  window.addEventListener("resize", () => {
    layOut();
    refresh();
  });
  document.body.dataset.ready = "1";
  // The benchmark (web/tools/bench.mjs) reads when the canvas became usable.
  performance.mark("logikon-interactive");
  if ("serviceWorker" in navigator && (location.protocol === "http:" || location.protocol === "https:")) {
    navigator.serviceWorker?.register("sw.js").catch(() => undefined);
  }
}

// ------------------------------------------------------------ the window

const canvas = el("canvas", { id: "circuit" }) as HTMLCanvasElement;
const results = el("textarea", { id: "results", readonly: "", wrap: "off", spellcheck: "false" }) as HTMLTextAreaElement;
const palette: HTMLCanvasElement[] = [];
const menuItems = new Map<string, HTMLButtonElement>();
const toolbarButtons = new Map<string, HTMLButtonElement>();
const fileInput = el("input", { type: "file", accept: ".KYK,.kyk", id: "file-input" }) as HTMLInputElement;

interface MenuItem {
  name: string;
  caption: string;
  run: () => void;
  check?: () => boolean;
  enabled?: () => boolean;
}

function commandItem(name: string, caption: string): MenuItem {
  return { name, caption, run: () => act(() => engine.command(name)) };
}

function menus(): [string, string, (MenuItem | null)[]][] {
  return [
    ["file_menu", T.FILE_MENU_CAPTION, [
      commandItem("MENU_NEW", T.NEW_CAPTION),
      commandItem("MENU_OPEN", T.OPEN_CAPTION),
      commandItem("MENU_SAVE", T.SAVE_CAPTION),
      commandItem("MENU_SAVE_AS", T.SAVE_AS_CAPTION),
      null,
      { name: "MENU_SHARE", caption: T.SHARE_CAPTION, run: () => void showShareLink() },
    ]],
    ["edit_menu", T.EDIT_MENU_CAPTION, [
      { ...commandItem("MENU_UNDO", T.UNDO_CAPTION), enabled: () => report.canUndo },
      { ...commandItem("MENU_REDO", T.REDO_CAPTION), enabled: () => report.canRedo },
    ]],
    ["check_phase", T.ADD_MENU_CAPTION, [
      ...T.ADD_CAPTIONS.map((caption, k) => commandItem(`MENU_ADD_${k}`, caption)),
      null,
      ...T.VALUE_CAPTIONS.map((caption, j) => ({
        ...commandItem(`MENU_DIAD_${j}`, caption),
        enabled: () => report.valueItems[j],
      })),
      null,
      commandItem("MENU_LINKS", T.LINKS_CAPTION),
      commandItem("MENU_MOVE", T.MOVE_CAPTION),
    ]],
    ["delete_menu", T.DELETE_MENU_CAPTION, [
      commandItem("MENU_DEL", T.DEL_CAPTION),
      commandItem("MENU_DEL_LINKS", T.DEL_LINKS_CAPTION),
    ]],
    ["run_menu", T.RUN_MENU_CAPTION, [
      commandItem("MAIN_EXECUTE", T.EXECUTE_CAPTION),
      commandItem("MAIN_PIN_TRUE", T.TRUTH_TABLE_CAPTION),
      { name: "MENU_SIMPLIFY", caption: T.SIMPLIFY_CAPTION, run: () => openSimplification() },
      null,
      { ...commandItem("MENU_SHOW_ALL", T.SHOW_ALL_OUTPUTS_CAPTION), check: () => report.showAll },
      { ...commandItem("MENU_SHOW_DIADIC", T.SHOW_VALUES_CAPTION), check: () => report.showValues },
    ]],
    ["help_menu", T.HELP_MENU_CAPTION, [
      { name: "HELP_MENU", caption: T.HELP_CAPTION, run: () => void showHelp() },
      null,
      { name: "MAIN_ABOUT", caption: T.ABOUT_CAPTION, run: () => showAbout() },
    ]],
  ];
}

// The toolbar's pictures that DejaVu Sans has no character for.
const svg = (body: string) =>
  `<svg viewBox="0 0 18 18" width="18" height="18" fill="none" stroke="currentColor" stroke-width="1.4">${body}</svg>`;
const ICON_NEW = svg('<path d="M4 2h7l3 3v11H4z"/><path d="M11 2v3h3"/>');
const ICON_OPEN = svg('<path d="M2 5h5l1 2h8v8H2z"/><path d="M2 15l3-6h12l-3 6"/>');
const ICON_SAVE = svg('<path d="M3 3h10l2 2v10H3z"/><path d="M6 3v4h6V3M6 15v-5h6v5"/>');
const ICON_LINK = svg('<circle cx="4" cy="13" r="1.6" fill="#0000fa" stroke="none"/>' +
  '<circle cx="14" cy="5" r="1.6" fill="#fa0000" stroke="none"/><path d="M5 12l8-6"/>');

interface ToolbarButton {
  name: string;
  label: string;
  tip: string;
  run: () => void;
  mode?: Report["mode"];
}

function toolbar(): (ToolbarButton | null)[] {
  const c = (name: string, label: string, tip: string, mode?: Report["mode"]): ToolbarButton => ({
    name, label, tip, mode, run: () => act(() => engine.command(name)),
  });
  return [
    c("MENU_NEW", ICON_NEW, T.TIP_NEW),
    c("MENU_OPEN", ICON_OPEN, T.TIP_OPEN),
    c("MENU_SAVE", ICON_SAVE, T.TIP_SAVE),
    null,
    c("MAIN_EXECUTE", "▶", T.TIP_EXECUTE),
    c("MAIN_PIN_TRUE", "▦", T.TRUTH_TABLE_CAPTION),
    null,
    c("MENU_SHOW_ALL", "≡", T.SHOW_ALL_OUTPUTS_CAPTION),
    null,
    c("MENU_SHOW_DIADIC", "01", T.SHOW_VALUES_CAPTION),
    null,
    c("MENU_LINKS", ICON_LINK, T.TIP_LINK, "link"),
    c("MENU_DEL_LINKS", "✂", T.DEL_LINKS_CAPTION, "unlink"),
    null,
    c("MENU_DEL", "✖", T.DEL_CAPTION, "erase"),
    null,
    { name: "HELP_MENU", label: "?", tip: T.TIP_HELP, run: () => void showHelp() },
    null,
    c("MENU_UNDO", "↶", T.UNDO_CAPTION),
    c("MENU_REDO", "↷", T.REDO_CAPTION),
    c("MENU_MOVE", "✥", T.MOVE_CAPTION, "move"),
    { name: "MENU_SIMPLIFY", label: "K", tip: T.SIMPLIFY_CAPTION, run: () => openSimplification() },
  ];
}

function buildWindow(): void {
  const menuBar = el("nav", { id: "menubar", role: "menubar" });
  for (const [id, caption, items] of menus()) {
    const list = el("div", { class: "menu-list", role: "menu", id: `${id}_list` });
    const head = button(caption, { class: "menu-head", id, "aria-haspopup": "true" }, () => {
      const open = list.classList.toggle("open");
      for (const other of menuBar.querySelectorAll(".menu-list.open")) if (other !== list) other.classList.remove("open");
      if (open) refreshMenu(items);
    });
    for (const item of items) {
      if (item === null) {
        list.append(el("hr"));
        continue;
      }
      const b = button(item.caption, { class: "menu-item", id: item.name, role: "menuitem" }, () => {
        list.classList.remove("open");
        item.run();
      });
      menuItems.set(item.name, b);
      list.append(b);
    }
    menuBar.append(el("div", { class: "menu" }, head, list));
  }
  document.addEventListener("pointerdown", (e) => {
    if (!(e.target instanceof Node) || !menuBar.contains(e.target)) {
      for (const open of menuBar.querySelectorAll(".menu-list.open")) open.classList.remove("open");
    }
  });

  const bar = el("div", { id: "toolbar", role: "toolbar" });
  for (const b of toolbar()) {
    if (b === null) {
      bar.append(el("span", { class: "separator" }));
      continue;
    }
    const picture = b.label.startsWith("<svg");
    const item = button(picture ? "" : b.label, { class: "tool", id: `tool_${b.name}`, title: b.tip, "aria-label": b.tip },
                        b.run);
    if (picture) item.innerHTML = b.label;
    if (b.mode) item.dataset.mode = b.mode;
    toolbarButtons.set(b.name, item);
    bar.append(item);
  }
  if (examMode) bar.append(el("span", { id: "exam-badge" }, T.EXAM_BADGE));

  const main = el("main", { id: "background" });
  for (let i = 0; i < PALETTE_SIZE; ++i) {
    const picture = el("canvas", {
      class: "palette", id: `GR_PIC_${i}`, title: T.ADD_CAPTIONS[i], role: "button", "aria-label": T.ADD_CAPTIONS[i],
    }) as HTMLCanvasElement;
    picture.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      act(() => engine.chooseTool(i));
    });
    palette.push(picture);
    main.append(picture);
  }
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", T.WINDOW_CAPTION);
  canvas.tabIndex = 0;
  main.append(canvas, results);
  document.body.append(menuBar, bar, main, fileInput);
  wirePointer();
  wireKeys();
  wireFiles();
}

function refreshMenu(items: (MenuItem | null)[]): void {
  for (const item of items) {
    if (item === null) continue;
    const b = menuItems.get(item.name);
    if (b === undefined) continue;
    b.disabled = item.enabled ? !item.enabled() : false;
    if (item.check) b.setAttribute("aria-checked", String(item.check()));
  }
}

// The desktop's layout as fractions of the window: the palette on the left,
// the canvas 0.8 x 0.6 of the window, the result box below it.
function layOut(): void {
  const W = window.innerWidth;
  const H = window.innerHeight;
  const top = (document.getElementById("toolbar")?.getBoundingClientRect().bottom ?? 0);
  const ratio = window.devicePixelRatio || 1;
  const place = (e: HTMLElement, left: number, t: number, width: number, height: number) => {
    e.style.left = `${Math.round(left)}px`;
    e.style.top = `${Math.round(t)}px`;
    e.style.width = `${Math.round(width)}px`;
    e.style.height = `${Math.round(height)}px`;
  };
  const cw = Math.max(1, Math.round(0.8 * W));
  const ch = Math.max(1, Math.round(0.6 * H));
  place(canvas, W / 6, top + 0.01 * H, cw, ch);
  host.attach(MAIN_CANVAS, canvas, cw, ch, ratio);
  engine.resize(cw, ch);
  place(results, W / 6, top + 0.02 * H + ch, cw, 0.2 * H);
  const spots: [number, number, number, number][] = [];
  for (let i = 0; i <= 6; ++i) spots.push([0.03 * W, top + 0.03 * H + i * 0.075 * H, 0.1 * W, 0.07 * H]);
  const B = top + 7 * 0.07 * H + 0.08 * H;
  // W, X, Y, Z, then the output (palette indices 7 to 11 are X, Y, Z, W, OUT).
  const variables: Record<number, [number, number]> = {
    10: [0.03 * W, B], 7: [0.08 * W, B], 8: [0.03 * W, B + 0.05 * H], 9: [0.08 * W, B + 0.05 * H],
  };
  for (const [k, [x, y]] of Object.entries(variables)) spots[Number(k)] = [x, y, 0.05 * W, 0.04 * H];
  spots[11] = [0.055 * W, B + 0.1 * H, 0.06 * W, 0.05 * H];
  spots.forEach(([x, y, w, h], i) => {
    place(palette[i], x, y, w, h);
    host.attach(MAIN_CANVAS + 1 + i, palette[i], Math.max(1, Math.round(w)), Math.max(1, Math.round(h)), ratio);
  });
  drawPalette();
}

function drawPalette(): void {
  palette.forEach((p, i) => {
    engine.drawPalette(i, MAIN_CANVAS + 1 + i, Math.max(1, Math.round(parseFloat(p.style.width))),
                       Math.max(1, Math.round(parseFloat(p.style.height))));
  });
}

// ------------------------------------------------------------ events and the report

/** Runs an engine call, then shows what its report says. */
function act(call: () => unknown): void {
  if (busy) return;
  call();
  refresh();
}

let lastTool = -2;
function refresh(): void {
  report = JSON.parse(engine.report()) as Report;
  if (report.tool !== lastTool) {
    lastTool = report.tool;
    drawPalette();
  }
  host.present();
  if (results.value !== report.result) results.value = report.result;
  const name = report.file;
  document.title = (name ? `${name}${report.changed ? "*" : ""}${T.TITLE_SEPARATOR}` : report.changed ? "*" : "") +
    T.WINDOW_CAPTION;
  for (const b of toolbarButtons.values()) {
    if (b.dataset.mode) b.setAttribute("aria-pressed", String(b.dataset.mode === report.mode));
  }
  const undo = toolbarButtons.get("MENU_UNDO");
  const redo = toolbarButtons.get("MENU_REDO");
  if (undo && redo) {
    undo.disabled = !report.canUndo;
    redo.disabled = !report.canRedo;
    undo.title = report.canUndo ? T.UNDO_STEP_HEAD + report.undoName : T.UNDO_CAPTION;
    redo.title = report.canRedo ? T.REDO_STEP_HEAD + report.redoName : T.REDO_CAPTION;
  }
  toolbarButtons.get("MENU_SHOW_DIADIC")?.setAttribute("aria-pressed", String(report.showValues));
  toolbarButtons.get("MENU_SHOW_ALL")?.setAttribute("aria-pressed", String(report.showAll));
  canvas.dataset.mode = report.mode;
  keepWork();
  if (report.saved) download(report.saved);
  if (simplificationOpen()) refreshSimplification(engine, examMode);
  void showDialogs(report);
}

async function showDialogs(r: Report): Promise<void> {
  if (r.messages.length === 0 && r.question === null && r.table === null) return;
  busy = true;
  // After an answer the event goes on: the next report's dialogs are its.
  let handedOn = false;
  try {
    for (const m of r.messages) await messageBox(m.text, m.caption, "ok");
    if (r.table) await truthTable(r);
    if (r.question) {
      await answer(r.question);
      busy = false;
      handedOn = true;
      refresh();
    }
  } finally {
    if (!handedOn) busy = false;
  }
}

async function answer(q: Question): Promise<void> {
  switch (q.type) {
    case "message": {
      const a = await messageBox(q.text, q.caption, q.buttons);
      engine.replyAnswer(a);
      return;
    }
    case "value": {
      const [confirmed, value] = await valueChooser(q.name, q.value);
      engine.replyValue(confirmed, value);
      return;
    }
    case "open": {
      const file = await pickFile();
      if (file === null) {
        engine.replyPath("", false);
        return;
      }
      const path = engine.putFile(safeName(file.name), new Uint8Array(await file.arrayBuffer()));
      engine.replyPath(path, false);
      return;
    }
    case "save": {
      const name = await saveName(q.suggested || T.DEFAULT_FILE_NAME);
      engine.replyPath(name === null ? "" : safeName(name), true);
      return;
    }
  }
}

function safeName(name: string): string {
  const base = name.split(/[\\/]/).pop() ?? "";
  return base.replace(/[\u0000-\u001f]/g, "").trim() || T.DEFAULT_FILE_NAME;
}

// ------------------------------------------------------------ dialogs

function messageBox(text: string, caption: string, buttons: Question["buttons"]): Promise<AnswerCode> {
  return new Promise((done) => {
    const lines = text.split(/\r\n|\r|\n/).map((l) => el("p", {}, l));
    const row = el("div", { class: "buttons" });
    const finish = (a: AnswerCode) => {
      closeDialog(dialog);
      done(a);
    };
    if (buttons === "ok") row.append(button(T.OK_CAPTION, { class: "default" }, () => finish(AnswerCode.ok)));
    if (buttons !== "ok") {
      row.append(button(T.YES_CAPTION, { class: "default" }, () => finish(AnswerCode.yes)));
      row.append(button(T.NO_CAPTION, {}, () => finish(AnswerCode.no)));
    }
    if (buttons === "yesnocancel") row.append(button(T.ABORT_CAPTION, {}, () => finish(AnswerCode.cancel)));
    const dialog = openDialog("message", caption || T.PROGRAM_TITLE, [el("div", { class: "text" }, ...lines), row],
      () => done(buttons === "ok" ? AnswerCode.ok : buttons === "yesno" ? AnswerCode.no : AnswerCode.cancel));
  });
}

function valueChooser(name: string, value: number): Promise<[boolean, number]> {
  return new Promise((done) => {
    const options = [0, 1].map((v) => {
      const input = el("input", { type: "radio", name: "value", id: `Option1_${v}`, value: String(v) }) as HTMLInputElement;
      input.checked = v === (value === 1 ? 1 : 0);
      return el("label", {}, input, ` ${v}`);
    });
    const confirm = () => {
      const chosen = (dialog.querySelector("input:checked") as HTMLInputElement | null)?.value === "1" ? 1 : 0;
      closeDialog(dialog);
      done([true, chosen]);
    };
    const dialog = openDialog("Dialog", T.VALUE_CAPTION_PREFIX + name, [
      el("div", { class: "options" }, ...options),
      el("div", { class: "buttons" },
        button(T.OK_CAPTION, { id: "OKButton", class: "default" }, confirm),
        button(T.CANCEL_CAPTION, { id: "CancelButton" }, () => {
          closeDialog(dialog);
          done([false, 0]);
        })),
    ], () => done([false, 0]));
    dialog.addEventListener("keydown", (e) => {
      if (e.key === "0" || e.key === "1") {
        (dialog.querySelector(`#Option1_${e.key}`) as HTMLInputElement).checked = true;
        confirm();
      }
    });
  });
}

function saveName(suggested: string): Promise<string | null> {
  return new Promise((done) => {
    const input = el("input", { type: "text", id: "save-name", value: suggested }) as HTMLInputElement;
    const ok = () => {
      closeDialog(dialog);
      done(input.value.trim() === "" ? null : input.value);
    };
    const dialog = openDialog("save-dialog", T.SAVE_CAPTION, [
      el("label", {}, T.SAVE_NAME_LABEL, input),
      el("div", { class: "buttons" },
        button(T.OK_CAPTION, { class: "default", id: "save-ok" }, ok),
        button(T.CANCEL_CAPTION, {}, () => {
          closeDialog(dialog);
          done(null);
        })),
    ], () => done(null));
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") ok();
    });
    input.select();
  });
}

function truthTable(r: Report): Promise<void> {
  return new Promise((done) => {
    const t = r.table!;
    const head = el("tr", {}, ...t.vars.map((v) => el("th", {}, v)), ...t.outputs.map((o) => el("th", { class: "out" }, o)));
    const rows = t.rows.map((row) => el("tr", {}, ...row.map((v, i) =>
      el("td", { class: i >= t.vars.length ? "out" : "" }, String(v)))));
    const dialog = openDialog("truth-table", T.TRUTH_TABLE_CAPTION, [
      el("div", { class: "table-scroll" }, el("table", { id: "ARRAY_T" }, el("thead", {}, head), el("tbody", {}, ...rows))),
      el("div", { class: "buttons" }, button(T.OK_CAPTION, { class: "default" }, () => {
        closeDialog(dialog);
        done();
      })),
    ], () => done());
  });
}

async function showHelp(): Promise<void> {
  const text = await (await fetch("HELP.TXT")).text();
  const dialog = openDialog("help", T.HELP_CAPTION, [
    el("pre", { id: "help-text" }, text),
    el("div", { class: "buttons" }, button(T.CLOSE_CAPTION, { class: "default" }, () => closeDialog(dialog))),
  ]);
}

function showAbout(): void {
  void messageBox(T.ABOUT_LINES.join("\n"), T.ABOUT_BOX_CAPTION, "ok");
}

async function showShareLink(): Promise<void> {
  const link = `${location.origin}${location.pathname}${location.search}${SHARE_PREFIX}${await encodeShare(engine.recordBytes())}`;
  const field = el("input", { type: "text", id: "share-link", readonly: "", value: link }) as HTMLInputElement;
  const dialog = openDialog("share", T.SHARE_CAPTION, [
    el("label", {}, T.SHARE_LABEL, field),
    el("div", { class: "buttons" },
      button(T.COPY_CAPTION, { class: "default" }, () => {
        field.select();
        void navigator.clipboard?.writeText(link).catch(() => undefined);
      }),
      button(T.CLOSE_CAPTION, {}, () => closeDialog(dialog))),
  ]);
  field.select();
}

function openSimplification(): void {
  showSimplification(engine, examMode);
}

// ------------------------------------------------------------ pointer and keys

function shiftOf(e: { shiftKey: boolean; ctrlKey: boolean; altKey: boolean; metaKey?: boolean }): number {
  return (e.shiftKey ? SHIFT_MASK : 0) | (e.ctrlKey || e.metaKey ? CTRL_MASK : 0) | (e.altKey ? ALT_MASK : 0);
}

function canvasPoint(e: PointerEvent): [number, number] {
  const r = canvas.getBoundingClientRect();
  return [e.clientX - r.left, e.clientY - r.top];
}

// A touch or a pen: the press waits until the pointer moves (a left press
// where it went down, then the drag), lifts (a tap) or stays (a long press,
// the right press).
interface HeldTouch {
  id: number;
  x: number;
  y: number;
  shift: number;
  pressed: number;
  timer: number;
}

function wirePointer(): void {
  let touch: HeldTouch | null = null;
  let mouseButton = 0;
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    canvas.focus({ preventScroll: true });
    if (busy) return;
    const [x, y] = canvasPoint(e);
    canvas.setPointerCapture(e.pointerId);
    if (e.pointerType === "mouse") {
      if (mouseButton !== 0) return;
      mouseButton = e.button === 2 ? BUTTON_RIGHT : e.button === 0 ? BUTTON_LEFT : 0;
      if (mouseButton === 0) return;
      act(() => engine.press(mouseButton, shiftOf(e), x, y));
      return;
    }
    if (touch !== null) return;
    const held: HeldTouch = { id: e.pointerId, x, y, shift: shiftOf(e), pressed: 0, timer: 0 };
    held.timer = window.setTimeout(() => {
      if (touch !== held || held.pressed !== 0) return;
      held.pressed = BUTTON_RIGHT;
      act(() => engine.press(BUTTON_RIGHT, held.shift, held.x, held.y));
      act(() => engine.release(BUTTON_RIGHT, held.shift, held.x, held.y));
    }, LONG_PRESS_MS);
    touch = held;
  });
  canvas.addEventListener("pointermove", (e) => {
    const [x, y] = canvasPoint(e);
    if (e.pointerType !== "mouse" && touch !== null && touch.id === e.pointerId) {
      if (touch.pressed === 0) {
        if (Math.hypot(x - touch.x, y - touch.y) < LONG_PRESS_SLOP) return;
        window.clearTimeout(touch.timer);
        touch.pressed = BUTTON_LEFT;
        const t = touch;
        act(() => engine.press(BUTTON_LEFT, t.shift, t.x, t.y));
      }
      if (touch.pressed !== BUTTON_LEFT) return;
    }
    if (busy) return;
    const start = performance.now();
    engine.move(x, y);
    host.present();
    if (moveTimes !== null) {
      const end = performance.now();
      const times = moveTimes;
      requestAnimationFrame(() => times.push({ handler: end - start, handled: end - e.timeStamp,
                                               frame: performance.now() - e.timeStamp }));
    }
  });
  const up = (e: PointerEvent) => {
    const [x, y] = canvasPoint(e);
    if (e.pointerType === "mouse") {
      const b = mouseButton;
      mouseButton = 0;
      if (b !== 0) act(() => engine.release(b, shiftOf(e), x, y));
      return;
    }
    if (touch === null || touch.id !== e.pointerId) return;
    const t = touch;
    touch = null;
    window.clearTimeout(t.timer);
    if (t.pressed === BUTTON_RIGHT) return;
    if (t.pressed === 0) act(() => engine.press(BUTTON_LEFT, t.shift, t.x, t.y));
    act(() => engine.release(BUTTON_LEFT, t.shift, x, y));
  };
  canvas.addEventListener("pointerup", up);
  canvas.addEventListener("pointercancel", up);
}

// Windows virtual-key codes, from the physical key: G and L work under a
// Greek layout too.
function keyCode(e: KeyboardEvent): number {
  if (/^Key[A-Z]$/.test(e.code)) return e.code.charCodeAt(3);
  if (/^Digit[0-9]$/.test(e.code)) return e.code.charCodeAt(5);
  if (/^Numpad[0-9]$/.test(e.code)) return 96 + Number(e.code.slice(6));
  switch (e.code) {
    case "Delete": return 46;
    case "Enter": case "NumpadEnter": return 13;
    case "Escape": return 27;
    case "Backspace": return 8;
    default: return 0;
  }
}

function wireKeys(): void {
  document.addEventListener("keydown", (e) => {
    if (document.querySelector("dialog:modal") !== null || busy) return;
    // The simplification view is not modal: the keys still edit the circuit, but not while typing in it.
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLTextAreaElement && e.target !== results) return;
    if (e.key === "F1") {
      e.preventDefault();
      void showHelp();
      return;
    }
    const code = keyCode(e);
    if (code === 0) return;
    const shift = shiftOf(e);
    // The browser's own meanings of the program's keys give way.
    if (shift & CTRL_MASK || code === 46) e.preventDefault();
    act(() => engine.key(code, shift));
  });
}

// ------------------------------------------------------------ files, storage, sharing

let pickDone: ((f: File | null) => void) | null = null;
function pickFile(): Promise<File | null> {
  return new Promise((done) => {
    pickDone = done;
    fileInput.value = "";
    fileInput.click();
  });
}

function wireFiles(): void {
  fileInput.addEventListener("change", () => {
    const d = pickDone;
    pickDone = null;
    d?.(fileInput.files?.[0] ?? null);
  });
  fileInput.addEventListener("cancel", () => {
    const d = pickDone;
    pickDone = null;
    d?.(null);
  });
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    const file = e.dataTransfer?.files?.[0];
    if (!file || busy) return;
    void file.arrayBuffer().then((data) => {
      const path = engine.putFile(safeName(file.name), new Uint8Array(data));
      act(() => engine.openDropped(path));
    });
  });
}

function download(path: string): void {
  const bytes = engine.readFile(path);
  const link = el("a", { download: path.split("/").pop() ?? T.DEFAULT_FILE_NAME }) as HTMLAnchorElement;
  const url = URL.createObjectURL(new Blob([new Uint8Array(bytes)], { type: "application/octet-stream" }));
  link.href = url;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function toBase64(bytes: Uint8Array): string {
  let s = "";
  for (const b of bytes) s += String.fromCharCode(b);
  return btoa(s);
}

function fromBase64(text: string): Uint8Array {
  const s = atob(text);
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
  return out;
}

let keptText = "";
function keepWork(): void {
  try {
    const text = JSON.stringify({ bytes: toBase64(engine.recordBytes()), file: report.file, changed: report.changed });
    if (text === keptText) return;
    localStorage.setItem(STORAGE_KEY, text);
    keptText = text;
  } catch {
    // Storage refused (private mode, full): the work stays on the page.
  }
}

function restoreWork(): void {
  if (location.hash.startsWith(SHARE_PREFIX)) {
    const encoded = location.hash.slice(SHARE_PREFIX.length);
    history.replaceState(null, "", location.pathname + location.search);
    void decodeShare(encoded).then((bytes) => {
      if (bytes === null || !engine.restore(bytes, "", false)) {
        void messageBox(T.MSG_SHARE_UNREADABLE, "", "ok");
        return;
      }
      refresh();
    });
    return;
  }
  try {
    const text = localStorage.getItem(STORAGE_KEY);
    if (text === null) return;
    const kept = JSON.parse(text) as { bytes: string; file: string; changed: boolean };
    engine.restore(fromBase64(kept.bytes), kept.file, kept.changed);
  } catch {
    // Nothing kept that can be read: the page starts empty.
  }
}

/** What the tests read: the elements with their ports, in canvas pixels. */
export function elements(): ElementInfo[] {
  return JSON.parse(engine.elements()) as ElementInfo[];
}
(window as unknown as { logikonElements: () => ElementInfo[] }).logikonElements = elements;

void start();

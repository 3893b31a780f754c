// The simplification view beside the canvas: for the output chosen, what
// the engine's simplification_json says (minterms, maxterms, canonical
// forms, the Karnaugh map with the loops of a minimal cover, the minimal
// forms, the steps) and "check my answer"; and practice on a generated
// function (loops drawn on the map, an answer checked). It follows every
// change of the circuit. In exam mode the engine leaves the answers out.
import { Engine } from "./engine";
import { button, el } from "./ui";

const WINDOW_TITLE = "ΑΠΛΟΠΟΙΗΣΗ";
const EXAM_TITLE = "ΑΠΛΟΠΟΙΗΣΗ (ΕΞΕΤΑΣΗ)";
const LABEL_OUTPUT = "ΕΞΟΔΟΣ:";
const PRACTICE_BUTTON = "ΕΞΑΣΚΗΣΗ";
const NEW_EXERCISE_BUTTON = "ΝΕΑ ΑΣΚΗΣΗ";
const FROM_CIRCUIT_BUTTON = "ΑΠΟ ΤΟ ΚΥΚΛΩΜΑ";
const LABEL_MINTERMS = "ΕΛΑΧΙΣΤΟΡΟΙ";
const LABEL_MAXTERMS = "ΜΕΓΙΣΤΟΡΟΙ";
const LABEL_CANONICAL_SOP = "ΚΑΝΟΝΙΚΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ";
const LABEL_CANONICAL_POS = "ΚΑΝΟΝΙΚΟ ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ";
const LABEL_MAP = "ΧΑΡΤΗΣ KARNAUGH";
const LABEL_SOP = "ΕΛΑΧΙΣΤΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ";
const LABEL_POS = "ΕΛΑΧΙΣΤΟ ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ";
const LABEL_LOOPS = "ΒΡΟΧΟΙ ΣΤΟΝ ΧΑΡΤΗ:";
const LOOPS_SOP = "ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ";
const LOOPS_POS = "ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ";
const COVER_OF = " από ";
const LABEL_STEPS = "ΒΗΜΑΤΑ";
const LABEL_CHECK = "ΕΛΕΓΞΕ ΤΗΝ ΑΠΑΝΤΗΣΗ ΣΟΥ";
const CHECK_PLACEHOLDER = "π.χ. X'Z+YZ'";
const CHECK_BUTTON = "ΕΛΕΓΧΟΣ";
const LABEL_PRACTICE_LOOPS = "ΒΡΟΧΟΙ";
const LOOPS_NOTE = "Πατήστε τα κελιά ενός βρόχου και μετά ΒΡΟΧΟΣ.";
const ADD_LOOP_BUTTON = "ΒΡΟΧΟΣ";
const RESTART_BUTTON = "ΕΠΑΝΕΚΚΙΝΗΣΗ";
const CLOSE_BUTTON = "ΚΛΕΙΣΙΜΟ";
const LABEL_BUILD = "ΚΑΤΑΣΚΕΥΗ ΚΥΚΛΩΜΑΤΟΣ:";
const BUILD_BUTTON = "ΚΑΤΑΣΚΕΥΗ";
// The gate sets, as logikon-cli build names them, and their captions.
const GATE_SETS: [string, string][] = [
  ["and-or-not", "AND - OR - NOT"], ["nand", "ΜΟΝΟ NAND"], ["nor", "ΜΟΝΟ NOR"], ["any", "ΛΙΓΟΤΕΡΕΣ ΠΥΛΕΣ"],
];

/** Set by the page: runs an engine call as an event and shows its report. */
let runEvent: (call: () => unknown) => void = (call) => void call();
export function setEventRunner(run: (call: () => unknown) => void): void {
  runEvent = run;
}

const LOOP_COLOURS = ["#d62728", "#1f77b4", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b", "#e377c2", "#17becf"];

interface Piece { line: number; column: number; lines: number; columns: number;
  openTop: boolean; openBottom: boolean; openLeft: boolean; openRight: boolean; }
interface Loop { text: string; pieces: Piece[]; }
interface Form { texts: string[]; cost: string; loops: Loop[][]; steps: string[]; }
interface View {
  name: string; vars: string; varBits: number; on: number; dontCare: number;
  minterms: string; maxterms: string; canonicalSop: string; canonicalPos: string;
  map: { rowVars: string; colVars: string; rowLabels: string[]; colLabels: string[]; rows: number[][]; values: string[][] };
  exam: boolean; sop?: Form; pos?: Form;
}
interface PracticeLoops { loops: { accepted: boolean; message: string; pieces: Piece[] }[]; cover: string; }
interface Simplification { outputs?: string[]; chosen?: number; view?: View; messages?: string[]; }

let dialog: HTMLDialogElement | null = null;
let chosenOutput = 0;
let loopsForm: "sop" | "pos" = "sop";
let coverIndex = 0;
let answerText = "";
// Practice: a generated function, the cells picked, the loops drawn.
let practice: { vars: number; on: number; dontCare: number; name: string } | null = null;
let picked = 0;
let drawnLoops: number[] = [];
let seed = Date.now() % 1000000;

export function simplificationOpen(): boolean {
  return dialog !== null && dialog.open;
}

export function showSimplification(engine: Engine, exam: boolean): void {
  if (dialog === null) {
    dialog = el("dialog", { id: "simplification", "aria-label": exam ? EXAM_TITLE : WINDOW_TITLE }) as HTMLDialogElement;
    document.body.append(dialog);
  }
  if (!dialog.open) dialog.show();
  refreshSimplification(engine, exam);
}

export function refreshSimplification(engine: Engine, exam: boolean): void {
  if (dialog === null) return;
  const d = dialog;
  const header = el("header", {}, exam ? EXAM_TITLE : WINDOW_TITLE);
  const body = el("div", { class: "body" });
  const close = button(CLOSE_BUTTON, { id: "simplification-close" }, () => d.close());
  let view: View | undefined;
  if (practice !== null) {
    view = JSON.parse(engine.functionView(practice.vars, practice.on, practice.dontCare, practice.name, exam)) as View;
    body.append(el("div", { class: "row" },
      button(NEW_EXERCISE_BUTTON, { id: "new-exercise" }, () => newExercise(engine, exam)),
      button(FROM_CIRCUIT_BUTTON, { id: "from-circuit" }, () => {
        practice = null;
        refreshSimplification(engine, exam);
      })));
  } else {
    const s = JSON.parse(engine.simplification(chosenOutput, exam)) as Simplification;
    if (s.messages) {
      body.append(el("p", { id: "simplification-message" }, s.messages.join(" ")));
    } else if (s.view && s.outputs) {
      view = s.view;
      chosenOutput = s.chosen ?? 0;
      const select = el("select", { id: "output-choice" }) as HTMLSelectElement;
      s.outputs.forEach((name, i) => {
        const o = el("option", { value: String(i) }, name) as HTMLOptionElement;
        o.selected = i === chosenOutput;
        select.append(o);
      });
      select.addEventListener("change", () => {
        chosenOutput = Number(select.value);
        coverIndex = 0;
        answerText = "";
        refreshSimplification(engine, exam);
      });
      const row = el("div", { class: "row" }, el("label", {}, LABEL_OUTPUT, select));
      if (!exam) row.append(button(PRACTICE_BUTTON, { id: "practice" }, () => newExercise(engine, exam)));
      body.append(row);
    }
  }
  if (view) body.append(...viewParts(engine, view, exam));
  body.append(el("div", { class: "buttons" }, close));
  d.replaceChildren(header, body);
}

function newExercise(engine: Engine, exam: boolean): void {
  seed += 1;
  const drawn = JSON.parse(engine.exercise(4, seed)) as { vars: number; on: number; dontCare: number; name: string } | null;
  practice = drawn;
  picked = 0;
  drawnLoops = [];
  answerText = "";
  refreshSimplification(engine, exam);
}

function line(label: string, value: string, id: string): HTMLElement {
  return el("div", { class: "line" }, el("b", {}, label + ": "), el("span", { id }, value));
}

function viewParts(engine: Engine, v: View, exam: boolean): HTMLElement[] {
  const parts: HTMLElement[] = [
    line(LABEL_MINTERMS, v.minterms, "minterms"),
    line(LABEL_MAXTERMS, v.maxterms, "maxterms"),
    line(LABEL_CANONICAL_SOP, v.canonicalSop, "canonical-sop"),
    line(LABEL_CANONICAL_POS, v.canonicalPos, "canonical-pos"),
  ];
  const form = loopsForm === "sop" ? v.sop : v.pos;
  const covers = form?.loops ?? [];
  if (coverIndex >= covers.length) coverIndex = 0;
  let loops: Loop[] = practice === null ? covers[coverIndex] ?? [] : [];
  let practiceResult: PracticeLoops | null = null;
  if (practice !== null && drawnLoops.length > 0) {
    const result = JSON.parse(engine.loops(v.varBits, v.on, v.dontCare, drawnLoops.join(","))) as PracticeLoops;
    practiceResult = result;
    loops = result.loops.map((l, i) => ({ text: String(i + 1), pieces: l.pieces }));
  }
  parts.push(el("h4", {}, LABEL_MAP), karnaughMap(engine, v, loops, exam));
  if (!exam && v.sop && v.pos && practice === null) {
    parts.push(line(LABEL_SOP, `${v.sop.texts.join(" , ")}   (${v.sop.cost})`, "minimal-sop"));
    parts.push(line(LABEL_POS, `${v.pos.texts.join(" , ")}   (${v.pos.cost})`, "minimal-pos"));
    const which = el("select", { id: "loops-form" }) as HTMLSelectElement;
    for (const [value, caption] of [["sop", LOOPS_SOP], ["pos", LOOPS_POS]]) {
      const o = el("option", { value }, caption) as HTMLOptionElement;
      o.selected = value === loopsForm;
      which.append(o);
    }
    which.addEventListener("change", () => {
      loopsForm = which.value as "sop" | "pos";
      coverIndex = 0;
      refreshSimplification(engine, exam);
    });
    const coverRow = el("div", { class: "row" }, el("b", {}, LABEL_LOOPS), which);
    if (covers.length > 1) {
      coverRow.append(
        button("◀", {}, () => { coverIndex = (coverIndex + covers.length - 1) % covers.length; refreshSimplification(engine, exam); }),
        el("span", {}, `${coverIndex + 1}${COVER_OF}${covers.length}`),
        button("▶", {}, () => { coverIndex = (coverIndex + 1) % covers.length; refreshSimplification(engine, exam); }));
    }
    parts.push(coverRow);
    parts.push(el("details", { id: "steps" }, el("summary", {}, LABEL_STEPS), el("pre", {}, form!.steps.join("\n"))));
  }
  if (!exam) {
    // The circuit of this function, built by the engine, replaces the one on the canvas (one step, undone by Ctrl+Z).
    const gates = el("select", { id: "gate-set" }) as HTMLSelectElement;
    for (const [value, caption] of GATE_SETS) gates.append(el("option", { value }, caption));
    parts.push(el("div", { class: "row" }, el("b", {}, LABEL_BUILD), gates,
      button(BUILD_BUTTON, { id: "build" }, () => runEvent(() => engine.build(v.varBits, v.on, v.dontCare, gates.value)))));
  }
  if (practice !== null) {
    parts.push(el("h4", {}, LABEL_PRACTICE_LOOPS), el("p", {}, LOOPS_NOTE));
    parts.push(el("div", { class: "row" },
      button(ADD_LOOP_BUTTON, { id: "add-loop" }, () => {
        if (picked !== 0) drawnLoops.push(picked);
        picked = 0;
        refreshSimplification(engine, exam);
      }),
      button(RESTART_BUTTON, { id: "restart-loops" }, () => {
        picked = 0;
        drawnLoops = [];
        refreshSimplification(engine, exam);
      })));
    if (practiceResult) {
      parts.push(el("ol", { id: "practice-loops" }, ...practiceResult.loops.map((l) => el("li", {}, l.message))));
      parts.push(el("p", { id: "practice-cover" }, practiceResult.cover));
    }
  }
  parts.push(checkBox(engine, v, exam));
  return parts;
}

function karnaughMap(engine: Engine, v: View, loops: Loop[], exam: boolean): HTMLElement {
  const m = v.map;
  const table = el("table", { class: "kmap", id: "karnaugh-map" });
  table.append(el("tr", {}, el("th", {}, `${m.rowVars}\\${m.colVars}`), ...m.colLabels.map((c) => el("th", {}, c))));
  m.values.forEach((values, lineIndex) => {
    const tr = el("tr", {}, el("th", {}, m.rowLabels[lineIndex] ?? ""));
    values.forEach((value, column) => {
      const row = m.rows[lineIndex][column];
      const td = el("td", { "data-row": String(row) }, value);
      if (practice !== null) {
        if ((picked >> row) & 1) td.classList.add("picked");
        td.addEventListener("click", () => {
          picked ^= 1 << row;
          refreshSimplification(engine, exam);
        });
      }
      tr.append(td);
    });
    table.append(tr);
  });
  const holder = el("div", { class: "kmap-holder" }, table);
  // The loops as outlines over the cells, after the table is laid out.
  requestAnimationFrame(() => {
    const first = table.querySelector("td");
    if (!first) return;
    const origin = holder.getBoundingClientRect();
    const cells = [...table.querySelectorAll("tr")].slice(1).map((tr) => [...tr.querySelectorAll("td")]);
    loops.forEach((loop, i) => {
      const inset = 3 + 3 * (i % 4);
      for (const p of loop.pieces) {
        const a = cells[p.line]?.[p.column]?.getBoundingClientRect();
        const b = cells[p.line + p.lines - 1]?.[p.column + p.columns - 1]?.getBoundingClientRect();
        if (!a || !b) continue;
        const box = el("div", { class: "loop", title: loop.text });
        box.style.left = `${a.left - origin.left + inset}px`;
        box.style.top = `${a.top - origin.top + inset}px`;
        box.style.width = `${b.right - a.left - 2 * inset}px`;
        box.style.height = `${b.bottom - a.top - 2 * inset}px`;
        box.style.borderColor = LOOP_COLOURS[i % LOOP_COLOURS.length];
        if (p.openTop) box.style.borderTopStyle = "none";
        if (p.openBottom) box.style.borderBottomStyle = "none";
        if (p.openLeft) box.style.borderLeftStyle = "none";
        if (p.openRight) box.style.borderRightStyle = "none";
        holder.append(box);
      }
    });
  });
  return holder;
}

function checkBox(engine: Engine, v: View, exam: boolean): HTMLElement {
  // In exam mode the example is not shown: it could be the answer.
  const input = el("input", { type: "text", id: "answer", placeholder: exam ? "" : CHECK_PLACEHOLDER,
    spellcheck: "false", value: answerText }) as HTMLInputElement;
  const verdict = el("p", { id: "VERDICT" });
  const check = () => {
    answerText = input.value;
    const r = JSON.parse(engine.checkAnswer(v.varBits, v.on, v.dontCare, input.value, exam)) as { good: boolean; text: string };
    verdict.textContent = r.text;
    verdict.className = r.good ? "good" : "bad";
  };
  input.addEventListener("keydown", (e) => {
    if (e.key === "Enter") check();
  });
  input.addEventListener("input", () => {
    answerText = input.value;
  });
  return el("div", { class: "check" }, el("h4", {}, LABEL_CHECK), el("div", { class: "row" }, input,
    button(CHECK_BUTTON, { id: "check-answer" }, check)), verdict);
}

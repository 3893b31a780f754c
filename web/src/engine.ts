// The engine module (build-web/site/logikon_engine.js, from src/web) as the
// page sees it. Every rule runs there; the page forwards events and shows
// what the report says.

export interface Message {
  text: string;
  icon: "information" | "warning" | "critical";
  caption: string;
}

export interface Question extends Message {
  type: "message" | "value" | "open" | "save";
  buttons: "ok" | "yesno" | "yesnocancel";
  // The 0/1 chooser: the variable and its value now.
  name: string;
  value: number;
  // The save dialog: the file's name offered.
  suggested: string;
}

export interface TruthTable {
  vars: string[];
  outputs: string[];
  rows: number[][];
}

export interface Report {
  messages: Message[];
  question: Question | null;
  result: string;
  file: string;
  changed: boolean;
  mode: "place" | "erase" | "link" | "unlink" | "move";
  tool: number;
  showValues: boolean;
  showAll: boolean;
  canUndo: boolean;
  undoName: string;
  canRedo: boolean;
  redoName: string;
  valueItems: boolean[];
  saved: string;
  table: TruthTable | null;
}

export interface ElementInfo {
  slot: number;
  label: string;
  ports: ([number, number] | null)[];
}

/** Answers of a message box, as the engine numbers them. */
export const enum AnswerCode {
  ok = 0,
  yes = 1,
  no = 2,
  cancel = 3,
}

export interface Engine {
  resize(width: number, height: number): void;
  press(button: number, shift: number, x: number, y: number): boolean;
  move(x: number, y: number): void;
  release(button: number, shift: number, x: number, y: number): boolean;
  key(code: number, shift: number): boolean;
  command(name: string): boolean;
  chooseTool(index: number): boolean;
  replyAnswer(code: AnswerCode): boolean;
  replyValue(confirmed: boolean, value: number): boolean;
  replyPath(path: string, save: boolean): boolean;
  dropPending(): void;
  putFile(name: string, data: Uint8Array): string;
  readFile(path: string): Uint8Array;
  openDropped(path: string): boolean;
  restore(data: Uint8Array, fileName: string, changed: boolean): boolean;
  recordBytes(): Uint8Array;
  drawPalette(index: number, canvasId: number, width: number, height: number): void;
  redraw(): void;
  plainFrames(plain: boolean): void;
  report(): string;
  elements(): string;
  simplification(output: number, exam: boolean): string;
  functionView(vars: number, on: number, dontCare: number, name: string, exam: boolean): string;
  checkAnswer(vars: number, on: number, dontCare: number, text: string, exam: boolean): string;
  exercise(variables: number, seed: number): string;
  loops(vars: number, on: number, dontCare: number, masks: string): string;
  build(vars: number, on: number, dontCare: number, gateSet: string): boolean;
}

export interface EngineModule {
  Engine: new () => Engine;
}

export interface CanvasHostCalls {
  line(...args: number[]): void;
}

declare global {
  function createLogikonEngine(options: { canvasHost: unknown }): Promise<EngineModule>;
}

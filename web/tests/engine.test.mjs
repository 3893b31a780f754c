// The engine's bindings in node, against logikon-cli on the same files:
// each file opened through the open command's question, saved again byte
// for byte, solved (the result box against `logikon-cli solve`, the
// messages against its stderr) and tabulated (against `logikon-cli table`).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { test } from "node:test";

const SITE = resolve(process.env.LOGIKON_SITE ?? "build-web/site");
const CLI = resolve(process.env.LOGIKON_CLI ?? "build/src/cli/logikon-cli");
const FIXTURES = resolve(process.env.LOGIKON_FIXTURES ?? "build-web/fixtures");

// The engine draws nothing here: a host that measures every text as empty.
const silentHost = {
  line() {}, circle() {}, dot() {}, text() {}, cls() {},
  textWidth: () => 0,
  textHeight: () => 0,
};

const createEngine = createRequire(import.meta.url)(join(SITE, "logikon_engine.js"));
const module = await createEngine({ canvasHost: silentHost, wasmBinary: readFileSync(join(SITE, "logikon_engine.wasm")) });

function fresh() {
  const engine = new module.Engine();
  engine.resize(1536, 648);
  return engine;
}

function report(engine) {
  return JSON.parse(engine.report());
}

function cli(command, file) {
  const run = spawnSync(CLI, [command, file], { encoding: "utf8" });
  return { out: run.stdout, err: run.stderr, status: run.status };
}

// Opens the file as a student does: the open command asks for a file, the
// page hands in its bytes.
function open(engine, file) {
  assert.equal(engine.command("MENU_OPEN"), false, "the open command waits for a file");
  assert.equal(report(engine).question.type, "open");
  const name = file.split("/").pop();
  const path = engine.putFile(name, readFileSync(file));
  assert.equal(engine.replyPath(path, false), true);
  const r = report(engine);
  assert.deepEqual(r.messages, []);
  assert.equal(r.file, name);
  assert.equal(r.changed, false);
}

const files = readdirSync(FIXTURES).filter((f) => f.endsWith(".KYK")).sort();

test("the fixtures are there", () => {
  assert.ok(files.length >= 8, `fixtures in ${FIXTURES}: ${files}`);
});

for (const name of files) {
  const file = join(FIXTURES, name);
  test(`${name}: save, solve and truth table agree with logikon-cli`, () => {
    const engine = fresh();
    open(engine, file);

    // Saving writes the 3939 bytes it opened back to its file, without a
    // question; saving as asks for a name.
    assert.equal(engine.command("MENU_SAVE"), true);
    const resaved = report(engine).saved;
    assert.match(resaved, new RegExp(`/${name}$`));
    assert.ok(Buffer.from(engine.readFile(resaved)).equals(readFileSync(file)), "the bytes saved are the file's");
    assert.equal(engine.command("MENU_SAVE_AS"), false);
    const asked = report(engine).question;
    assert.equal(asked.type, "save");
    assert.equal(asked.suggested, name);
    assert.equal(engine.replyPath("copy", true), true);
    const saved = report(engine);
    assert.match(saved.saved, /\/copy\.KYK$/);
    assert.equal(saved.file, "copy.KYK");
    const bytes = Buffer.from(engine.readFile(saved.saved));
    assert.equal(bytes.length, 3939);
    assert.ok(bytes.equals(readFileSync(file)), "the bytes saved as are the file's");

    assert.equal(engine.command("MAIN_EXECUTE"), true);
    const solved = report(engine);
    const solve = cli("solve", file);
    assert.equal(solved.result, solve.out, "the result box");
    // logikon-cli's own lines name the program; the rest are the solver's messages.
    const solverLines = (err) => err.split("\n").filter((l) => l && !l.startsWith("logikon-cli "));
    assert.deepEqual(solved.messages.map((m) => m.text), solverLines(solve.err), "the solver's messages");

    engine.command("MAIN_PIN_TRUE");
    const tabled = report(engine);
    assert.equal(report(engine).table, null, "a table is shown once");
    const table = cli("table", file);
    if (table.status === 0) {
      const t = tabled.table;
      assert.ok(t, "a table");
      const lines = [`${t.vars.join(" ")} | ${t.outputs.join(" ")}`,
        ...t.rows.map((row) => `${row.slice(0, t.vars.length).join(" ")} | ${row.slice(t.vars.length).join(" ")}`)];
      assert.equal(lines.join("\n") + "\n", table.out, "the truth table");
    } else {
      assert.equal(tabled.table, null);
      assert.deepEqual(tabled.messages.map((m) => m.text), solverLines(table.err), "why there is no table");
    }

    engine.delete();
  });
}

test("a file that cannot be read changes nothing and says so", () => {
  const engine = fresh();
  open(engine, join(FIXTURES, "typical.KYK"));
  assert.equal(engine.command("MENU_OPEN"), false);
  const path = engine.putFile("broken.KYK", new Uint8Array([1, 2, 3]));
  assert.equal(engine.replyPath(path, false), true);
  const r = report(engine);
  // The specified text, then the file's name and the reason below it.
  assert.equal(r.messages.length, 1);
  const [head, detail] = r.messages[0].text.split("\n");
  assert.equal(head, "ΤΟ ΑΡΧΕΙΟ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΔΙΑΒΑΣΤΕΙ !");
  assert.match(detail, /broken\.KYK: .*3 bytes/);
  // The file as the student gave it, not the page's folder for it.
  assert.doesNotMatch(r.messages[0].text, /\/opened\//);
  assert.equal(r.file, "typical.KYK");
  assert.ok(Buffer.from(engine.recordBytes()).equals(readFileSync(join(FIXTURES, "typical.KYK"))));
  engine.delete();
});

test("the kept work comes back as it was, unsaved flag and name included", () => {
  const engine = fresh();
  const bytes = readFileSync(join(FIXTURES, "every_kind.KYK"));
  assert.equal(engine.restore(bytes, "askisi.KYK", true), true);
  const r = report(engine);
  assert.equal(r.file, "askisi.KYK");
  assert.equal(r.changed, true);
  assert.equal(r.canUndo, false);
  assert.ok(Buffer.from(engine.recordBytes()).equals(bytes));
  assert.equal(engine.restore(new Uint8Array([0]), "x.KYK", false), false);
  assert.equal(report(engine).file, "askisi.KYK");
  engine.delete();
});

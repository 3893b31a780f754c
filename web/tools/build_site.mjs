// Lays out the site: the page bundled by esbuild (after a type check), the
// engine module, the fonts from Debian's fonts-dejavu-core, the help text,
// and the service worker with the list of files it keeps for offline use.
//   node build_site.mjs ENGINE_FOLDER SITE_FOLDER
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import * as esbuild from "esbuild";

const web = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const repository = resolve(web, "..");
const [engine, siteArgument] = process.argv.slice(2);
const site = resolve(siteArgument);

const FONTS = "/usr/share/fonts/truetype/dejavu";
const COPIED = [
  [join(web, "static", "index.html"), "index.html"],
  [join(web, "static", "style.css"), "style.css"],
  [join(web, "static", "manifest.webmanifest"), "manifest.webmanifest"],
  [join(repository, "data", "icons", "org.logikon.logikon.svg"), "icon.svg"],
  [join(engine, "logikon_engine.js"), "logikon_engine.js"],
  [join(engine, "logikon_engine.wasm"), "logikon_engine.wasm"],
  [join(FONTS, "DejaVuSerif.ttf"), "fonts/DejaVuSerif.ttf"],
  [join(FONTS, "DejaVuSans.ttf"), "fonts/DejaVuSans.ttf"],
  [join(FONTS, "DejaVuSansMono.ttf"), "fonts/DejaVuSansMono.ttf"],
  [join(repository, "src", "side_windows", "HELP.TXT"), "HELP.TXT"],
];

rmSync(site, { recursive: true, force: true });
mkdirSync(join(site, "fonts"), { recursive: true });
for (const [from, to] of COPIED) copyFileSync(from, join(site, to));

// The type check: esbuild strips the types without looking at them.
execFileSync(process.execPath, [join(web, "node_modules", "typescript", "lib", "tsc.js"), "-p", web], {
  stdio: "inherit",
});

const options = { bundle: true, minify: true, format: "iife", target: "chrome100", logLevel: "warning" };
await esbuild.build({ ...options, entryPoints: [join(web, "src", "main.ts")], outfile: join(site, "app.js") });

// The service worker keeps every file of the site under a name that
// changes with their contents, so that a new build replaces the old cache.
const files = [];
const hash = createHash("sha256");
const walk = (folder, prefix) => {
  for (const name of readdirSync(folder).sort()) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) {
      walk(path, `${prefix}${name}/`);
    } else {
      files.push(prefix + name);
      hash.update(prefix + name).update(readFileSync(path));
    }
  }
};
walk(site, "");
await esbuild.build({
  ...options,
  entryPoints: [join(web, "src", "service_worker.ts")],
  outfile: join(site, "sw.js"),
  define: {
    SITE_FILES: JSON.stringify(["./", ...files.filter((f) => f !== "index.html")]),
    SITE_VERSION: JSON.stringify(hash.digest("hex").slice(0, 16)),
  },
});

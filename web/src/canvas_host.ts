// The drawing surface's calls from the engine (src/web/html_canvas.cpp),
// drawn on HTML canvases with their 2D contexts. Each canvas keeps, as the
// desktop's raster canvas does, a persistent image (what is drawn while
// persistent mode is on) and a transient layer over it (what is drawn while
// it is off), and shows the two together when the page presents it.
//
// Units are canvas pixels (CSS pixels); the backing stores are at the
// device pixel ratio. Lines of an odd width are drawn half a pixel right of
// and below their coordinates, so that they cover the pixels the raster
// canvas sets there.

/** The faces the engine's text uses, shipped with the page. */
export const CANVAS_FACE = "DejaVu Serif";
const DOTS_PER_INCH = 96;
const POINTS_PER_INCH = 72;
const DRAW_STYLE_DOT = 2;
const WHITE = "#ffffff";

type Context = CanvasRenderingContext2D;

interface Layers {
  shown: HTMLCanvasElement;
  shownContext: Context;
  kept: HTMLCanvasElement;
  keptContext: Context;
  transient: HTMLCanvasElement;
  transientContext: Context;
  width: number;
  height: number;
  ratio: number;
  // A Cls while persistent mode is off hides the kept image until the next
  // persistent drawing.
  keptHidden: boolean;
  transientUsed: boolean;
  dirty: boolean;
  // The still picture of a pointer move's frames, and whether persistent
  // drawing is being captured on it.
  still: HTMLCanvasElement | null;
  stillContext: Context | null;
  capturing: boolean;
}

const colours = new Map<number, string>();
function cssColour(colour: number): string {
  let css = colours.get(colour);
  if (css === undefined) {
    css = `rgb(${colour & 0xff},${(colour >> 8) & 0xff},${(colour >> 16) & 0xff})`;
    colours.set(colour, css);
  }
  return css;
}

function snap(v: number): number {
  return Math.floor(v);
}

function fontOf(bold: number, points: number): string {
  const pixels = (points > 0 ? points : 1) * (DOTS_PER_INCH / POINTS_PER_INCH);
  return `${bold ? "bold " : ""}${pixels}px "${CANVAS_FACE}"`;
}

function context(canvas: HTMLCanvasElement): Context {
  const c = canvas.getContext("2d", { alpha: true });
  if (c === null) throw new Error("no 2D context");
  return c;
}

export class CanvasHost {
  private readonly layers = new Map<number, Layers>();
  private readonly measure: Context = context(document.createElement("canvas"));
  private readonly widths = new Map<string, number>();
  private readonly heights = new Map<string, number>();
  private readonly ascents = new Map<string, number>();

  /** Makes canvas the surface with the engine's number id, of width x height canvas pixels. */
  attach(id: number, canvas: HTMLCanvasElement, width: number, height: number, ratio: number): void {
    const kept = document.createElement("canvas");
    const transient = document.createElement("canvas");
    const l: Layers = {
      shown: canvas,
      shownContext: context(canvas),
      kept,
      keptContext: context(kept),
      transient,
      transientContext: context(transient),
      width,
      height,
      ratio,
      keptHidden: false,
      transientUsed: false,
      dirty: true,
      still: null,
      stillContext: null,
      capturing: false,
    };
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    for (const c of [canvas, kept, transient]) {
      c.width = Math.max(1, Math.round(width * ratio));
      c.height = Math.max(1, Math.round(height * ratio));
    }
    for (const c of [l.shownContext, l.keptContext, l.transientContext]) {
      c.setTransform(ratio, 0, 0, ratio, 0, 0);
      c.imageSmoothingEnabled = false;
    }
    l.keptContext.fillStyle = WHITE;
    l.keptContext.fillRect(0, 0, width, height);
    this.layers.set(id, l);
  }

  /** Shows what changed since the last call: the kept image, the transient layer over it. */
  present(): void {
    for (const l of this.layers.values()) {
      if (!l.dirty) continue;
      l.dirty = false;
      const c = l.shownContext;
      c.setTransform(1, 0, 0, 1, 0, 0);
      if (l.keptHidden) {
        c.fillStyle = WHITE;
        c.fillRect(0, 0, l.shown.width, l.shown.height);
      } else {
        c.drawImage(l.kept, 0, 0);
      }
      if (l.transientUsed) c.drawImage(l.transient, 0, 0);
    }
  }

  // ------------------------------------------------------------ the engine's calls

  line(id: number, x1: number, y1: number, x2: number, y2: number, colour: number, width: number,
       style: number, persistent: number, box: number): void {
    if (![x1, y1, x2, y2].every(Number.isFinite)) return;
    const l = this.layer(id);
    const c = this.target(l, persistent);
    const w = Math.max(1, width);
    const shift = w % 2 === 1 ? 0.5 : 0;
    this.pen(c, colour, w, style, w <= 1 ? "square" : "round");
    // Along a row or a column the raster canvas sets whole pixels, those of
    // the coordinates cut to whole pixels: so are they here.
    if (box || x1 === x2) {
      x1 = snap(x1);
      x2 = snap(x2);
    }
    if (box || y1 === y2) {
      y1 = snap(y1);
      y2 = snap(y2);
    }
    c.beginPath();
    if (box) {
      c.rect(Math.min(x1, x2) + shift, Math.min(y1, y2) + shift, Math.abs(x2 - x1), Math.abs(y2 - y1));
    } else {
      c.moveTo(x1 + shift, y1 + shift);
      c.lineTo(x2 + shift, y2 + shift);
    }
    c.stroke();
  }

  circle(id: number, cx: number, cy: number, r: number, colour: number, width: number, style: number,
         persistent: number, arc: number, start: number, end: number): void {
    if (![cx, cy, r, start, end].every(Number.isFinite) || r < 0) return;
    const l = this.layer(id);
    const c = this.target(l, persistent);
    const w = Math.max(1, width);
    const shift = w % 2 === 1 ? 0.5 : 0;
    this.pen(c, colour, w, style, "round");
    c.beginPath();
    if (arc) {
      // Counter-clockwise on the screen, which is anticlockwise in the
      // context's angles (y downwards) from -start to -end.
      c.arc(cx + shift, cy + shift, r, -start, -end, true);
    } else {
      c.arc(cx + shift, cy + shift, r, 0, 2 * Math.PI);
    }
    c.stroke();
  }

  dot(id: number, x: number, y: number, colour: number, width: number, persistent: number): void {
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    const l = this.layer(id);
    const c = this.target(l, persistent);
    c.fillStyle = cssColour(colour);
    const w = Math.max(1, width);
    if (w <= 1) {
      c.fillRect(Math.floor(x), Math.floor(y), 1, 1);
      return;
    }
    const shift = w % 2 === 1 ? 0.5 : 0;
    c.beginPath();
    c.arc(x + shift, y + shift, w / 2, 0, 2 * Math.PI);
    c.fill();
  }

  text(id: number, text: string, x: number, y: number, colour: number, bold: number, size: number,
       persistent: number): void {
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    const l = this.layer(id);
    const c = this.target(l, persistent);
    const font = fontOf(bold, size);
    c.font = font;
    c.fillStyle = cssColour(colour);
    c.textBaseline = "alphabetic";
    c.fillText(text, x, y + this.ascent(font));
  }

  textWidth(_id: number, text: string, bold: number, size: number): number {
    const font = fontOf(bold, size);
    const key = `${font}\u0000${text}`;
    let w = this.widths.get(key);
    if (w === undefined) {
      this.measure.font = font;
      w = Math.round(this.measure.measureText(text).width);
      if (this.widths.size > 4096) this.widths.clear();
      this.widths.set(key, w);
    }
    return w;
  }

  textHeight(_id: number, bold: number, size: number): number {
    const font = fontOf(bold, size);
    let h = this.heights.get(font);
    if (h === undefined) {
      this.measure.font = font;
      const m = this.measure.measureText("Mg");
      h = Math.ceil(m.fontBoundingBoxAscent) + Math.ceil(m.fontBoundingBoxDescent);
      this.heights.set(font, h);
    }
    return h;
  }

  cls(id: number, persistent: number): void {
    const l = this.layer(id);
    l.dirty = true;
    l.transientUsed = false;
    l.transientContext.clearRect(0, 0, l.width, l.height);
    if (persistent) {
      l.keptHidden = false;
      l.keptContext.fillStyle = WHITE;
      l.keptContext.fillRect(0, 0, l.width, l.height);
    } else {
      l.keptHidden = true;
    }
  }

  /** 0: persistent drawing goes to the still picture, cleared; 1: back to the kept image; 2: the still picture over it. */
  still(id: number, what: number): void {
    const l = this.layer(id);
    if (what === 0) {
      if (l.still === null || l.still.width !== l.kept.width || l.still.height !== l.kept.height) {
        l.still = document.createElement("canvas");
        l.still.width = l.kept.width;
        l.still.height = l.kept.height;
        l.stillContext = context(l.still);
        l.stillContext.setTransform(l.ratio, 0, 0, l.ratio, 0, 0);
      }
      l.stillContext!.clearRect(0, 0, l.width, l.height);
      l.capturing = true;
    } else if (what === 1) {
      l.capturing = false;
    } else if (l.still !== null) {
      const c = l.keptContext;
      c.save();
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.drawImage(l.still, 0, 0);
      c.restore();
      l.dirty = true;
    }
  }

  // ------------------------------------------------------------ parts

  // A canvas not attached yet (the engine draws its start before the page
  // has laid out) draws on a scratch layer that nobody sees.
  private layer(id: number): Layers {
    let l = this.layers.get(id);
    if (l === undefined) {
      this.attach(id, document.createElement("canvas"), 1, 1, 1);
      l = this.layers.get(id)!;
    }
    return l;
  }

  // Persistent drawing lands in the kept image and drops the transient
  // layer, as a repaint from the kept image would; the rest in the layer.
  private target(l: Layers, persistent: number): Context {
    l.dirty = true;
    if (persistent) {
      if (l.capturing && l.stillContext !== null) return l.stillContext;
      if (l.transientUsed) {
        l.transientContext.clearRect(0, 0, l.width, l.height);
        l.transientUsed = false;
      }
      l.keptHidden = false;
      return l.keptContext;
    }
    l.transientUsed = true;
    return l.transientContext;
  }

  private pen(c: Context, colour: number, width: number, style: number, cap: CanvasLineCap): void {
    c.strokeStyle = cssColour(colour);
    c.lineWidth = width;
    c.lineCap = cap;
    c.lineJoin = "round";
    // A dotted line: dots one width long, two apart.
    c.setLineDash(style === DRAW_STYLE_DOT ? [width, 2 * width] : []);
  }

  private ascent(font: string): number {
    let a = this.ascents.get(font);
    if (a === undefined) {
      this.measure.font = font;
      a = Math.ceil(this.measure.measureText("Mg").fontBoundingBoxAscent);
      this.ascents.set(font, a);
    }
    return a;
  }
}

// The simplification view: filled in below.
import { Engine } from "./engine";

let open = false;
export function simplificationOpen(): boolean {
  return open;
}
export function showSimplification(_engine: Engine, _exam: boolean): void {
  open = false;
}
export function refreshSimplification(_engine: Engine, _exam: boolean): void {}

// Small DOM helpers: elements, buttons and the modal dialogs.

type Child = Node | string;

export function el(tag: string, attributes: Record<string, string> = {}, ...children: Child[]): HTMLElement {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === "value" && e instanceof HTMLInputElement) {
      e.value = value;
    } else {
      e.setAttribute(name, value);
    }
  }
  e.append(...children);
  return e;
}

export function button(caption: string, attributes: Record<string, string>, run: () => void): HTMLButtonElement {
  const b = el("button", { type: "button", ...attributes }, caption) as HTMLButtonElement;
  b.addEventListener("click", (e) => {
    e.preventDefault();
    run();
  });
  return b;
}

/**
 * Opens a modal dialog with a caption over its content; Escape or the close
 * box calls cancelled (once) and removes it. closeDialog ends it otherwise.
 */
export function openDialog(id: string, caption: string, content: Child[], cancelled?: () => void): HTMLDialogElement {
  document.getElementById(id)?.remove();
  const dialog = el("dialog", { id, "aria-label": caption }) as HTMLDialogElement;
  dialog.append(el("header", {}, caption), el("div", { class: "body" }, ...content));
  dialog.addEventListener("cancel", (e) => {
    e.preventDefault();
    closeDialog(dialog);
    cancelled?.();
  });
  document.body.append(dialog);
  dialog.showModal();
  const first = dialog.querySelector<HTMLElement>(".default") ?? dialog.querySelector<HTMLElement>("button");
  first?.focus();
  return dialog;
}

export function closeDialog(dialog: HTMLDialogElement): void {
  if (dialog.open) dialog.close();
  dialog.remove();
}

// Share links: #c= and the circuit file, deflated (raw DEFLATE, RFC 1951)
// and written in base64url without padding (RFC 4648, section 5).

export const SHARE_PREFIX = "#c=";

async function through(bytes: Uint8Array, stream: GenericTransformStream): Promise<Uint8Array> {
  const out = new Blob([new Uint8Array(bytes)]).stream().pipeThrough(stream as unknown as ReadableWritablePair<Uint8Array, Uint8Array>);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

export async function encodeShare(file: Uint8Array): Promise<string> {
  const deflated = await through(file, new CompressionStream("deflate-raw"));
  let s = "";
  for (const b of deflated) s += String.fromCharCode(b);
  return btoa(s).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/** The file of a link's text, or null for text that is not one. */
export async function decodeShare(text: string): Promise<Uint8Array | null> {
  try {
    const b64 = text.replace(/-/g, "+").replace(/_/g, "/");
    const s = atob(b64 + "=".repeat((4 - (b64.length % 4)) % 4));
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    // A file is 3939 bytes: anything that inflates to far more is no file.
    const inflated = await through(bytes, new DecompressionStream("deflate-raw"));
    return inflated.length > 0 && inflated.length <= 65536 ? inflated : null;
  } catch {
    return null;
  }
}

// Starts compiling the core's WebAssembly as soon as its bytes are parsed,
// while the rest of the page loads; core.js takes the compiled module from
// here. A classic script, run in place (the page's modules run only after
// the whole document is parsed).
globalThis.quorbitCompiling = (() => {
  const text = document.getElementById('quorbit-wasm').textContent.trim();
  let bytes;
  if (typeof Uint8Array.fromBase64 === 'function') {
    bytes = Uint8Array.fromBase64(text);
  } else {
    const binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) {
      bytes[i] = binary.charCodeAt(i);
    }
  }
  return WebAssembly.compile(bytes);
})();

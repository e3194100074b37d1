// The calculation core for the page and its worker: the WebAssembly the page
// carries (base64 in #quorbit-wasm) is compiled once, as the page loads
// (early-compile.js), and instantiated by the core's own JavaScript
// (#quorbit-core), here and in each planner worker.

let ready; // the compiled module, once loadCore has it

// The compiled module, shared by the page and every worker it starts.
export function coreModule() {
  return globalThis.quorbitCompiling;
}

// The core's functions: catalog(), calculate(), needs(), isPositiveNumber().
export async function loadCore() {
  const module = await coreModule();
  ready = module;
  return globalThis.QuorbitCore({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance));
      return {};
    },
  });
}

let workerUrl;

// A planner worker: the core's JavaScript and the worker's own script, run
// from a Blob (the page is one file, and needs no other). Its first message
// hands it the compiled core, so messages posted next arrive after it.
export function makeWorker() {
  workerUrl ??= URL.createObjectURL(
    new Blob(
      [
        document.getElementById('quorbit-core').textContent,
        '\n',
        document.getElementById('quorbit-worker').textContent,
      ],
      { type: 'text/javascript' },
    ),
  );
  const worker = new Worker(workerUrl);
  worker.postMessage({ type: 'core', module: ready });
  return worker;
}

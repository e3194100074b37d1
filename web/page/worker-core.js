// The core inside a planner worker, from the compiled module that the page
// sends as the worker's first message ({type: 'core', module}).
export function receiveCore() {
  return new Promise((resolve, reject) => {
    const first = (event) => {
      if (event.data?.type !== 'core') {
        return;
      }
      self.removeEventListener('message', first);
      self
        .QuorbitCore({
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(event.data.module, imports).then(
              (instance) => receive(instance),
              reject,
            );
            return {};
          },
        })
        .then(resolve, reject);
    };
    self.addEventListener('message', first);
  });
}

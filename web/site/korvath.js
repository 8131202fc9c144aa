// The calculation core, compiled to WebAssembly, behind one call: six texts in, exactly as
// the user typed them, and the result text or the refusal message out. Texts travel as
// UTF-16 code units, so every JavaScript string, lone surrogates included, reaches the core
// unchanged.

const FIELD_COUNT = 6;

const GZIP_MAGIC = [0x1f, 0x8b];

// The module's bytes at `url`. The build stores it gzipped (half the bytes on the wire, whatever
// the server does); a server that sends it with Content-Encoding: gzip has the browser
// unpack it already.
export async function wasmBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  const bytes = await response.arrayBuffer();
  const head = new Uint8Array(bytes, 0, Math.min(2, bytes.byteLength));
  if (head[0] !== GZIP_MAGIC[0] || head[1] !== GZIP_MAGIC[1]) return bytes;
  return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
}

// Loads the module at `url` and resolves to { calculate, parseCoordinate, readCoordinate };
// rejects when it cannot be fetched or compiled.
export async function loadKorvath(url) {
  const { instance } = await WebAssembly.instantiate(await wasmBytes(url), {});
  const core = instance.exports;
  core._initialize?.();

  // The memory may have grown during any call: a fresh view each time.
  function units(pointer, length) {
    return new Uint16Array(core.memory.buffer, pointer, length);
  }

  function putFields(texts) {
    if (texts.length !== FIELD_COUNT) throw new RangeError(`${FIELD_COUNT} texts expected`);
    texts.forEach((text, index) => {
      const room = units(core.korvath_input(index, text.length), text.length);
      for (let i = 0; i < text.length; ++i) room[i] = text.charCodeAt(i);
    });
  }

  function answer() {
    return String.fromCharCode(...units(core.korvath_answer(), core.korvath_answer_length()));
  }

  return {
    // The module's own exports, for the page's other parts (cut.js) that share this instance.
    exports: core,
    // How the module was fetched, for the parts that take an instance of their own (pcf.js).
    url,
    wasmBytes,
    // [x1, y1, z1, x2, y2, z2] -> { accepted: true, text: " 60.88 Degree" } or
    // { accepted: false, text: the refusal message }.
    calculate(texts) {
      putFields(texts);
      const accepted = core.korvath_calculate() === 1;
      return { accepted, text: answer() };
    },
    // The number the core reads in `text`.
    parseCoordinate(text) {
      putFields([text, '', '', '', '', '']);
      return core.korvath_parse_coordinate(0);
    },
    // The number the core reads in `text` and where the part it does not read begins:
    // { value, unreadAt }, unreadAt === text.length when only white space follows the number.
    readCoordinate(text) {
      putFields([text, '', '', '', '', '']);
      return { value: core.korvath_parse_coordinate(0), unreadAt: core.korvath_unread_at(0) };
    },
  };
}

// The PCF reader of the page's module (korvath.wasm), the same code as korvath-angle --pcf: a file goes
// in as chunks of bytes, and after each chunk come the CSV rows of the elbows read so far
// and the points of the line for the drawing (see web/glue/pcf_module.cpp).

// The numbers of one shape: pipeline index, elbow row (-1 for another component), 3 points.
export const SHAPE_WIDTH = 11;

// Pipe outside diameter series, as korvath-angle's --pipe-od: asme, en, ks.
const SERIES = { asme: 0, en: 1, ks: 2 };

// An instance of its own of the module whose bytes `moduleBytes` resolves to; resolves to
// { header, open(name, series) }.
export async function loadPcfReader(moduleBytes) {
  const { instance } = await WebAssembly.instantiate(await moduleBytes, {});
  const reader = instance.exports;
  reader._initialize?.();
  const decoder = new TextDecoder();

  // The memory may have grown during any call: a fresh view each time.
  const bytes = (pointer, length) => new Uint8Array(reader.memory.buffer, pointer, length);

  function take() {
    const rows = decoder.decode(bytes(reader.pcf_rows(), reader.pcf_rows_length()));
    const shapes = new Float64Array(reader.memory.buffer, reader.pcf_shapes(), reader.pcf_shapes_count()).slice();
    const pipelines = decoder.decode(bytes(reader.pcf_pipelines(), reader.pcf_pipelines_length())).split('\n').slice(0, -1);
    reader.pcf_take();
    return { rows, shapes, pipelines };
  }

  return {
    // The CSV header line, LF included.
    header: decoder.decode(bytes(reader.pcf_header(), reader.pcf_header_length())),
    // Starts reading the file `name` (as the rows name it) with the outside diameters of
    // `series`; any earlier reading ends. push(Uint8Array) and finish() return what was read
    // since: { rows: CSV text of whole rows, shapes: Float64Array, pipelines: the names of
    // the pipelines the shapes' index counts that started since }.
    open(name, series) {
      const nameBytes = new TextEncoder().encode(name);
      bytes(reader.pcf_open(SERIES[series] ?? 0, nameBytes.length), nameBytes.length).set(nameBytes);
      return {
        push(chunk) {
          bytes(reader.pcf_input(chunk.length), chunk.length).set(chunk);
          reader.pcf_push();
          return take();
        },
        finish() {
          reader.pcf_finish();
          return take();
        },
      };
    },
  };
}

// The fields of each CSV row in `text` (whole rows, RFC 4180 quoting, LF-ended).
export function csvRows(text) {
  const rows = [];
  let row = [];
  let at = 0;
  while (at < text.length) {
    let field = '';
    if (text[at] === '"') {
      ++at;
      for (;;) {
        const quote = text.indexOf('"', at);
        field += text.slice(at, quote);
        at = quote + 1;
        if (text[at] !== '"') break;
        field += '"';
        ++at;
      }
    } else {
      let end = at;
      while (end < text.length && text[end] !== ',' && text[end] !== '\n') ++end;
      field = text.slice(at, end);
      at = end;
    }
    row.push(field);
    if (text[at] === '\n' || at >= text.length) {
      rows.push(row);
      row = [];
    }
    ++at;
  }
  return rows;
}

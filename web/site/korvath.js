// The calculation core, compiled to WebAssembly, behind one call: six texts in, exactly as
// the user typed them, and the result text or the refusal message out. Texts travel as
// UTF-16 code units, so every JavaScript string, lone surrogates included, reaches the core
// unchanged.

const FIELD_COUNT = 6;

// Loads the module at `url` and resolves to { calculate, parseCoordinate, readCoordinate };
// rejects when it cannot be fetched or compiled.
export async function loadKorvath(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  const { instance } = await WebAssembly.instantiate(await response.arrayBuffer(), {});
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

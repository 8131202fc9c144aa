// Writes the cases that the web page's module must answer exactly as the native core does,
// with the native core's answers. One JSON object a line, in ASCII only: every other code
// unit, lone surrogates included, is written as \uXXXX.
//
//     {"parse": TEXT, "bits": "HHHHHHHHHHHHHHHH"}       ParseCoordinate, the double's bits
//     {"texts": [X1, Y1, Z1, X2, Y2, Z2], "accepted": true|false, "answer": TEXT}
//                                                       CalculateAngle
//
// The cases: every line of the parse-number corpus, read alone and inside a calculation;
// the core's edge texts, read alone and at each of the six places of the default inputs;
// the whole calculations of the core's tables; and random texts from a fixed seed.
//
// Usage: web_cases CORPUS_FOLDER OUTPUT_FILE [SEED]
#include "angle.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u16string>; // six coordinate texts

const char* const kCorpusFiles[] = {"exhaustive-float16.txt", "lemire-fast-float.txt",
                                    "more-test-cases.txt", "tencent-rapidjson.txt"};
constexpr std::size_t kCorpusTextColumn = 31;
constexpr int kRandomCases = 4000;
constexpr std::uint64_t kDefaultSeed = 20261215;

const Texts kDefaults = {u"0", u"0", u"-100", u"200", u"500", u"-300"};

// Texts at the edges of the core's reading: white space, signs, exponents, overflow and
// underflow, exact rounding, stray code units, digits of other scripts.
const char16_t* const kEdgeTexts[] = {
    u"", u"   ", u" 5", u" \t\u3000 -5", u"+", u"+-5", u"+.5", u"+.e5", u"+0", u",5", u"- 5",
    u"-", u"--5", u"-.", u"-.5", u"-0", u"-0.", u"-0e-5", u"-1e-999", u"-1e999",
    u"-1e99999999999999999999", u"-4.9406564584124654e-324", u"-inf", u".", u".5", u".5e1",
    u"0.000000000000000000000000000000000000000000000000001",
    u"0.1000000000000000055511151231257827021181583404541015625", u"0.30000000000000004",
    u"0.99999999999999999999999", u"007", u"0087.50", u"0e999999", u"0x10", u"1 2", u"1+2",
    u"1,5", u"1.00000000000000011102230246251565404236316680908203125",
    u"1.00000000000000011102230246251565404236316680908203126", u"1.2.3", u"1.5e",
    u"1.7976931348623157e308", u"1.7976931348623158e308", u"1D2", u"1E002", u"1d2", u"1e 2",
    u"1e", u"1e+", u"1e+-2", u"1e-", u"1e-99999999999999999999", u"1e100005", u"1e2.5", u"1e23",
    u"1e2e3", u"1e309", u"1e999", u"1ex", u"1f2", u"2.2250738585072011e-308",
    u"2.2250738585072014e-308", u"2.4703282292062327e-324", u"2.4703282292062328e-324",
    u"2.5e1x", u"3.14159265359", u"3.25 mm", u"5.", u"5.e1", u"5\xDC00", u"5\xFFFF", u"7d-1",
    u"8.98846567431158e307", u"9007199254740993", u"9007199254740995",
    u"99999999999999999999999e-23", u"NaN", u"\f5", u"\n5", u"\r5", u"\t5", u"\v5", u"\u00085",
    u"\u000E5", u"\u001F5", u"\u00855", u"\u00A05", u"\u00B2", u"\u0661", u"\u16805", u"\u180E5",
    u"\u20005", u"\u20015.5", u"\u200A5", u"\u200B5", u"\u20285", u"\u20295", u"\u202F5",
    u"\u205F5", u"\u30005", u"\uFEFF5", u"\uFF11\uFF12", u"\xD800", u"\xDBFF\xDFFF", u"abc",
    u"e-99999999999999999999999", u"e5", u"inf", u"infinity", u"nan", u"5abc", u"1e2", u" 7",
    u"0.5", u"0.999", u"1", u"-1", u"1e-200", u"1e200", u"1e300", u"-1e308", u"2e154", u"-3e154",
    u"\u00A0-300mm",
};

// A code unit 0 inside a text, which a pointer to the text above would end at.
const std::u16string kTextWithNul(u"5\0" u"7", 3);

// Whole calculations from the core's tables: worked examples, known angles, refusals,
// ratios just past one, huge and infinite coordinates.
const Texts kTableCases[] = {
    {u"200", u"0", u"0", u"200", u"0", u"-300"},
    {u"200", u"0", u"-300", u"200", u"500", u"-300"},
    {u"0", u"0", u"-100", u"200", u"500", u"-300"},
    {u"1", u"2", u"3", u"4", u"5", u"6"},
    {u"1", u"0", u"0", u"-1", u"0", u"0"},
    {u"1", u"0", u"0", u"-1", u"1", u"0"},
    {u"0.6", u"0.8", u"0", u"1", u"0", u"0"},
    {u"1000", u"0", u"0", u"1000", u"0.0873", u"0"},
    {u" 200", u"\t0", u"\u00A0-300mm", u"2e2", u"5d2", u"-3E2"},
    {u"0.999", u"0", u"0", u"1", u"0", u"0"},
    {u"", u"", u"", u"", u"", u""},
    {u"abc", u"-", u".", u"200", u"500", u"-300"},
    {u"0.5", u"0.5", u"0.5", u"1", u"1", u"1"},
    {u"1e-999", u"0", u"0", u"1e999", u"0", u"0"},
    {u"0", u"0", u"-1", u"0", u"1", u"0"},
    {u"0.6", u"0", u"0.8", u"0", u"0.8", u"0.6"},
    {u"1", u"1", u"1", u"2", u"2", u"2"},
    {u"3", u"3", u"3", u"-7", u"-7", u"-7"},
    {u"1e200", u"1e200", u"0", u"1e200", u"0", u"0"},
    {u"1e300", u"1e300", u"1e300", u"1", u"1", u"1"},
    {u"2e154", u"0", u"-3e154", u"200", u"500", u"-300"},
    {u"1.7976931348623157e308", u"0", u"0", u"0", u"0", u"-1.7976931348623157e308"},
    {u"1e999", u"1e999", u"1e999", u"1e999", u"1e999", u"1e999"},
    {u"1e999", u"0", u"0", u"0", u"0", u"0"},
};

std::string Json(const std::u16string& text)
{
    std::string out = "\"";
    for (char16_t unit : text) {
        if (unit == u'"' || unit == u'\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
            out += escape;
        }
    }
    return out + "\"";
}

class CaseWriter {
public:
    explicit CaseWriter(std::ostream& out) : out_(out) {}

    void Parse(const std::u16string& text)
    {
        const double value = ParseCoordinate(text);
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
        out_ << "{\"parse\":" << Json(text) << ",\"bits\":\"" << hex << "\"}\n";
        ++count_;
    }

    void Calculate(const Texts& texts)
    {
        const AngleResult result =
            CalculateAngle(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
        out_ << "{\"texts\":[";
        for (std::size_t i = 0; i < texts.size(); ++i) out_ << (i ? "," : "") << Json(texts[i]);
        out_ << "],\"accepted\":" << (result.accepted ? "true" : "false") << ",\"answer\":"
             << Json(result.accepted ? result.resultText : result.refusalMessage) << "}\n";
        ++count_;
    }

    long Count() const { return count_; }

private:
    std::ostream& out_;
    long count_ = 0;
};

// Random coordinate texts: mostly numbers as people type them, some with junk, some in
// other scripts or with lone surrogates, some very long, some empty or short enough to
// make a vector shorter than 1.
class RandomTexts {
public:
    explicit RandomTexts(std::uint64_t seed) : random_(seed) {}

    Texts Next()
    {
        Texts texts;
        for (int i = 0; i < 6; ++i) texts.push_back(Text());
        return texts;
    }

private:
    std::u16string Text()
    {
        switch (Below(20)) {
        case 0: return u"";
        case 1: return Unicode(Below(40));
        case 2: return Number() + Unicode(1 + Below(8));
        case 3: return LongNumber();
        case 4: return Small();
        case 5: return Digits(1 + Below(3)) + u"e" + (Below(2) ? u"-" : u"") + Digits(3);
        default: return Number();
        }
    }

    // Integers, decimals, exponents with e, E, d or D, signs and leading blanks.
    std::u16string Number()
    {
        static const char16_t* const kSigns[] = {u"", u"", u"-", u"+"};
        static const char16_t* const kBlanks[] = {u"", u"", u"", u" ", u"\t", u"\u3000"};
        static const char16_t* const kMarks[] = {u"e", u"E", u"d", u"D"};
        std::u16string text = kBlanks[Below(6)];
        text += kSigns[Below(4)];
        if (Below(8)) text += Digits(1 + Below(6));
        if (Below(2)) text += u"." + Digits(Below(6));
        if (Below(4) == 0) text += kMarks[Below(4)] + std::u16string(kSigns[Below(4)]) + Digits(Below(3));
        return text;
    }

    std::u16string LongNumber()
    {
        std::u16string text = Digits(1 + Below(400));
        if (Below(2)) text += u"." + Digits(Below(400));
        if (Below(2)) text += u"e-" + Digits(1 + Below(3));
        return text;
    }

    std::u16string Small() { return u"0." + Digits(1 + Below(4)); }

    std::u16string Digits(std::uint64_t count)
    {
        std::u16string text;
        for (std::uint64_t i = 0; i < count; ++i) text += static_cast<char16_t>(u'0' + Below(10));
        return text;
    }

    // Code units from everywhere: number characters, white space of every kind, Hangul,
    // full-width digits, surrogate pairs, lone surrogates and any unit at all.
    std::u16string Unicode(std::uint64_t length)
    {
        static const char16_t kNumberUnits[] = u"0123456789+-.eEdD ";
        static const char16_t kSpaces[] = u"\t\n\v\f\r \u00A0\u1680\u2000\u2005\u200A\u2028"
                                          u"\u2029\u202F\u205F\u3000\uFEFF\u0085\u200B";
        std::u16string text;
        for (std::uint64_t i = 0; i < length; ++i) {
            switch (Below(8)) {
            case 0: text += kNumberUnits[Below(sizeof kNumberUnits / 2 - 1)]; break;
            case 1: text += kSpaces[Below(sizeof kSpaces / 2 - 1)]; break;
            case 2: text += static_cast<char16_t>(0xAC00 + Below(0xD7A4 - 0xAC00)); break;
            case 3: text += static_cast<char16_t>(0xFF10 + Below(10)); break;
            case 4:
                text += static_cast<char16_t>(0xD800 + Below(0x400));
                text += static_cast<char16_t>(0xDC00 + Below(0x400));
                break;
            case 5: text += static_cast<char16_t>(0xD800 + Below(0x800)); break;
            case 6: text += static_cast<char16_t>(0x20 + Below(0x5F)); break;
            default: text += static_cast<char16_t>(Below(0x10000)); break;
            }
        }
        return text;
    }

    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }

    std::mt19937_64 random_;
};

bool WriteCorpus(const std::string& folder, CaseWriter& writer)
{
    long line_number = 0;
    for (const char* name : kCorpusFiles) {
        std::ifstream file(folder + "/" + name, std::ios::binary);
        if (!file) {
            std::cerr << "cannot open " << folder << "/" << name << "\n";
            return false;
        }
        std::string line;
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() <= kCorpusTextColumn) continue;
            const std::string narrow = line.substr(kCorpusTextColumn);
            const std::u16string text(narrow.begin(), narrow.end());
            writer.Parse(text);
            Texts texts = kDefaults;
            texts[static_cast<std::size_t>(line_number++ % 6)] = text;
            writer.Calculate(texts);
        }
    }
    return true;
}

void WriteEdges(CaseWriter& writer)
{
    std::vector<std::u16string> edges(std::begin(kEdgeTexts), std::end(kEdgeTexts));
    edges.push_back(kTextWithNul);
    for (const std::u16string& text : edges) {
        writer.Parse(text);
        for (std::size_t place = 0; place < 6; ++place) {
            Texts texts = kDefaults;
            texts[place] = text;
            writer.Calculate(texts);
        }
    }
    for (const Texts& texts : kTableCases) writer.Calculate(texts);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: web_cases CORPUS_FOLDER OUTPUT_FILE [SEED]\n";
        return 2;
    }
    const std::uint64_t seed = argc == 4 ? std::stoull(argv[3]) : kDefaultSeed;
    std::ofstream out(argv[2], std::ios::binary);
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 2;
    }
    CaseWriter writer(out);
    if (!WriteCorpus(argv[1], writer)) return 1;
    WriteEdges(writer);
    RandomTexts random(seed);
    for (int i = 0; i < kRandomCases; ++i) {
        const Texts texts = random.Next();
        writer.Calculate(texts);
        for (const std::u16string& text : texts) writer.Parse(text);
    }
    out.flush();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << writer.Count() << " cases written to " << argv[2] << "\n";
    return 0;
}

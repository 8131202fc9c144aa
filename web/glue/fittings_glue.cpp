// The page's cut section: the marks for trimming an elbow, from the fittings part, exported
// from the same WebAssembly module as the angle. The page writes its texts as UTF-16 code
// units into the module's memory, asks, and reads back UTF-8 lines "key<TAB>value...":
//
//     for each text i: units = korvath_cut_input(i, text.length); copy the text's code units there
//         (0-5 the coordinates X1 Y1 Z1 X2 Y2 Z2, 6 the fitting's name, 7 the kerf in mm)
//     status = korvath_cut(inches, stations)
//     lines = korvath_cut_answer_length() bytes at korvath_cut_answer()
//
// Every figure a person reads is formatted here, by the fittings part's own rounding; the
// page only lays the lines out. Any call may grow the memory: the page takes a fresh view of
// it after each one.
#include "angle.h"
#include "angle_kernel.h"
#include "fittings.h"
#include "tables.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

enum Text : unsigned { kFirstCoordinate = 0, kFittingName = 6, kKerf = 7, kTextCount = 8 };

// What korvath_cut gives back.
enum Status : int {
    kVectorRefused = 0,     // a vector shorter than 1: the page keeps what it showed
    kMarks = 1,             // the fitting, the parent elbow and the marks
    kInputRefused = 2,      // "error" line: the fitting's name or the kerf
    kDeflectionRefused = 3, // the fitting, then "refused" line: no elbow makes this turn
};

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105170;
constexpr int kPerDegreeDecimalsMm = 3;

std::u16string g_texts[kTextCount];
std::string g_answer;
double g_geometry[5];

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Answers are built in place: a line is its key, then each value after a tab.
void Key(std::string_view key)
{
    if (!g_answer.empty()) g_answer += '\n';
    g_answer += key;
}

void Value(std::string_view value)
{
    g_answer += '\t';
    g_answer += value;
}

void Line(std::string_view key, std::string_view value)
{
    Key(key);
    Value(value);
}

// A length in the unit asked for: "219.4" in mm; "8.638<TAB>8-5/8" in inches, the decimal
// and the nearest sixteenth.
void Length(double mm, bool inches)
{
    if (!inches) return Value(fittings::FormatMillimetres(mm));
    Value(fittings::FormatInches(mm));
    Value(fittings::FormatSixteenths(mm));
}

void LengthLine(std::string_view key, double mm, bool inches)
{
    Key(key);
    Length(mm, inches);
}

// Marks per degree are multiplied by up to 90: three decimals in either unit.
void PerDegreeLine(std::string_view key, double mm, bool inches)
{
    Line(key, inches ? fittings::FormatInches(mm) : fittings::FormatDecimals(mm, kPerDegreeDecimalsMm));
}

std::string Degrees(double degrees) { return fittings::FormatDecimals(degrees, 2); }

std::string_view ParentKind(fittings::Parent parent)
{
    switch (parent) {
    case fittings::Parent::Elbow45: return "45";
    case fittings::Parent::Elbow90: return "90";
    case fittings::Parent::Elbow90Plus: return "pair";
    default: return "none";
    }
}

void FittingLines(const fittings::Fitting& fitting, bool inches)
{
    Line("fitting", fitting.name);
    Line("source", fitting.source);
    LengthLine("radius", fitting.radiusMm, inches);
    LengthLine("od", fitting.outsideDiameterMm, inches);
}

void MarkLines(const fittings::CutMarks& marks, bool inches)
{
    Line("parent", ParentKind(marks.parent));
    Value(fittings::FormatDecimals(marks.parentDeg, 0));
    Line("cut", marks.cut ? "1" : "0");
    Line("trimmed", Degrees(marks.trimmedDeg));
    LengthLine("take-out", marks.takeOutMm, inches);
    if (!marks.cut) return;
    LengthLine("heel", marks.heelMm, inches);
    LengthLine("centre", marks.centreMm, inches);
    LengthLine("throat", marks.throatMm, inches);
    PerDegreeLine("heel-per-degree", marks.heelPerDegreeMm, inches);
    PerDegreeLine("throat-per-degree", marks.throatPerDegreeMm, inches);
    Line("offcut", Degrees(marks.offcutDeg));
    const std::size_t count = marks.stationsMm.size();
    for (std::size_t k = 0; k < count; ++k) {
        // φ with as few decimals as it takes: 22.5, 45.
        const double phi = 360.0 * static_cast<double>(k) / static_cast<double>(count);
        Line("station", fittings::FormatDecimals(phi, phi == std::floor(phi) ? 0 : 1));
        Length(marks.stationsMm[k], inches);
    }
}

// The drawing's figures, not for reading: R and OD (mm), the angle kept, the stock elbow's
// angle and the kerf's angle at the centre line (degrees).
void KeepGeometry(const fittings::CutMarks& marks, const fittings::Fitting& fitting, double kerfMm)
{
    g_geometry[0] = fitting.radiusMm;
    g_geometry[1] = fitting.outsideDiameterMm;
    g_geometry[2] = marks.trimmedDeg;
    g_geometry[3] = marks.parentDeg;
    g_geometry[4] = kerfMm / fitting.radiusMm * kDegreesPerRadian;
}

// The kerf as korvath-angle --kerf takes it: one number, as a coordinate reads, with nothing
// but white space around it, 0 or more; a blank field is 0.
bool ReadKerf(double* kerfMm)
{
    const std::string text = Utf8(g_texts[kKerf]);
    const CoordinateReading reading = ReadCoordinate(std::string_view(text));
    *kerfMm = reading.value;
    if (!reading.hasNumber) return IsBlank(text);
    return IsBlank(std::string_view(text).substr(reading.numberEnd)) && std::isfinite(*kerfMm) && *kerfMm >= 0;
}

} // namespace

// Room for text `index` (see above) holding `length` UTF-16 code units, to be filled by the
// caller; null for an index out of range.
extern "C" __attribute__((export_name("korvath_cut_input"))) char16_t* KorvathCutInput(unsigned index,
                                                                                      std::size_t length)
{
    if (index >= kTextCount) return nullptr;
    g_texts[index].assign(length, u'\0');
    return g_texts[index].data();
}

// ParseCoordinate of text `index`: the page draws the typed runs from what the core reads.
extern "C" __attribute__((export_name("korvath_cut_coordinate"))) double KorvathCutCoordinate(unsigned index)
{
    if (index >= kTextCount) return __builtin_nan("");
    return ParseCoordinate(g_texts[index]);
}

// The marks for the six coordinates' angle with the named fitting, lengths in inches when
// `inches` is not 0, with `stations` points around the pipe. Lines, in this order:
//   angle <60.88>                            the deflection as the result box rounds it
//   kerf <mm>                                as read, in mm as typed
//   fitting, source, radius, od              the fitting (lengths in the unit asked for)
//   refused <message>                        (status 3) and nothing more, or:
//   parent <none|45|90|pair> <stock degrees>
//   cut <0|1>, trimmed <degrees kept>, take-out <length>
//   heel, centre, throat <length>; heel-per-degree, throat-per-degree; offcut <degrees>
//   station <phi> <length>                   one line per station          (only when cut)
// A length is "<mm>" or "<in>\t<sixteenths>". Status 2 gives one line alone: "error fitting
// <message>" or "error kerf" (not one number of 0 or more).
extern "C" __attribute__((export_name("korvath_cut"))) int KorvathCut(int inches, unsigned stations)
{
    g_answer.clear();
    const double x1 = ParseCoordinate(g_texts[kFirstCoordinate]);
    const double y1 = ParseCoordinate(g_texts[kFirstCoordinate + 1]);
    const double z1 = ParseCoordinate(g_texts[kFirstCoordinate + 2]);
    const double x2 = ParseCoordinate(g_texts[kFirstCoordinate + 3]);
    const double y2 = ParseCoordinate(g_texts[kFirstCoordinate + 4]);
    const double z2 = ParseCoordinate(g_texts[kFirstCoordinate + 5]);
    const AngleValue angle = AngleBetween(x1, y1, z1, x2, y2, z2);
    if (!angle.accepted) return kVectorRefused;

    std::string error;
    const std::optional<fittings::Fitting> fitting = fittings::FindFitting(Utf8(g_texts[kFittingName]), &error);
    if (!fitting) {
        Line("error", "fitting\t" + error);
        return kInputRefused;
    }
    double kerfMm = 0;
    if (!ReadKerf(&kerfMm)) {
        Line("error", "kerf");
        return kInputRefused;
    }
    const bool inInches = inches != 0;
    std::string angleText(kAngleTextCapacity, '\0');
    angleText.resize(static_cast<std::size_t>(WriteAngleNumber(angle.degrees, angleText.data()) - angleText.data()));
    Line("angle", angleText);
    Line("kerf", fittings::FormatMillimetres(kerfMm));
    FittingLines(*fitting, inInches);
    // The angle as the result box shows it, as korvath-angle marks it.
    const double shown = fittings::ShownDeflection(angle.degrees);
    const std::string_view refusal = fittings::DeflectionRefusal(shown);
    if (!refusal.empty()) {
        Line("refused", refusal);
        return kDeflectionRefused;
    }
    const fittings::CutMarks marks = fittings::MarksFor(shown, *fitting, kerfMm, stations);
    MarkLines(marks, inInches);
    KeepGeometry(marks, *fitting, kerfMm);
    return kMarks;
}

// Figure `index` (0-4, see KeepGeometry) of the last marks' drawing; NaN out of range.
extern "C" __attribute__((export_name("korvath_cut_geometry"))) double KorvathCutGeometry(unsigned index)
{
    return index < sizeof g_geometry / sizeof g_geometry[0] ? g_geometry[index] : __builtin_nan("");
}

// Every standard fitting the tables hold, one name a line ("NPS1/2-LR", "150A-SR",
// "DN100-5D"), table by table, size by size: the page's lists.
extern "C" __attribute__((export_name("korvath_cut_catalogue"))) void KorvathCutCatalogue()
{
    g_answer.clear();
    const auto offer = [](const std::string& name) {
        if (fittings::FindFitting(name, nullptr)) Key(name);
    };
    for (const fittings::AsmeRow& row : fittings::AsmeB169()) {
        for (const char* radiusClass : {"LR", "SR", "3D"}) offer("NPS" + std::string(row.nps) + "-" + radiusClass);
    }
    for (const fittings::KsRow& row : fittings::KsB1522()) {
        for (const char* radiusClass : {"LR", "SR"}) offer(std::to_string(row.aSize) + "A-" + radiusClass);
    }
    for (const fittings::EnRow& row : fittings::En10253()) {
        for (const char* radiusClass : {"2D", "3D", "5D"}) offer("DN" + std::to_string(row.dn) + "-" + radiusClass);
    }
}

// The bytes of the last answer, and how many there are.
extern "C" __attribute__((export_name("korvath_cut_answer"))) const char* KorvathCutAnswer()
{
    return g_answer.data();
}

extern "C" __attribute__((export_name("korvath_cut_answer_length"))) std::size_t KorvathCutAnswerLength()
{
    return g_answer.size();
}

// The module's sines, cosines and tangents only ever see angles below pi (MarksFor refuses a
// turn of 180 degrees or more before any is taken). wasi-libc reduces arguments beyond
// 2^20 pi/2 with a routine that brings 7 KB of code and tables of 2/pi into the module; in
// its place, this stops the module (a trap, which the page reports as an error) should such
// an argument ever come.
extern "C" int __rem_pio2_large(double*, double*, int, int, int)
{
    __builtin_trap();
}

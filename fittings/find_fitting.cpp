// Fitting names: NPS<size>-LR|SR|3D, <n>A-LR|SR, DN<n>-2D|3D|5D, R<mm>-OD<mm>.
#include "angle_kernel.h"
#include "fittings.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fittings {
namespace {

// Turns a typed elbow name into a Fitting: radius, outside diameter and a text saying where they
// come from. FindFitting capitalises the name and hands what follows the prefix to the finder of
// one family. The ASME, KS and EN finders check the class, then the size, then whether that row
// has a radius for the class, so a name wrong in several ways is refused for the first of these.
// The custom bend finder uses no table and takes both figures from the name itself. Refusals go
// through Refuse, the one place that writes the caller's error text, so on success that text keeps
// whatever it held before.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPi = 3.14159265358979323846264338327950288;
// Ends the refusal FindFitting gives when no family fits. Nothing ties it to the branches there,
// so a new family has to be added in both places.
constexpr std::string_view kFamilies =
    "names are NPS<size>-LR|SR|3D (ASME B16.9), <n>A-LR|SR (KS B 1522 / JIS B 2311), "
    "DN<n>-2D|3D|5D (EN 10253) and R<mm>-OD<mm> (any bend)";
constexpr std::string_view kAsmeStandard = "ASME B16.9";
constexpr std::string_view kKsStandard = "KS B 1522 / JIS B 2311";
constexpr std::string_view kEnStandard = "EN 10253";
// Longer numbers name no size of any table.
constexpr std::size_t kMostSizeDigits = 4;

// ASCII letters only: the names are ASCII, and other bytes stay as they are.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // A text shorter than the prefix is compared whole and simply differs; substr from 0 cannot
    // throw.
    return text.substr(0, prefix.size()) == prefix;
}

// Returns the empty result, so a finder can refuse in a single return statement. A null error
// drops the message.
std::optional<Fitting> Refuse(std::string* error, std::string message)
{
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
}

// "1/2" and "-SR" from "1/2-SR": the part before the last '-' and the class after it.
struct SizeAndClass {
    // Both are views into the capitalised string that FindFitting holds, so they must not outlive
    // that call. The finders copy what they keep into std::string.
    std::string_view size;
    std::string_view radiusClass;
};

SizeAndClass SplitClass(std::string_view rest)
{
    // The last dash, because ASME sizes contain dashes themselves: "1-1/4-LR" splits into "1-1/4"
    // and "LR". With no dash the class is empty, which the callers refuse as an unknown class.
    const std::size_t dash = rest.rfind('-');
    if (dash == std::string_view::npos) return {rest, {}};
    return {rest.substr(0, dash), rest.substr(dash + 1)};
}

// A size of up to four digits without a sign; -1 for anything else.
int SizeNumber(std::string_view digits)
{
    // Four digits keep the sum at 9999 or less, so the int cannot overflow. Leading zeros pass
    // within that limit: "0100" gives 100.
    if (digits.empty() || digits.size() > kMostSizeDigits) return -1;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The text in quotes, control characters shown as '?' so that a message stays one line.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"" + std::string(text) + "\"";
    // The test c >= 0 matters where char is signed: bytes of 0x80 and up are negative there and
    // would otherwise count as below ' ', breaking UTF-8 text into question marks.
    std::replace_if(quoted.begin(), quoted.end(), [](char c) { return c >= 0 && c < ' '; }, '?');
    return quoted;
}

// "no <what> in <standard>: <label> <sizes>", the sizes joined by ", ".
std::string NoSuchSize(std::string_view what, std::string_view standard, std::string_view label,
                       const std::string& sizes)
{
    // DN550-3D, for example, gives "no DN550-3D in EN 10253: 3D sizes: DN 15, 20, 25" and so on,
    // the label carrying the unit once for the whole list.
    return "no " + std::string(what) + " in " + std::string(standard) + ": " + std::string(label) +
           " " + sizes;
}

// Returns the first match, or null. The table is passed by value but the pointer is to one of its
// rows, so the rows must outlive the call, as the static array behind En10253 does.
template <typename Row, typename Matches>
const Row* FindRow(Table<Row> table, Matches matches)
{
    for (const Row& row : table) {
        if (matches(row)) return &row;
    }
    return nullptr;
}

// The labels of the rows that `has` accepts, joined by ", ".
template <typename Row, typename Has, typename Label>
std::string ListSizes(Table<Row> table, Has has, Label label)
{
    std::string list;
    for (const Row& row : table) {
        if (!has(row)) continue;
        if (!list.empty()) list += ", ";
        list += label(row);
    }
    return list;
}

// `fitting` with the 45 degree elbow its table gives (centre-to-end in mm; 0: none), which it
// trims from when that elbow is an arc from end to end.
Fitting With45(Fitting fitting, double centreToEnd45Mm)
{
    // Centre-to-end of a pure arc is R times the tangent of half its angle, here 22.5 degrees,
    // which is pi / 8.
    const double arcEnd = fitting.radiusMm * std::tan(kPi / 8);
    fitting.centreToEnd45Mm = centreToEnd45Mm;
    // The length is kept even when this is false. For NPS 1 LR, 22.4 against 15.8 mm differs by
    // 6.6, more than the 0.5 allowed, so no cut is made from that 45, yet its take-out is still
    // known. A length of 0 fails the first test.
    fitting.has45Elbow = centreToEnd45Mm > 0 && std::fabs(centreToEnd45Mm - arcEnd) <= kArcEndToleranceMm;
    return fitting;
}

// ---- ASME B16.9 by NPS

double AsmeRadius(const AsmeRow& row, RadiusClass radiusClass)
{
    // A result of 0 means the size is not made in this class; callers must test for it before
    // using the radius. Classes other than SR and 3D fall to long radius, and AsmeTable has to
    // choose the same way or the source text would name the wrong table.
    switch (radiusClass) {
    case RadiusClass::SR: return row.srInches;
    case RadiusClass::D3: return row.d3Inches;
    default: return row.lrInches;
    }
}

std::string_view AsmeTable(RadiusClass radiusClass)
{
    switch (radiusClass) {
    // The two escaped bytes are the degree sign in UTF-8. A hex escape runs on through any hex
    // digits after it, so the space that follows is what ends it.
    case RadiusClass::SR: return "Table 6.1-4, 90\xC2\xB0 short radius";
    case RadiusClass::D3: return "Table 6.1-6, 90\xC2\xB0 3D radius";
    default: return "Table 6.1-1, 90\xC2\xB0 long radius";
    }
}

std::optional<Fitting> FindAsme(std::string_view rest, std::string* error)
{
    const SizeAndClass parts = SplitClass(rest);
    RadiusClass radiusClass;
    if (parts.radiusClass == "LR") {
        radiusClass = RadiusClass::LR;
    } else if (parts.radiusClass == "SR") {
        radiusClass = RadiusClass::SR;
    } else if (parts.radiusClass == "3D") {
        radiusClass = RadiusClass::D3;
    } else {
        return Refuse(error, "no class " + Quoted(parts.radiusClass) +
                                 " of NPS elbows: LR, SR or 3D, as in NPS4-LR");
    }
    const std::string classText(parts.radiusClass);
    const auto label = [](const AsmeRow& row) { return std::string(row.nps); };
    // Sizes are compared as text, not as numbers, so they must be written as the table has them:
    // "1/2" can match, "0.5" cannot.
    const AsmeRow* row = FindRow(AsmeB169(), [&](const AsmeRow& r) { return r.nps == parts.size; });
    if (row == nullptr) {
        return Refuse(error, NoSuchSize("size NPS " + Quoted(parts.size), kAsmeStandard, "sizes: NPS",
                                        ListSizes(AsmeB169(), [](const AsmeRow&) { return true; }, label)));
    }
    const double radiusInches = AsmeRadius(*row, radiusClass);
    const std::string name = "NPS" + std::string(row->nps) + "-" + classText;
    // The size exists but not in this class, so the message lists just the sizes that have it,
    // using the same zero test.
    if (radiusInches == 0) {
        const auto has = [radiusClass](const AsmeRow& r) { return AsmeRadius(r, radiusClass) != 0; };
        return Refuse(error, NoSuchSize(name, kAsmeStandard, classText + " sizes: NPS",
                                        ListSizes(AsmeB169(), has, label)));
    }
    // Short radius has no 45 here; the 0 makes With45 leave has45Elbow false.
    const double centreToEnd45Inches = radiusClass == RadiusClass::LR   ? row->lr45Inches
                                       : radiusClass == RadiusClass::D3 ? row->d345Inches
                                                                        : 0;
    return With45(Fitting{name, radiusClass, radiusInches * kMillimetresPerInch, row->odInches * kMillimetresPerInch,
                          std::string(kAsmeStandard) + "-2018 " + std::string(AsmeTable(radiusClass)) + " A " +
                              FormatDecimals(radiusInches, 2) + " in; OD " + FormatDecimals(row->odInches, 3) +
                              " in, ASME B36.10M; both x 25.4"},
                  centreToEnd45Inches * kMillimetresPerInch);
}

// ---- KS B 1522 / JIS B 2311 by A size

std::optional<Fitting> FindKs(int aSize, std::string_view classText, std::string* error)
{
    const bool longRadius = classText == "LR";
    if (!longRadius && classText != "SR") {
        return Refuse(error, "no class " + Quoted(classText) + " of A-size elbows: LR or SR, as in 150A-LR");
    }
    // Used both for the chosen row and for the list of sizes in the refusal, so the two cannot
    // disagree on which column counts.
    const auto radiusOf = [longRadius](const KsRow& r) { return longRadius ? r.lrMm : r.srMm; };
    const auto label = [](const KsRow& r) { return std::to_string(r.aSize) + "A"; };
    // Sizes without any elbow are pipe sizes only.
    const KsRow* row = FindRow(KsB1522(), [aSize](const KsRow& r) { return r.aSize == aSize && r.lrMm != 0; });
    if (row == nullptr) {
        return Refuse(error, NoSuchSize("elbow of size " + std::to_string(aSize) + "A", kKsStandard, "sizes:",
                                        ListSizes(KsB1522(), [](const KsRow& r) { return r.lrMm != 0; }, label)));
    }
    const std::string name = label(*row) + "-" + std::string(classText);
    const double radius = radiusOf(*row);
    // Only SR can get here, since the row search above already left out rows whose long radius is
    // 0.
    if (radius == 0) {
        return Refuse(error, NoSuchSize(name, kKsStandard, std::string(classText) + " sizes:",
                                        ListSizes(KsB1522(), [&](const KsRow& r) { return radiusOf(r) != 0; },
                                                  label)));
    }
    return With45(Fitting{name, longRadius ? RadiusClass::LR : RadiusClass::SR, radius, row->odMm,
                          std::string(kKsStandard) + " 90\xC2\xB0 " + (longRadius ? "long" : "short") + " F " +
                              FormatDecimals(radius, 1) + " mm; OD " + FormatDecimals(row->odMm, 1) +
                              " mm, KS D 3507 / JIS G 3452"},
                  longRadius ? row->lr45Mm : 0);
}

// ---- EN 10253 by DN

double EnRadius(const EnRow& row, RadiusClass radiusClass)
{
    // As in AsmeRadius, 0 means no such elbow. Each row of the EN table has a 2D radius, so the
    // zeros occur in 3D and 5D alone.
    switch (radiusClass) {
    case RadiusClass::En3D: return row.r3dMm;
    case RadiusClass::En5D: return row.r5dMm;
    default: return row.r2dMm;
    }
}

std::optional<Fitting> FindEn(std::string_view rest, std::string* error)
{
    const SizeAndClass parts = SplitClass(rest);
    RadiusClass radiusClass;
    if (parts.radiusClass == "2D") {
        radiusClass = RadiusClass::En2D;
    } else if (parts.radiusClass == "3D") {
        radiusClass = RadiusClass::En3D;
    } else if (parts.radiusClass == "5D") {
        radiusClass = RadiusClass::En5D;
    } else {
        return Refuse(error, "no class " + Quoted(parts.radiusClass) +
                                 " of DN elbows: 2D, 3D or 5D, as in DN100-2D");
    }
    const std::string classText(parts.radiusClass);
    const auto label = [](const EnRow& r) { return std::to_string(r.dn); };
    // An unreadable size becomes -1, which equals no DN, so it ends in the same refusal as an
    // unknown size and is quoted there as text.
    const int dn = SizeNumber(parts.size);
    const EnRow* row = FindRow(En10253(), [dn](const EnRow& r) { return r.dn == dn; });
    if (row == nullptr) {
        return Refuse(error, NoSuchSize("size DN " + Quoted(parts.size), kEnStandard, "sizes: DN",
                                        ListSizes(En10253(), [](const EnRow&) { return true; }, label)));
    }
    // The name is built from the row, not from the input, so "dn0100-2d" comes back as DN100-2D.
    const std::string name = "DN" + label(*row) + "-" + classText;
    const double radius = EnRadius(*row, radiusClass);
    if (radius == 0) {
        const auto has = [radiusClass](const EnRow& r) { return EnRadius(r, radiusClass) != 0; };
        return Refuse(error, NoSuchSize(name, kEnStandard, classText + " sizes: DN", ListSizes(En10253(), has, label)));
    }
    // Does not go through With45, so has45Elbow stays false and centreToEnd45Mm 0, their defaults.
    return Fitting{name, radiusClass, radius, row->odMm,
                   std::string(kEnStandard) + " type " + classText + " R " + FormatDecimals(radius, 0) +
                       " mm; OD " + FormatDecimals(row->odMm, 1) + " mm, EN 10220"};
}

// ---- R<mm>-OD<mm>

// A plain decimal: digits with at most one point, at least one digit.
bool IsPlainDecimal(std::string_view text)
{
    // ".5" and "5." pass; an empty text and a lone "." fail for want of a digit. Signs and
    // exponents are refused, as in "-5" or "1E3".
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::optional<Fitting> FindCustom(std::string_view upper, std::string* error)
{
    // In "R152.4-OD114.3" the separator is at 6: the radius is the 5 characters from 1, "152.4",
    // and the diameter starts at 9, "114.3". The caller has checked the leading R, so the
    // separator is never at 0 and the subtraction below cannot wrap.
    const std::size_t separator = upper.find("-OD");
    const std::string_view radiusText = upper.substr(1, separator - 1);
    const std::string_view diameterText =
        separator == std::string_view::npos ? std::string_view{} : upper.substr(separator + 3);
    if (separator == std::string_view::npos || !IsPlainDecimal(radiusText) || !IsPlainDecimal(diameterText)) {
        return Refuse(error, "a bend is named R<mm>-OD<mm> with plain decimals, as in R152.4-OD114.3, not " +
                                 Quoted(upper));
    }
    const double radius = ReadCoordinate(radiusText).value;
    const double diameter = ReadCoordinate(diameterText).value;
    // The decimal check sets no limit on length, so a long run of digits can exceed what a double
    // holds.
    if (!std::isfinite(radius) || !std::isfinite(diameter)) {
        return Refuse(error, "no bend " + Quoted(upper) + ": too large");
    }
    // The throat runs at radius R - OD/2, which must stay above 0: R50-OD100 is refused because 50
    // is not more than 50, while R51-OD100 passes.
    if (!(diameter > 0) || !(radius > diameter / 2)) {
        return Refuse(error, "no bend " + std::string(upper) + ": R must be more than OD/2 (" +
                                 FormatDecimals(diameter / 2, 2) + " mm) and OD more than 0");
    }
    return Fitting{std::string(upper), RadiusClass::Custom, radius, diameter, "R and OD as typed"};
}

} // namespace

std::optional<Fitting> FindFitting(std::string_view name, std::string* error)
{
    // Must live until the finder returns, as everything passed on is a view into it.
    const std::string upper = Upper(name);
    const std::string_view text = upper;
    if (StartsWith(text, "NPS")) return FindAsme(text.substr(3), error);
    if (StartsWith(text, "DN")) return FindEn(text.substr(2), error);
    // An R name without "-OD" falls through to the general refusal, which lists the families.
    if (StartsWith(text, "R") && text.find("-OD") != std::string_view::npos) return FindCustom(text, error);
    const std::size_t letter = text.find("A-");
    if (letter != std::string_view::npos) {
        // "150A-LR" has its letter at 3, giving size 150 and class "LR". Text before the letter
        // that is not a plain number gives -1 and goes on to the general refusal.
        const int aSize = SizeNumber(text.substr(0, letter));
        if (aSize >= 0) return FindKs(aSize, text.substr(letter + 2), error);
    }
    // Quotes the name as typed, not the capitalised copy.
    return Refuse(error, "unknown fitting " + Quoted(name) + ": " + std::string(kFamilies));
}

} // namespace fittings

// FindFitting on any bytes: either a fitting or a one-line reason, never both; a fitting is a
// possible bend (0 < OD/2 < R, finite), and its canonical name, in any case, names it again.
#include "fittings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Fail(const char* what, const std::string& name)
{
    // The printed name stops at its first zero byte, though the tested one may go on.
    std::fprintf(stderr, "%s: \"%s\"\n", what, name.c_str());
    std::abort();
}

// Changes ASCII letters only, so the result does not depend on the locale and other bytes survive.
std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The explicit size keeps zero bytes inside the name.
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<fittings::Fitting> fitting = fittings::FindFitting(name, &error);
    if (!fitting) {
        if (error.empty()) Fail("refused without a reason", name);
        if (error.find('\n') != std::string::npos || error.find('\r') != std::string::npos) {
            Fail("reason of more than one line", name);
        }
        // A refusal with a proper reason is a valid outcome, and there is no fitting left to
        // check.
        return 0;
    }
    if (!error.empty()) Fail("a fitting and a reason", name);
    const double radius = fitting->radiusMm;
    const double diameter = fitting->outsideDiameterMm;
    // The negated comparisons also catch NaN, which fails every ordering. A radius of 19 with a
    // diameter of 40 aborts, since 19 is not above 20.
    if (!std::isfinite(radius) || !(diameter > 0) || !(radius > diameter / 2)) Fail("impossible bend", name);
    const std::optional<fittings::Fitting> again = fittings::FindFitting(Lower(fitting->name), nullptr);
    // The numbers are compared exactly, since both lookups should reach the same fitting and no
    // rounding lies between them.
    if (!again || again->name != fitting->name || again->radiusMm != radius ||
        again->outsideDiameterMm != diameter) {
        Fail("canonical name names another fitting", name);
    }
    const fittings::CutMarks marks = fittings::MarksFor(60, *fitting, 0, 8);
    // Equal neighbouring marks pass, but the throat must be above zero, and a NaN in any mark
    // aborts.
    if (!(marks.throatMm > 0) || !(marks.heelMm >= marks.centreMm) || !(marks.centreMm >= marks.throatMm)) {
        Fail("marks out of order", name);
    }
    return 0;
}

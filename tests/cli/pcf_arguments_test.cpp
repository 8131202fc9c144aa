#include "arguments.h"

#include <gtest/gtest.h>

namespace {

struct PcfArgumentsCase {
    std::vector<std::u16string> arguments;
    CommandKind kind;
    std::vector<std::size_t> files;
    bool summary = false;
    fittings::PipeSeries series = fittings::PipeSeries::Asme;
};

// Columns: arguments, expected command, indexes of the FILE arguments, --summary, --pipe-od.
const PcfArgumentsCase kPcfCases[] = {
    {{u"--pcf"}, CommandKind::Pcf, {}},
    {{u"--pcf", u"-"}, CommandKind::Pcf, {1}},
    {{u"--pcf", u"a.pcf", u"-", u"b.pcf"}, CommandKind::Pcf, {1, 2, 3}},
    // Five files are not six coordinates.
    {{u"--pcf", u"a", u"b", u"c", u"d", u"e"}, CommandKind::Pcf, {1, 2, 3, 4, 5}},
    {{u"--pcf", u"a", u"--summary"}, CommandKind::Pcf, {1}, true},
    {{u"--pcf", u"--pipe-od", u"en", u"a"}, CommandKind::Pcf, {3}, false, fittings::PipeSeries::En},
    {{u"--pcf", u"a", u"--pipe-od=ks", u"--summary"}, CommandKind::Pcf, {1}, true, fittings::PipeSeries::Ks},
    {{u"--pcf", u"--pipe-od", u"asme"}, CommandKind::Pcf, {}, false, fittings::PipeSeries::Asme},
    {{u"--pcf", u"--", u"--summary", u"-"}, CommandKind::Pcf, {2, 3}},
    {{u"--pcf", u"--pipe-od"}, CommandKind::UsageError, {}},
    {{u"--pcf", u"--pipe-od", u"din"}, CommandKind::UsageError, {}},
    {{u"--pcf", u"--pipe-od=EN"}, CommandKind::UsageError, {}},
    {{u"--pcf", u"--strict"}, CommandKind::UsageError, {}},
    {{u"--summary", u"--pcf"}, CommandKind::UsageError, {}},
};

TEST(PcfArgumentsTest, ParsesEachForm)
{
    for (std::size_t i = 0; i < std::size(kPcfCases); ++i) {
        const PcfArgumentsCase& c = kPcfCases[i];
        const Command command = ParseArguments(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << "case " << i;
        if (command.kind != CommandKind::Pcf) continue;
        EXPECT_EQ(command.pcfFiles, c.files) << "case " << i;
        EXPECT_EQ(command.pcfSummary, c.summary) << "case " << i;
        EXPECT_EQ(command.pipeSeries, c.series) << "case " << i;
    }
}

} // namespace

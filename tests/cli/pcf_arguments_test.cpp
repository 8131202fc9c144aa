#include "arguments.h"

#include <gtest/gtest.h>

namespace {

struct PcfArgumentsCase {
    std::vector<std::u16string> arguments;
    CommandKind kind;
    std::vector<std::size_t> files;
    bool summary = false;
    fittings::PipeSeries series = fittings::PipeSeries::Asme;
    std::string mistake{};
};

// Columns: arguments, expected command, indexes of the FILE arguments, --summary, --pipe-od,
// the mistake a usage error names.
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
    // Options anywhere, before or after the files; "--" ends them.
    {{u"a.pcf", u"--summary", u"--pcf", u"-"}, CommandKind::Pcf, {0, 3}, true},
    {{u"--pcf", u"--", u"-x.pcf"}, CommandKind::Pcf, {2}},
    {{u"--pcf", u"--pipe-od"}, CommandKind::UsageError, {}, false, {}, "--pipe-od needs a value"},
    {{u"--pcf", u"--pipe-od", u"din"}, CommandKind::UsageError, {}, false, {}, "--pipe-od: din is not asme, en or ks"},
    {{u"--pcf", u"--pipe-od=EN"}, CommandKind::UsageError, {}, false, {}, "--pipe-od: EN is not asme, en or ks"},
    {{u"--pcf", u"--summary=yes"}, CommandKind::UsageError, {}, false, {}, "--summary takes no value"},
    {{u"--pcf", u"--strict"}, CommandKind::UsageError, {}, false, {}, "--strict does not go with --pcf"},
    {{u"--csv", u"--pcf", u"a"}, CommandKind::UsageError, {}, false, {}, "--csv does not go with --pcf"},
    {{u"--pcf", u"--elbow", u"NPS4-LR"}, CommandKind::UsageError, {}, false, {}, "--elbow does not go with --pcf"},
    {{u"--pcf", u"--jobs", u"2"}, CommandKind::UsageError, {}, false, {}, "--jobs does not go with --pcf"},
    {{u"--pcf", u"-s", u"a"}, CommandKind::UsageError, {}, false, {}, "unknown option -s"},
    {{u"--summary", u"a"}, CommandKind::UsageError, {}, false, {}, "--summary works only with --pcf"},
    {{u"--csv", u"--pipe-od", u"en"}, CommandKind::UsageError, {}, false, {}, "--pipe-od works only with --pcf"},
};

TEST(PcfArgumentsTest, ParsesEachForm)
{
    for (std::size_t i = 0; i < std::size(kPcfCases); ++i) {
        const PcfArgumentsCase& c = kPcfCases[i];
        const Command command = ParseArguments(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << "case " << i;
        EXPECT_EQ(command.mistake, c.mistake) << "case " << i;
        if (command.kind != CommandKind::Pcf) continue;
        EXPECT_EQ(command.operands, c.files) << "case " << i;
        EXPECT_EQ(command.pcfSummary, c.summary) << "case " << i;
        EXPECT_EQ(command.pipeSeries, c.series) << "case " << i;
    }
}

} // namespace

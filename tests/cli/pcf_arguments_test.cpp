/*
 * Checks how ParseArguments reads the --pcf command, with and without --cut-list, and which
 * message it gives for options that do not fit together. Two tables drive two tests: one covers
 * the files, the summary and the pipe series, the other the cut list's measures and switches. Both
 * tests compare the mistake in each row, but look at the parsed values only where a valid command
 * makes them meaningful. Nothing is opened or read, so the file names are arbitrary text.
 */
#include "arguments.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One --pcf argument list and its expected result. The members after files have defaults, so a row
// states only what departs from a plain command.
struct PcfArgumentsCase {
    std::vector<std::u16string> arguments;
    CommandKind kind;
    // Positions in the whole argument list, counted from 0, not a count of files. In --pcf
    // --pipe-od en a the file is at 3, as the option and its value take 1 and 2; a "--" takes a
    // position as well.
    std::vector<std::size_t> files;
    bool summary = false;
    // Usage-error rows write {} here to get to the mistake; the series is not compared when
    // parsing fails.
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
        // A usage error leaves no files or options worth comparing. The test is on the parsed
        // kind, so a row wrongly accepted as Pcf has these values checked too.
        if (command.kind != CommandKind::Pcf) continue;
        EXPECT_EQ(command.operands, c.files) << "case " << i;
        EXPECT_EQ(command.pcfSummary, c.summary) << "case " << i;
        EXPECT_EQ(command.pipeSeries, c.series) << "case " << i;
    }
}

// One argument list with its cut-list values. Rows that expect a mistake fill the numbers with
// zeros that are not compared.
struct CutListArgumentsCase {
    std::vector<std::u16string> arguments;
    double gapMm;
    // nullopt means that --stock was not given, which differs from a length of 0: --stock 0 is
    // refused with a message.
    std::optional<double> stockMm;
    double kerfMm;
    bool inches;
    bool materials;
    std::string mistake{};
};

// Columns: arguments, --gap, --stock, --kerf, --units in, --materials, the mistake a usage
// error names. --kerf and --units go with --cut-list as with --elbow; the cut list's own
// options need it.
const CutListArgumentsCase kCutListCases[] = {
    {{u"--pcf", u"--cut-list", u"a.pcf"}, 0, std::nullopt, 0, false, false},
    {{u"a.pcf", u"--gap", u"3", u"--cut-list", u"--stock=6000", u"--kerf", u"2.5", u"--pcf"}, 3, 6000, 2.5, false, false},
    {{u"--pcf", u"--cut-list", u"--units", u"in", u"--materials", u"--gap", u"0"}, 0, std::nullopt, 0, true, true},
    {{u"--pcf", u"--gap", u"3", u"a"}, 0, std::nullopt, 0, false, false, "--gap works only with --cut-list"},
    {{u"--pcf", u"--kerf", u"3", u"a"}, 0, std::nullopt, 0, false, false, "--kerf works only with --cut-list"},
    {{u"--pcf", u"--materials"}, 0, std::nullopt, 0, false, false, "--materials works only with --cut-list"},
    {{u"--stock", u"6000", u"a"}, 0, std::nullopt, 0, false, false, "--stock works only with --line or --pcf --cut-list"},
    {{u"--cut-list", u"a"}, 0, std::nullopt, 0, false, false, "--cut-list works only with --pcf"},
    {{u"--pcf", u"--cut-list", u"--summary"}, 0, std::nullopt, 0, false, false, "--summary does not go with --cut-list"},
    {{u"--pcf", u"--cut-list", u"--gap", u"-1"}, 0, std::nullopt, 0, false, false, "--gap: -1 is not 0 or more millimetres"},
    {{u"--pcf", u"--cut-list", u"--stock", u"0"}, 0, std::nullopt, 0, false, false, "--stock: 0 is not a length of more than 0 millimetres"},
    {{u"--pcf", u"--cut-list", u"--stock", u"1e999"}, 0, std::nullopt, 0, false, false,
     "--stock: 1e999 is not a length of more than 0 millimetres"},
    {{u"--pcf", u"--cut-list", u"--gap"}, 0, std::nullopt, 0, false, false, "--gap needs a value"},
    {{u"--pcf", u"--cut-list", u"--elbow", u"NPS4-LR"}, 0, std::nullopt, 0, false, false, "--elbow does not go with --pcf"},
};

TEST(PcfArgumentsTest, ParsesTheCutList)
{
    for (std::size_t i = 0; i < std::size(kCutListCases); ++i) {
        const CutListArgumentsCase& c = kCutListCases[i];
        const Command command = ParseArguments(c.arguments);
        EXPECT_EQ(command.mistake, c.mistake) << "case " << i;
        // Beyond this point the row must be a valid cut list, so kind and cutList need no columns
        // of their own.
        if (!c.mistake.empty()) continue;
        EXPECT_EQ(command.kind, CommandKind::Pcf) << "case " << i;
        EXPECT_TRUE(command.cutList) << "case " << i;
        // Exact comparison of doubles works because the values in the table, such as 3, 2.5 and
        // 6000, have exact binary forms.
        EXPECT_EQ(command.gapMm, c.gapMm) << "case " << i;
        EXPECT_EQ(command.stockMm, c.stockMm) << "case " << i;
        // The kerf and the inch switch are kept in command.elbow, though no --elbow is given. It
        // may be unset when neither option was used, so it is tested before it is read, and unset
        // counts as a kerf of 0 and millimetres.
        EXPECT_EQ(command.elbow ? command.elbow->kerfMm : 0, c.kerfMm) << "case " << i;
        EXPECT_EQ(command.elbow && command.elbow->inches, c.inches) << "case " << i;
        EXPECT_EQ(command.materials, c.materials) << "case " << i;
    }
}

} // namespace

#include "arguments.h"

#include <gtest/gtest.h>

namespace {

struct ArgumentsCase {
    std::vector<std::u16string> arguments;
    CommandKind kind;
    std::optional<std::size_t> inputFile;
    bool strict = false;
    std::size_t jobs = 0;
};

// Columns: arguments, expected command, expected index of the CSV input file, --strict,
// --jobs (0 without).
const ArgumentsCase kArgumentsCases[] = {
    {{u"0", u"0", u"-100", u"200", u"500", u"-300"}, CommandKind::Angle, std::nullopt},
    {{u"--csv", u"", u"", u"", u"", u""}, CommandKind::Angle, std::nullopt},
    {{u"--help", u"1", u"2", u"3", u"4", u"5"}, CommandKind::Angle, std::nullopt},
    {{u"--csv"}, CommandKind::Csv, std::nullopt},
    {{u"--csv", u"-"}, CommandKind::Csv, std::nullopt},
    {{u"--csv", u"lines.csv"}, CommandKind::Csv, std::size_t{1}},
    {{u"--csv", u"--help"}, CommandKind::Csv, std::size_t{1}},
    {{u"--csv", u"--strict"}, CommandKind::Csv, std::nullopt, true},
    {{u"--csv", u"--strict", u"lines.csv"}, CommandKind::Csv, std::size_t{2}, true},
    {{u"--csv", u"lines.csv", u"--strict"}, CommandKind::Csv, std::size_t{1}, true},
    {{u"--csv", u"-", u"--strict"}, CommandKind::Csv, std::nullopt, true},
    {{u"--strict", u"--csv"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"--strict", u"a", u"b"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"--jobs", u"1"}, CommandKind::Csv, std::nullopt, false, 1},
    {{u"--csv", u"--jobs=64", u"--strict", u"a"}, CommandKind::Csv, std::size_t{3}, true, 64},
    {{u"--csv", u"a", u"--jobs", u"8"}, CommandKind::Csv, std::size_t{1}, false, 8},
    {{u"--csv", u"--jobs"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"--jobs", u"0"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"--jobs", u"65"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"--jobs", u"-1"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"--jobs=", u"a"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"--jobs=2x"}, CommandKind::UsageError, std::nullopt},
    {{u"--help"}, CommandKind::Help, std::nullopt},
    {{u"--version"}, CommandKind::Version, std::nullopt},
    {{}, CommandKind::UsageError, std::nullopt},
    {{u"1", u"2", u"3", u"4", u"5"}, CommandKind::UsageError, std::nullopt},
    {{u"1", u"2", u"3", u"4", u"5", u"6", u"7"}, CommandKind::UsageError, std::nullopt},
    {{u"--csv", u"a", u"b"}, CommandKind::UsageError, std::nullopt},
    {{u"--help", u"x"}, CommandKind::UsageError, std::nullopt},
    {{u"--verbose"}, CommandKind::UsageError, std::nullopt},
    {{u"-h"}, CommandKind::UsageError, std::nullopt},
};

TEST(ArgumentsTest, ParsesEachForm)
{
    for (std::size_t i = 0; i < std::size(kArgumentsCases); ++i) {
        const ArgumentsCase& c = kArgumentsCases[i];
        const Command command = ParseArguments(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << "case " << i;
        EXPECT_EQ(command.inputFile, c.inputFile) << "case " << i;
        EXPECT_EQ(command.strict, c.strict) << "case " << i;
        EXPECT_EQ(command.jobs, c.jobs) << "case " << i;
    }
}

} // namespace

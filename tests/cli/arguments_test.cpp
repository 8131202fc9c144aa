/*
 * Checks command-line parsing and column-list parsing through tables of cases, each walked by one
 * test. Two tables hold input that must be accepted, with the parsed result expected; the other
 * two hold input that must be refused, with the exact wording of the mistake. The argument tests
 * go through ParseArguments and the column tests through ParseFieldChoice, whose mistakes reappear
 * behind "--fields: " in the argument table. The cases share no state, so a row can be added
 * without regard to its neighbours.
 */
#include "arguments.h"

#include <gtest/gtest.h>

namespace {

// Rows fill the fields by position, so a new field belongs at the end, with a default, or every
// longer row shifts. The defaults let a row stop at its last interesting value.
struct ArgumentsCase {
    std::vector<std::u16string> arguments;
    CommandKind kind;
    // Positions in `arguments`, options and "--" counted: after a leading "--strict" the six
    // coordinates are 1 to 6, and with "--strict" in fourth place they are 0, 1, 2, 4, 5, 6.
    std::vector<std::size_t> operands = {};
    // Stays empty for "-", although "-" is still listed as an operand: {"--csv", "-"} gives
    // operands {1} and no input file, while "lines.csv" in its place gives both.
    std::optional<std::size_t> inputFile = std::nullopt;
    bool strict = false;
    bool warnings = false;
    // Zero can stand for an absent option because "--jobs 0" is itself refused; accepted values
    // run from 1 to 64.
    std::size_t jobs = 0;
};

// Columns: arguments, expected command, operands (indexes), index of the CSV input file,
// --strict, --warnings, --jobs (0 without).
const ArgumentsCase kArgumentsCases[] = {
    {{u"0", u"0", u"-100", u"200", u"500", u"-300"}, CommandKind::Angle, {0, 1, 2, 3, 4, 5}},
    {{u"", u" ", u"-.5", u"-", u"-,5", u"벡터"}, CommandKind::Angle, {0, 1, 2, 3, 4, 5}},
    {{u"--strict", u"1,9", u"0", u"0", u"0", u"1", u"0"}, CommandKind::Angle, {1, 2, 3, 4, 5, 6}, std::nullopt, true},
    {{u"1", u"0", u"0", u"--strict", u"0", u"1", u"0"}, CommandKind::Angle, {0, 1, 2, 4, 5, 6}, std::nullopt, true},
    {{u"--", u"-x", u"0", u"0", u"0", u"1", u"0"}, CommandKind::Angle, {1, 2, 3, 4, 5, 6}},
    {{u"--csv"}, CommandKind::Csv},
    {{u"--csv", u"-"}, CommandKind::Csv, {1}},
    {{u"--csv", u"lines.csv"}, CommandKind::Csv, {1}, std::size_t{1}},
    {{u"lines.csv", u"--csv"}, CommandKind::Csv, {0}, std::size_t{0}},
    {{u"--csv", u"--strict"}, CommandKind::Csv, {}, std::nullopt, true},
    {{u"--strict", u"--csv"}, CommandKind::Csv, {}, std::nullopt, true},
    {{u"--csv", u"--strict", u"lines.csv"}, CommandKind::Csv, {2}, std::size_t{2}, true},
    {{u"--csv", u"lines.csv", u"--strict"}, CommandKind::Csv, {1}, std::size_t{1}, true},
    {{u"--csv", u"--", u"--strict"}, CommandKind::Csv, {2}, std::size_t{2}},
    {{u"--csv", u"--warnings", u"-"}, CommandKind::Csv, {2}, std::nullopt, false, true},
    {{u"--csv", u"--jobs", u"1"}, CommandKind::Csv, {}, std::nullopt, false, false, 1},
    {{u"--jobs=64", u"--strict", u"a", u"--csv"}, CommandKind::Csv, {2}, std::size_t{2}, true, false, 64},
    {{u"--csv", u"a", u"--jobs", u"8"}, CommandKind::Csv, {1}, std::size_t{1}, false, false, 8},
    {{u"--help"}, CommandKind::Help},
    {{u"--help", u"x"}, CommandKind::Help},
    {{u"--csv", u"--version", u"--bogus"}, CommandKind::Version},
};

TEST(ArgumentsTest, ParsesEachForm)
{
    // Failures name the row by its index from 0, as the rows carry no name of their own.
    for (std::size_t i = 0; i < std::size(kArgumentsCases); ++i) {
        const ArgumentsCase& c = kArgumentsCases[i];
        const Command command = ParseArguments(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << "case " << i << ", mistake: " << command.mistake;
        // For these two the kind is all that is promised: in {"--help", "x"} the row leaves the
        // operands at their default and makes no claim about "x".
        if (command.kind == CommandKind::Help || command.kind == CommandKind::Version) continue;
        EXPECT_EQ(command.operands, c.operands) << "case " << i;
        EXPECT_EQ(command.inputFile, c.inputFile) << "case " << i;
        EXPECT_EQ(command.strict, c.strict) << "case " << i;
        EXPECT_EQ(command.warnings, c.warnings) << "case " << i;
        EXPECT_EQ(command.jobs, c.jobs) << "case " << i;
    }
}

// Columns: arguments, the mistake named.
const std::pair<std::vector<std::u16string>, const char*> kMistakeCases[] = {
    {{}, "no coordinates given"},
    {{u"1", u"2", u"3", u"4", u"5"}, "5 coordinates given, 6 needed"},
    {{u"1", u"2", u"3", u"4", u"5", u"6", u"7"}, "7 coordinates given, 6 needed"},
    {{u"--strict", u"1"}, "1 coordinate given, 6 needed"},
    {{u"--bogus"}, "unknown option --bogus"},
    {{u"-h"}, "unknown option -h"},
    {{u"--bogus=1", u"--help"}, "unknown option --bogus=1"},
    {{u"--verbose", u"1", u"2", u"3", u"4", u"5"}, "unknown option --verbose"},
    {{u"--csv", u"--jobs", u"0"}, "--jobs: 0 is not 1 to 64"},
    {{u"--csv", u"--jobs", u"65"}, "--jobs: 65 is not 1 to 64"},
    {{u"--csv", u"--jobs", u"-1"}, "--jobs: -1 is not 1 to 64"},
    {{u"--csv", u"--jobs=2x"}, "--jobs: 2x is not 1 to 64"},
    {{u"--csv", u"--jobs=0004"}, "--jobs: 0004 is not 1 to 64"},
    {{u"--csv", u"--jobs"}, "--jobs needs a value"},
    {{u"--csv", u"--strict=yes"}, "--strict takes no value"},
    {{u"--csv", u"a.csv", u"b.csv"}, "--csv reads one FILE, 2 given"},
    {{u"--jobs", u"2", u"1", u"0", u"0", u"0", u"1", u"0"}, "--jobs works only with --csv"},
    {{u"--fields", u"2-7", u"1", u"0", u"0", u"0", u"1", u"0"}, "--fields works only with --csv"},
    {{u"--warnings", u"1", u"0", u"0", u"0", u"1", u"0"}, "--warnings works only with --csv"},
    {{u"--csv", u"--fields", u"2-8"}, "--fields: 2-8 names 7 columns, 6 needed"},
    {{u"--csv", u"--fields="}, "--fields:  is not a list of columns such as 2-7 or 3,4,5,7,8,9 "
                                "(columns count from 1 to 16384)"},
};

// The kind is checked as well as the text, so a mistake reported under another command kind fails
// too. Of several arguments the earlier one decides: "--bogus=1" before "--help" is a usage error,
// whereas "--version" before "--bogus" is accepted in the table above.
TEST(ArgumentsTest, NamesTheMistake)
{
    for (const auto& [arguments, mistake] : kMistakeCases) {
        const Command command = ParseArguments(arguments);
        EXPECT_EQ(command.kind, CommandKind::UsageError) << "mistake: " << mistake;
        EXPECT_EQ(command.mistake, mistake);
    }
}

struct FieldsCase {
    const char* list;
    // In the order the list gives them, not sorted: "5-7,2-4" becomes 4, 5, 6, 1, 2, 3.
    std::array<std::size_t, kFieldCount> columns;  // from 0
    // The highest chosen column counted from 1, wherever it stands in the list: 7 for "5-7,2-4",
    // though that list ends at column 4.
    std::size_t leastFields;
};

// Columns: list, expected columns counted from 0, fields a line needs.
const FieldsCase kFieldsCases[] = {
    {"1-6", {0, 1, 2, 3, 4, 5}, 6},
    {"2-7", {1, 2, 3, 4, 5, 6}, 7},
    {"3,4,5,7,8,9", {2, 3, 4, 6, 7, 8}, 9},
    {"5-7,2-4", {4, 5, 6, 1, 2, 3}, 7},
    {"1,2,3,16382-16384", {0, 1, 2, 16381, 16382, 16383}, 16384},
};

TEST(FieldChoiceTest, ReadsListsOfColumns)
{
    for (const FieldsCase& c : kFieldsCases) {
        std::string mistake;
        const std::optional<FieldChoice> choice = ParseFieldChoice(c.list, mistake);
        // An ASSERT, since it leaves the test on failure: the lines below dereference `choice`,
        // which must not be empty. The remaining rows are then not run.
        ASSERT_TRUE(choice.has_value()) << "list: " << c.list << ", mistake: " << mistake;
        EXPECT_EQ(choice->columns, c.columns) << "list: " << c.list;
        EXPECT_EQ(choice->leastFields, c.leastFields) << "list: " << c.list;
    }
}

// Columns: list, the mistake named.
const std::pair<const char*, const char*> kFieldsMistakes[] = {
    {"2-6", "2-6 names 5 columns, 6 needed"},
    {"1-16384", "1-16384 names 16384 columns, 6 needed"},
    {"1", "1 names 1 column, 6 needed"},
    {"1,2,3,4,5,5", "1,2,3,4,5,5 names column 5 twice"},
    {"1-3,3-5", "1-3,3-5 names column 3 twice"},
    {"0-5", "0-5 is not a list of columns such as 2-7 or 3,4,5,7,8,9 (columns count from 1 to 16384)"},
    {"7-2", "7-2 is not a list of columns such as 2-7 or 3,4,5,7,8,9 (columns count from 1 to 16384)"},
    {"1,2,3,4,5,16385", "1,2,3,4,5,16385 is not a list of columns such as 2-7 or 3,4,5,7,8,9 (columns count from 1 to 16384)"},
    {"1,2,3,,4,5", "1,2,3,,4,5 is not a list of columns such as 2-7 or 3,4,5,7,8,9 (columns count from 1 to 16384)"},
    {"2-7,", "2-7, is not a list of columns such as 2-7 or 3,4,5,7,8,9 (columns count from 1 to 16384)"},
    {"B-G", "B-G is not a list of columns such as 2-7 or 3,4,5,7,8,9 (columns count from 1 to 16384)"},
    {" 2-7", " 2-7 is not a list of columns such as 2-7 or 3,4,5,7,8,9 (columns count from 1 to 16384)"},
};

TEST(FieldChoiceTest, NamesTheMistake)
{
    for (const auto& [list, expected] : kFieldsMistakes) {
        // Fresh for each row, so that text left by an earlier row cannot pass for this one's.
        std::string mistake;
        EXPECT_FALSE(ParseFieldChoice(list, mistake).has_value()) << "list: " << list;
        EXPECT_EQ(mistake, expected) << "list: " << list;
    }
}

} // namespace

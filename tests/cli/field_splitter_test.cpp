#include "field_splitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SplitCase {
    const char* line;
    char separator;                    // '\0': the line does not split into six fields
    std::vector<std::string_view> fields;
};

// Columns: line, expected separator, expected fields as they stand in the line.
const SplitCase kSplitCases[] = {
    {"1\t2\t3\t4\t5\t6", '\t', {"1", "2", "3", "4", "5", "6"}},
    {"1;2;3;4;5;6", ';', {"1", "2", "3", "4", "5", "6"}},
    {"1,2,3,4,5,6", ',', {"1", "2", "3", "4", "5", "6"}},
    {";;;;;", ';', {"", "", "", "", "", ""}},
    {" 1 ; 2;3 ;4;5;6 ", ';', {" 1 ", " 2", "3 ", "4", "5", "6 "}},
    // decimal commas in a semicolon line are field text
    {"1,5;2;3,25;4;5;6", ';', {"1,5", "2", "3,25", "4", "5", "6"}},
    // a tab line wins over five semicolons in its fields
    {"a;b\t2\t3\t4;c;d;e\t5\t6", '\t', {"a;b", "2", "3", "4;c;d;e", "5", "6"}},
    // lines longer than the sixteen bytes examined at a time, separators at their edges
    {"123456789012345;2;3;4;5;6", ';', {"123456789012345", "2", "3", "4", "5", "6"}},
    {"1234567890123456;2;3;4;5;6", ';', {"1234567890123456", "2", "3", "4", "5", "6"}},
    {"12345;7;9;1;3;56", ';', {"12345", "7", "9", "1", "3", "56"}},
    {"1234;6;8;0;2;4567890", ';', {"1234", "6", "8", "0", "2", "4567890"}},
    {"-100.25\t200.5\t-3\t4\t5\t600.75", '\t', {"-100.25", "200.5", "-3", "4", "5", "600.75"}},
    {"1234567890123456789012345678901,2,3,4,5,6", ',',
     {"1234567890123456789012345678901", "2", "3", "4", "5", "6"}},
    // lines of 64 bytes, marked in one pass, and of 65, counted first: separators in the
    // last bytes
    {"123456789012345678901234567890123456789012345678901234;2;3;4;5;6", ';', {"123456789012345678901234567890123456789012345678901234", "2", "3", "4", "5", "6"}},
    {"1234567890123456789012345678901234567890123456789012345;2;3;4;5;6", ';', {"1234567890123456789012345678901234567890123456789012345", "2", "3", "4", "5", "6"}},
    {"1;2;3;4;1234567890123456789012345678901234567890123456789012345;", ';', {"1", "2", "3", "4", "1234567890123456789012345678901234567890123456789012345", ""}},
    {"1\t2\t3\t4\t1234567890123456789012345678901234567890123456789012345\t", '\t', {"1", "2", "3", "4", "1234567890123456789012345678901234567890123456789012345", ""}},
    {"1;2;3;4;5;1234567890123456789012345678901234567890123456789012345", ';', {"1", "2", "3", "4", "5", "1234567890123456789012345678901234567890123456789012345"}},
    {"1;2;3;4;5;12345678901234567890123456789012345678901234567890123;", '\0', {}},
    {"1234;6;8;0;2;4567890;", '\0', {}},
    {"1,5,2,3;4;5;6", '\0', {}},
    {"1;2;3;4;5", '\0', {}},
    {"1;2;3;4;5;6;7", '\0', {}},
    // runs of spaces when the line holds no tab, semicolon or comma
    {"1 2 3 4 5 6", ' ', {"1", "2", "3", "4", "5", "6"}},
    {"  1  2 3\v 4   5 6  ", ' ', {"1", "2", "3\v", "4", "5", "6"}},
    {"\"a b\" 2 \"\" 4 5 6\"x", ' ', {"\"a b\"", "2", "\"\"", "4", "5", "6\"x"}},
    {"1 2 3 4 5 6 7", '\0', {}},
    {"1 2 3 4 5", '\0', {}},
    {"1 2 3 4 5;6", '\0', {}},
    {"", '\0', {}},
    // quoted fields: separators inside quotes do not count
    {"1,\"2\",3,4,5,6", ',', {"1", "\"2\"", "3", "4", "5", "6"}},
    {"1,\"1,200.5\",3,4,5,6", ',', {"1", "\"1,200.5\"", "3", "4", "5", "6"}},
    {"\"a;b\";1;2;3;4;5", ';', {"\"a;b\"", "1", "2", "3", "4", "5"}},
    {"\"1\"\t\"2\t\"\"3\"\t3\t4\t5\t6", '\t', {"\"1\"", "\"2\t\"\"3\"", "3", "4", "5", "6"}},
    {"1, \"2,5\" ,3,4,5,6", ',', {"1", " \"2,5\" ", "3", "4", "5", "6"}},
    // a comma line whose quoted field holds five semicolons is still a comma line
    {"\"1;2;3;4;5;6\",1,2,3,4,5", ',', {"\"1;2;3;4;5;6\"", "1", "2", "3", "4", "5"}},
    // a quote inside an unquoted field is text (inches)
    {"12\";2;3;4;5;6", ';', {"12\"", "2", "3", "4", "5", "6"}},
    {"\"1,2\",3,4,5,6", '\0', {}},
    {"1,2,3,4,5,\"6,7\"", ',', {"1", "2", "3", "4", "5", "\"6,7\""}},
    {"1,2,3,4,\"5,6\"", '\0', {}},
    {"\"\",\"\",\"\",\"\",\"\",\"\"", ',', {"\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\""}},
};

// Columns: line, expected status. Lines that do not split.
const std::pair<const char*, SplitStatus> kUnsplitCases[] = {
    {"1,2,3,4,5,\"6", SplitStatus::UnclosedQuote},
    {"1;\"2;3;4;5;6", SplitStatus::UnclosedQuote},
    {"\"1\"\",2,3,4,5,6", SplitStatus::UnclosedQuote},
    {"\"", SplitStatus::UnclosedQuote},
    {"1,\"2\",3,4,5", SplitStatus::NotSixFields},
    {"1 \"2\" 3", SplitStatus::NotSixFields},
    {"1 2 3 4 5 \"6", SplitStatus::UnclosedQuote},
};

TEST(FieldSplitterTest, SplitsSixFieldsByTheLinesSeparator)
{
    for (const SplitCase& c : kSplitCases) {
        const SplitLine split = SplitFields(c.line);
        if (c.separator == '\0') {
            EXPECT_EQ(split.status, SplitStatus::NotSixFields) << "line: " << c.line;
            continue;
        }
        ASSERT_EQ(split.status, SplitStatus::Split) << "line: " << c.line;
        EXPECT_EQ(split.separator, c.separator) << "line: " << c.line;
        const std::vector<std::string_view> fields(split.fields.begin(), split.fields.end());
        EXPECT_EQ(fields, c.fields) << "line: " << c.line;
    }
}

TEST(FieldSplitterTest, TellsAnOpenQuoteFromTooFewFields)
{
    for (const auto& [line, expected] : kUnsplitCases) {
        EXPECT_EQ(SplitFields(line).status, expected) << "line: " << line;
    }
}

// Columns: field as it stands in the line, its text.
const std::pair<std::string_view, std::string_view> kFieldTextCases[] = {
    {"12", "12"},
    {" 12 ", " 12 "},
    {"12\"", "12\""},
    {"\"12\"", "12"},
    {"\"1,200.5\"", "1,200.5"},
    {"  \"12\"  ", "12  "},
    {"\"say \"\"1\"\"\"", "say \"1\""},
    {"\"\"\"\"", "\""},
    {"\"\"", ""},
    {"\"1\"2", "12"},
};

TEST(FieldSplitterTest, FieldTextDropsTheQuotes)
{
    std::string scratch;
    scratch.reserve(64);
    std::vector<std::string_view> texts;
    for (const auto& [field, expected] : kFieldTextCases) {
        texts.push_back(FieldText(field, scratch));
        EXPECT_EQ(texts.back(), expected) << "field: " << field;
    }
    // Earlier texts stay valid while later ones are appended.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], kFieldTextCases[i].second) << "field: " << kFieldTextCases[i].first;
    }
}

struct AllFieldsCase {
    const char* line;
    std::size_t leastFields;
    SplitStatus status;
    char separator;                     // when split
    std::vector<std::string_view> fields;  // when not split: as counted
};

// Columns: line, fields needed, expected status, separator and fields.
const AllFieldsCase kAllFieldsCases[] = {
    {"E-101;1;0;0;0;1;0", 7, SplitStatus::Split, ';', {"E-101", "1", "0", "0", "0", "1", "0"}},
    {"E-101;1;0;0;0;1;0;weld 3", 7, SplitStatus::Split, ';', {"E-101", "1", "0", "0", "0", "1", "0", "weld 3"}},
    // the first separator that gives enough fields: decimal commas in a semicolon line,
    // a semicolon in the text of a comma line
    {"E;1,5;0;0;0;1;0", 7, SplitStatus::Split, ';', {"E", "1,5", "0", "0", "0", "1", "0"}},
    {"A;B,1,0,0,0,1,0", 7, SplitStatus::Split, ',', {"A;B", "1", "0", "0", "0", "1", "0"}},
    {"a\tb;c\t1\t2\t3\t4\t5\t6", 7, SplitStatus::Split, '\t', {"a", "b;c", "1", "2", "3", "4", "5", "6"}},
    {"\"1,250\",E,0,-800,\"2,400\",500,-300", 7, SplitStatus::Split, ',',
     {"\"1,250\"", "E", "0", "-800", "\"2,400\"", "500", "-300"}},
    {"E-101 1 0  0 0 1 0", 7, SplitStatus::Split, ' ', {"E-101", "1", "0", "0", "0", "1", "0"}},
    {"E-102;1;0", 7, SplitStatus::NotSixFields, '\0', {"E-102", "1", "0"}},
    {"E-102 1 0", 7, SplitStatus::NotSixFields, '\0', {"E-102", "1", "0"}},
    {"a;b;c,d,e,f,g", 8, SplitStatus::NotSixFields, '\0', {"a;b;c", "d", "e", "f", "g"}},
    {"E;1;0;0;0;1;\"0", 7, SplitStatus::UnclosedQuote, '\0', {}},
};

TEST(FieldSplitterTest, SplitAllFieldsTakesTheFirstSeparatorWithEnoughFields)
{
    std::vector<std::string_view> fields;
    for (const AllFieldsCase& c : kAllFieldsCases) {
        const FieldList list = SplitAllFields(c.line, c.leastFields, fields);
        EXPECT_EQ(list.status, c.status) << "line: " << c.line;
        if (c.status == SplitStatus::UnclosedQuote) continue;
        EXPECT_EQ(fields, c.fields) << "line: " << c.line;
        if (c.status == SplitStatus::Split) {
            EXPECT_EQ(list.separator, c.separator) << "line: " << c.line;
        }
    }
}

// Columns: line, whether it holds only separators and blanks.
const std::pair<const char*, bool> kBlankLineCases[] = {
    {";;;;;", true},
    {" \t ,\xC2\xA0;\xE3\x80\x80", true},
    {"", true},
    {";;;;;0", false},
    {"\"\";\"\"", false},
    {"x", false},
    {";\xFF;", false},
};

TEST(FieldSplitterTest, TellsAnEmptyRow)
{
    for (const auto& [line, expected] : kBlankLineCases) {
        EXPECT_EQ(HoldsOnlySeparatorsAndBlanks(line), expected) << "line: " << line;
    }
}

struct LikelyCase {
    const char* text;
    char expected;
};

// Columns: text of a line that did not split, separator for its added columns.
const LikelyCase kLikelyCases[] = {
    {"1;2;3", ';'},
    {"1,2,3,4,5,6,7", ','},
    {"1\t2;3", '\t'},
    {"1;2,3", ';'},
    {"1 2 3", '\t'},
    {"1;2;3;4;5;6;7;8;9;10,11,12,13,14\t15", ';'},
};

TEST(FieldSplitterTest, LikelySeparatorIsTheMostFrequent)
{
    for (const LikelyCase& c : kLikelyCases) {
        SeparatorCounts counts;
        counts.Add(c.text);
        EXPECT_EQ(LikelySeparator(counts), c.expected) << "text: " << c.text;
    }
}

} // namespace

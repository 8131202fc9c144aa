/*
 * Splits a line into fields at tabs, semicolons, commas or runs of spaces, choosing the separator
 * from the line itself. SplitFields wants exactly six fields: it marks separators and quotes a
 * block at a time, then cuts plain lines at the marks and reads lines with quotes field by field.
 * SplitAllFields takes any number of fields from a given least number up. The fields are views
 * into the caller's line with their quotes still on, so the line must outlive them; FieldText
 * takes the quotes off one field.
 */
#include "field_splitter.h"

#include "angle_kernel.h"
#include "byte_blocks.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kSeparatorCount = kFieldCount - 1;
constexpr char kQuote = '"';
// The order is also the preference: SplitQuotedFields and SplitAllFields take the first that fits.
// SplitAllFields pairs this array by index with its own list of counts, so both must change
// together.
constexpr char kCandidateSeparators[] = {'\t', ';', ','};

using SeparatorPositions = std::array<std::size_t, kSeparatorCount>;

// The number of set bits in each 16-bit lane of `lanes`, left in that lane.
std::uint64_t CountBitsPerLane(std::uint64_t lanes)
{
    // Neighbouring counts are added in ever wider groups: pairs, four bits, bytes, then lanes. A
    // lane of 0xB (three bits) becomes 6, which is the pair counts 1 and 2, and then 3.
    lanes -= (lanes >> 1) & 0x5555555555555555;
    lanes = (lanes & 0x3333333333333333) + ((lanes >> 2) & 0x3333333333333333);
    lanes = (lanes + (lanes >> 4)) & 0x0F0F0F0F0F0F0F0F;
    // Two bytes hold at most 8 each, so the sum of 16 carries nowhere. The mask drops each lane's
    // upper byte, which has the next lane's count mixed in.
    return (lanes + (lanes >> 8)) & 0x00FF00FF00FF00FF;
}

// One 16-bit lane of marks for each byte counted: tab, semicolon, comma, quote.
std::uint64_t LaneMarks(const Block& block)
{
    // The lanes stay apart as long as a block gives at most 16 marks. AddMarks reads them back in
    // this order.
    return BytesEqualTo(block, '\t') | BytesEqualTo(block, ';') << 16 | BytesEqualTo(block, ',') << 32 |
           BytesEqualTo(block, kQuote) << 48;
}

char ChooseSeparator(const SeparatorCounts& counts)
{
    // A count other than five rules a separator out, which lets decimal commas pass:
    // "1,5;2;3;4;5;6" has one comma and five semicolons and is split at the semicolons. If several
    // stand five times, the first test wins.
    if (counts.tabs == kSeparatorCount) return '\t';
    if (counts.semicolons == kSeparatorCount) return ';';
    if (counts.commas == kSeparatorCount) return ',';
    return '\0';
}

// Where the five separators of a line without quotes stand.
SeparatorPositions PlainSeparatorPositions(std::string_view line, char separator)
{
    // The caller must have counted five separators; with fewer, the remaining positions would stay
    // 0.
    SeparatorPositions positions{};
    std::size_t found = 0;
    for (std::size_t at = 0; at < line.size() && found < kSeparatorCount; at += kBlockBytes) {
        std::uint64_t matches = BytesEqualTo(LoadBlock(line, at), separator);
        while (matches != 0 && found < kSeparatorCount) {
            // The lowest set bit is the earliest byte. In the block at 16, the marks 10100 in
            // binary give 18, and after that bit is cleared, 20.
            positions[found++] = at + static_cast<std::size_t>(__builtin_ctzll(matches));
            matches &= matches - 1;
        }
    }
    return positions;
}

std::size_t FindByte(std::string_view text, std::size_t from, char c)
{
    // `from` may equal the size, which searches nothing, but must not exceed it, or the length
    // would wrap.
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found == nullptr ? std::string_view::npos
                            : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

std::size_t SkipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

// Where the quoted field whose opening quote stands at `quoteAt` has its closing quote;
// npos when the line ends first.
std::size_t ClosingQuote(std::string_view line, std::size_t quoteAt)
{
    std::size_t at = quoteAt + 1;
    for (;;) {
        const std::size_t quote = FindByte(line, at, kQuote);
        if (quote == std::string_view::npos) return quote;
        // A quote closes the field unless another follows it at once. In "a""b" the pair at 2 and
        // 3 is passed over and 5 is returned.
        if (quote + 1 >= line.size() || line[quote + 1] != kQuote) return quote;
        // At most line.size(), since quote + 1 is inside the line, which keeps to what FindByte
        // needs.
        at = quote + 2;  // "" inside the field
    }
}

// Calls `take` with each field of `line` between runs of spaces, as it stands, quotes included,
// until `take` returns false. False when a quoted field runs past the end of the line.
template <typename Take>
bool ForEachBlankRunField(std::string_view line, Take take)
{
    std::size_t at = SkipSpaces(line, 0);
    while (at < line.size()) {
        std::size_t end = at;
        if (line[at] == kQuote) {
            // The search for the field's end starts at the closing quote, so spaces inside the
            // quotes do not cut it.
            end = ClosingQuote(line, at);
            if (end == std::string_view::npos) return false;
        }
        // Text right behind a closing quote, up to the next space, stays in the field.
        end = std::min(line.find(kBlankRuns, end), line.size());
        // Stopping at the wish of `take` still returns true, as false is kept for a quote that
        // does not close.
        if (!take(line.substr(at, end - at))) return true;
        at = SkipSpaces(line, end);
    }
    return true;
}

// The same at `separator`, or at runs of spaces for kBlankRuns.
template <typename Take>
bool ForEachField(std::string_view line, char separator, Take take)
{
    if (separator == kBlankRuns) return ForEachBlankRunField(line, take);
    std::size_t fieldStart = 0;
    for (;;) {
        // Spaces may stand before an opening quote. `fieldStart` does not move, so they remain
        // part of the field.
        std::size_t searchFrom = SkipSpaces(line, fieldStart);
        if (searchFrom < line.size() && line[searchFrom] == kQuote) {
            const std::size_t closing = ClosingQuote(line, searchFrom);
            if (closing == std::string_view::npos) return false;
            searchFrom = closing + 1;
        }
        const std::size_t next = FindByte(line, searchFrom, separator);
        const std::size_t fieldEnd = next == std::string_view::npos ? line.size() : next;
        // `take` is called before the end is tested, so the last field counts even when empty: at
        // commas, "a,b," has three fields and an empty line has one.
        if (!take(line.substr(fieldStart, fieldEnd - fieldStart)) || next == std::string_view::npos) return true;
        fieldStart = next + 1;
    }
}

bool HoldsNoSeparator(const SeparatorCounts& counts)
{
    return counts.tabs == 0 && counts.semicolons == 0 && counts.commas == 0;
}

// A line without tab, semicolon or comma: six fields between runs of spaces.
SplitLine SplitAtBlankRuns(std::string_view line, bool quoted)
{
    SplitLine split{SplitStatus::Split, quoted, kBlankRuns, {}};
    std::size_t count = 0;
    const bool closed = ForEachBlankRunField(line, [&](std::string_view field) {
        if (count < kFieldCount) split.fields[count] = field;
        // Lets a seventh field be counted and then stops, which is enough to tell too many fields
        // from six. The test above keeps that field out of the array.
        return ++count <= kFieldCount;
    });
    if (!closed) return {SplitStatus::UnclosedQuote, quoted, '\0', {}};
    if (count != kFieldCount) return {SplitStatus::NotSixFields, quoted, '\0', {}};
    return split;
}

// The line split at `separator` with quoted fields read whole: Split with the five
// positions when there are exactly six fields.
SplitStatus QuotedSeparatorPositions(std::string_view line, char separator,
                                     SeparatorPositions& positions)
{
    std::size_t found = 0;
    std::size_t fieldStart = 0;
    for (;;) {
        std::size_t searchFrom = SkipSpaces(line, fieldStart);
        if (searchFrom < line.size() && line[searchFrom] == kQuote) {
            const std::size_t closing = ClosingQuote(line, searchFrom);
            if (closing == std::string_view::npos) return SplitStatus::UnclosedQuote;
            searchFrom = closing + 1;
        }
        const std::size_t next = FindByte(line, searchFrom, separator);
        if (next == std::string_view::npos) break;
        // A sixth separator would mean a seventh field; testing before the store also keeps
        // `positions` within bounds.
        if (found == kSeparatorCount) return SplitStatus::NotSixFields;
        positions[found++] = next;
        fieldStart = next + 1;
    }
    return found == kSeparatorCount ? SplitStatus::Split : SplitStatus::NotSixFields;
}

SplitLine FieldsAt(std::string_view line, char separator, const SeparatorPositions& positions)
{
    // Sets `quoted` to false; SplitQuotedFields corrects it for its own lines.
    SplitLine split{SplitStatus::Split, false, separator, {}};
    std::size_t fieldStart = 0;
    for (std::size_t i = 0; i < kSeparatorCount; ++i) {
        split.fields[i] = line.substr(fieldStart, positions[i] - fieldStart);
        fieldStart = positions[i] + 1;
    }
    // The sixth field has no separator after it and takes the rest of the line.
    split.fields[kSeparatorCount] = line.substr(fieldStart);
    return split;
}

// Lines with quotes: each candidate separator in turn, byte by byte.
SplitLine SplitQuotedFields(std::string_view line)
{
    bool unclosed = false;
    // Counts are no help here, as a separator inside quotes is text, so each candidate is tried on
    // the whole line.
    for (const char separator : kCandidateSeparators) {
        SeparatorPositions positions{};
        const SplitStatus status = QuotedSeparatorPositions(line, separator, positions);
        if (status == SplitStatus::Split) {
            SplitLine split = FieldsAt(line, separator, positions);
            split.quoted = true;
            return split;
        }
        // Whether a quote opens a field depends on the separator, so an unclosed one under one
        // candidate does not end the search. It is reported only if no candidate gives six fields.
        unclosed |= status == SplitStatus::UnclosedQuote;
    }
    return {unclosed ? SplitStatus::UnclosedQuote : SplitStatus::NotSixFields, true, '\0', {}};
}

// Lines up to this length, nearly all lines of coordinates, are marked in one pass with a
// bit for each byte, which gives both the counts and the positions of the separators.
constexpr std::size_t kShortLine = 64;

// The bytes of a short line that are a tab, a semicolon, a comma or a quote: bit i for byte i.
struct ShortLineMarks {
    std::uint64_t tabs = 0;
    std::uint64_t semicolons = 0;
    std::uint64_t commas = 0;
    std::uint64_t quotes = 0;
};

ShortLineMarks MarkShortLine(std::string_view line)
{
    ShortLineMarks marks;
    for (std::size_t at = 0; at < line.size(); at += kBlockBytes) {
        const Block block = LoadBlock(line, at);
        // `at` must stay below 64 for the shift to be defined. SplitFields sends only lines up to
        // kShortLine here, and that limit cannot grow without wider marks.
        marks.tabs |= BytesEqualTo(block, '\t') << at;
        marks.semicolons |= BytesEqualTo(block, ';') << at;
        marks.commas |= BytesEqualTo(block, ',') << at;
        marks.quotes |= BytesEqualTo(block, kQuote) << at;
    }
    return marks;
}

bool HasFiveBits(std::uint64_t bits)
{
    // Each of the four rounds clears the lowest set bit. Five bits leave one, six leave two, and
    // four or fewer leave 0, which stays 0 in further rounds.
    for (std::size_t i = 1; i < kSeparatorCount; ++i) bits &= bits - 1;
    return bits != 0 && (bits & (bits - 1)) == 0;
}

// The six fields of a line whose five separators are the set bits of `marks`.
SplitLine FieldsAtMarks(std::string_view line, char separator, std::uint64_t marks)
{
    // `marks` must have exactly five bits set, as HasFiveBits checks, because __builtin_ctzll has
    // no defined result for 0.
    SplitLine split{SplitStatus::Split, false, separator, {}};
    std::size_t fieldStart = 0;
    for (std::size_t i = 0; i < kSeparatorCount; ++i, marks &= marks - 1) {
        const auto at = static_cast<std::size_t>(__builtin_ctzll(marks));
        split.fields[i] = std::string_view(line.data() + fieldStart, at - fieldStart);
        fieldStart = at + 1;
    }
    split.fields[kSeparatorCount] = std::string_view(line.data() + fieldStart, line.size() - fieldStart);
    return split;
}

SplitLine SplitShortLine(std::string_view line)
{
    const ShortLineMarks marks = MarkShortLine(line);
    // Tested before the quotes, so that quoted fields between spaces are not tried at separators
    // the line does not have. SplitFields keeps the same order for long lines, and so both give
    // the same result.
    if ((marks.tabs | marks.semicolons | marks.commas) == 0) return SplitAtBlankRuns(line, marks.quotes != 0);
    if (marks.quotes != 0) return SplitQuotedFields(line);
    // The same preference as in ChooseSeparator: tab, semicolon, comma.
    if (HasFiveBits(marks.tabs)) return FieldsAtMarks(line, '\t', marks.tabs);
    if (HasFiveBits(marks.semicolons)) return FieldsAtMarks(line, ';', marks.semicolons);
    if (HasFiveBits(marks.commas)) return FieldsAtMarks(line, ',', marks.commas);
    return {SplitStatus::NotSixFields, false, '\0', {}};
}

} // namespace

void SeparatorCounts::AddMarks(std::uint64_t laneMarks)
{
    // The four counts at once, each in its lane.
    const std::uint64_t counts = CountBitsPerLane(laneMarks);
    // The lanes are read in the order LaneMarks packs them. The counts are added to what is there,
    // so each line needs a fresh SeparatorCounts.
    tabs += static_cast<std::size_t>(counts & 0xFFFF);
    semicolons += static_cast<std::size_t>((counts >> 16) & 0xFFFF);
    commas += static_cast<std::size_t>((counts >> 32) & 0xFFFF);
    // The highest lane needs no mask, as the shift drops the others.
    quotes += static_cast<std::size_t>(counts >> 48);
}

void SeparatorCounts::Add(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); at += kBlockBytes) AddMarks(LaneMarks(LoadBlock(text, at)));
}

SplitLine SplitFields(std::string_view line)
{
    // Longer lines are read once for the counts and again for the positions, the second time only
    // if a separator stands exactly five times.
    if (line.size() <= kShortLine) return SplitShortLine(line);
    SeparatorCounts counts;
    counts.Add(line);
    if (HoldsNoSeparator(counts)) return SplitAtBlankRuns(line, counts.quotes != 0);
    if (counts.quotes != 0) return SplitQuotedFields(line);
    const char separator = ChooseSeparator(counts);
    if (separator == '\0') return {SplitStatus::NotSixFields, false, '\0', {}};
    return FieldsAt(line, separator, PlainSeparatorPositions(line, separator));
}

std::string_view FieldText(std::string_view field, std::string& scratch)
{
    const std::size_t quoteAt = SkipSpaces(field, 0);
    // A field without an opening quote comes back as it stands, spaces included, and `scratch` is
    // not touched.
    if (quoteAt >= field.size() || field[quoteAt] != kQuote) return field;
    // The text is appended after what `scratch` already holds. Growing may move the buffer, so
    // views returned by earlier calls hold only while its capacity suffices.
    const std::size_t start = scratch.size();
    std::size_t at = quoteAt + 1;
    for (;;) {
        const std::size_t quote = FindByte(field, at, kQuote);
        if (quote == std::string_view::npos) {
            scratch.append(field.substr(at));  // not closed: SplitFields reports such lines
            break;
        }
        if (quote + 1 < field.size() && field[quote + 1] == kQuote) {
            // For "a""b" this appends a and one quote, and the next round appends b, giving a"b.
            scratch.append(field.substr(at, quote + 1 - at));  // the text and one quote
            at = quote + 2;
            continue;
        }
        scratch.append(field.substr(at, quote - at));
        // Text behind the closing quote is kept: "12"mm gives 12mm.
        scratch.append(field.substr(quote + 1));
        break;
    }
    return std::string_view(scratch).substr(start);
}

FieldList SplitAllFields(std::string_view line, std::size_t leastFields, std::vector<std::string_view>& fields)
{
    SeparatorCounts counts;
    counts.Add(line);
    const bool quoted = counts.quotes != 0;
    bool unclosed = false;
    const auto splitsAt = [&](char separator) {
        // Each try starts afresh, so `fields` holds the split of the latest one.
        fields.clear();
        const bool closed = ForEachField(line, separator, [&fields](std::string_view field) {
            fields.push_back(field);
            return true;
        });
        // The callback does not stop early, so false here means an unclosed quote. One such try is
        // enough to be reported if none succeeds.
        unclosed |= !closed;
        return closed && fields.size() >= leastFields;
    };
    if (HoldsNoSeparator(counts)) {
        if (splitsAt(kBlankRuns)) return {SplitStatus::Split, quoted, kBlankRuns};
    } else {
        const std::size_t occurrences[] = {counts.tabs, counts.semicolons, counts.commas};
        for (std::size_t i = 0; i < std::size(kCandidateSeparators); ++i) {
            // A separator that does not occur is passed over, since it would yield the whole line
            // as one field and win when leastFields is 1. The first candidate with enough fields
            // is taken, even if a later one would give more.
            if (occurrences[i] != 0 && splitsAt(kCandidateSeparators[i])) {
                return {SplitStatus::Split, quoted, kCandidateSeparators[i]};
            }
        }
        // The most frequent separator has already failed above, so the result is not needed; the
        // call refills `fields` with its split, which the caller gets along with the failure
        // status.
        splitsAt(LikelySeparator(counts));
    }
    return {unclosed ? SplitStatus::UnclosedQuote : SplitStatus::NotSixFields, quoted, '\0'};
}

std::size_t CountFields(std::string_view line, char separator)
{
    std::size_t count = 0;
    // The result is ignored, so a line with an unclosed quote gives the number of fields before
    // it: 1 for a,"b at commas.
    ForEachField(line, separator, [&count](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

char CountingSeparator(const SeparatorCounts& counts)
{
    // Needs no exact count, unlike ChooseSeparator, and so has an answer for lines with any number
    // of fields.
    return HoldsNoSeparator(counts) ? kBlankRuns : LikelySeparator(counts);
}

bool HoldsOnlySeparatorsAndBlanks(std::string_view line)
{
    std::size_t fieldStart = 0;
    // Goes one step past the end, so that the text after the last separator is tested too. The
    // size is checked before line[at] is read.
    for (std::size_t at = 0; at <= line.size(); ++at) {
        if (at < line.size() && line[at] != '\t' && line[at] != ';' && line[at] != ',') continue;
        if (!IsBlank(line.substr(fieldStart, at - fieldStart))) return false;
        fieldStart = at + 1;
    }
    return true;
}

char LikelySeparator(const SeparatorCounts& counts)
{
    // Ties go to the tab, then the semicolon: two semicolons and two commas give a semicolon. With
    // no separator at all the answer would be a tab, which is why CountingSeparator tests for that
    // case first.
    if (counts.tabs >= counts.semicolons && counts.tabs >= counts.commas) return '\t';
    if (counts.semicolons >= counts.commas) return ';';
    return ',';
}

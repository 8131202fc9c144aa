// The cut list: pipes cut less root gaps at ELBOW joints and less what a real elbow takes out
// beyond the file's leg, other components not cut, nesting per bore, refusals, warnings, and
// the materials used; on a fixture worked out by hand, and on the 24 real files.
#include "cut_list.h"
#include "pcf_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using pcf_test::ReadFileBytes;

std::string Fixture(const char* name)
{
    bool found = false;
    std::string bytes = ReadFileBytes(std::string(KORVATH_PCF_FIXTURES) + "/" + name, &found);
    EXPECT_TRUE(found) << "fixture missing: " << name;
    return bytes;
}

// The rows (file column "f") and the materials of `text` read `chunk` bytes at a time.
class CutRows : public pcf::CutPieceSink {
public:
    explicit CutRows(const pcf::CutListOptions& options) : options_(options) {}
    void OnPiece(const pcf::CutPiece& piece) override
    {
        pcf::AppendCutListRow("f", piece, options_, rows);
        if (piece.pipe != nullptr) pipes.push_back({piece.line, piece.pipe->refused, piece.pipe->lengthMm,
                                                    piece.warning});
    }

    struct PipeRow {
        std::uint64_t line;
        bool refused;
        double lengthMm;
        std::string warning;
    };
    std::string rows;
    std::string materials;
    std::vector<PipeRow> pipes;

private:
    const pcf::CutListOptions& options_;
};

CutRows CutListOf(std::string_view text, pcf::CutListOptions options, std::size_t chunk = 0)
{
    options.materials = true;
    CutRows rows(options);
    pcf::CutList list(options, rows);
    pcf::Reader reader(list, pcf::ReadOptions{false, true, true});
    if (chunk == 0) chunk = text.size() + 1;
    for (std::size_t at = 0; at < text.size(); at += chunk) reader.Push(text.substr(at, chunk));
    reader.Finish();
    list.Finish();
    list.AppendMaterialRows("f", rows.materials);
    return rows;
}

// cut_list.pcf, gap 3, stock 2000, kerf 3. CL-1, NPS 4: a pipe of 1000 and one of 2000 welded
// to a whole LR 90 whose legs are its R (152.4): each less one gap; a pipe of 50 between a
// flange and nothing, not welded, below the minimum piece (the OD, 114.3). Nested: 1997 in bar
// 1 (with its kerf it fills it), 997 and 50 in bar 2. CL-2, NPS 1: an elbow at 29.88 whose
// legs (14.399) follow the 45's B (radius 54.0): a real LR 90 of R 38.1 cut, take-out 38.1 tan
// 14.94 = 10.17, so each pipe at it is 14.399 - 10.169 = 4.23 longer, less its gap: 100 + 1.2,
// 200 + 1.2; a pipe with one END-POINT has no length.
TEST(CutListTest, FixtureGivesItsRows)
{
    pcf::CutListOptions options;
    options.gapMm = 3;
    options.stockMm = 2000;
    options.kerfMm = 3;
    const std::string text = Fixture("cut_list.pcf");
    const char* const expected =
        "f,CL-1,4,1,pipe,PIPE,,4 in,,,,,,,,,,,1000.0,997.0,2,,\n"
        "f,CL-1,8,2,elbow,ELBOW,ELBW,4 in,90.00,,,152.4,LR,90,,,,152.4,,,,,\n"
        "f,CL-1,14,3,pipe,PIPE,,4 in,,,,,,,,,,,2000.0,1997.0,1,,\n"
        "f,CL-1,22,4,pipe,PIPE,,4 in,,,,,,,,,,,50.0,50.0,2,,shorter than the 114.3 mm minimum piece\n"
        "f,CL-2,27,1,pipe,PIPE,,1 in,,,,,,,,,,,100.0,101.2,1,,"
        "\"elbow on line 30 takes out 10.2 mm, not the file's 14.4 mm: cut 4.2 mm longer\"\n"
        "f,CL-2,30,2,elbow,ELBOW,,1 in,29.88,,,54.0,LR,90,28.6,19.9,11.2,10.2,,,,,\n"
        "f,CL-2,34,3,pipe,PIPE,,1 in,,,,,,,,,,,200.0,201.2,1,,"
        "\"elbow on line 30 takes out 10.2 mm, not the file's 14.4 mm: cut 4.2 mm longer\"\n"
        "f,CL-2,37,4,pipe,PIPE,,1 in,,,,,,,,,,,,,,one END-POINT only,\n";
    for (const std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{13}}) {
        const CutRows rows = CutListOf(text, options, chunk);
        EXPECT_EQ(rows.rows, expected) << "chunk: " << chunk;
        EXPECT_EQ(rows.materials, "f,CL-1,,E4,,1,pcs\n"
                                  "f,CL-1,1,F4,\"FLANGE WN, RF\",1,pcs\n"
                                  "f,CL-1,,P4,PIPE SMLS,3044.0,mm\n")
            << "chunk: " << chunk;
    }
}

// Columns: name, the second pipe's first END-POINT, its row. A pipe end is welded to an
// ELBOW's end within 0.5 mm; beyond, it ends at no elbow and takes no gap. A pipe shorter
// than what the elbow takes out and the gap is refused.
const struct {
    const char* name;
    const char* start;
    const char* end;
    const char* row;
} kJointCases[] = {
    {"at the elbow's end", "152.4 152.4 0", "152.4 1152.4 0", "f,J,7,2,pipe,PIPE,,4 in,,,,,,,,,,,1000.0,998.0,,,\n"},
    {"0.4 mm off", "152.4 152.8 0", "152.4 1152.8 0", "f,J,7,2,pipe,PIPE,,4 in,,,,,,,,,,,1000.0,998.0,,,\n"},
    {"0.6 mm off", "152.4 153.0 0", "152.4 1153.0 0", "f,J,7,2,pipe,PIPE,,4 in,,,,,,,,,,,1000.0,1000.0,,,\n"},
    {"shorter than the gap", "152.4 152.4 0", "152.4 153.4 0",
     "f,J,7,2,pipe,PIPE,,4 in,,,,,,,,,,,1.0,,,elbows overlap: the run is 1.0 mm too short,\n"},
};

TEST(CutListTest, PipeEndsAreWeldedToElbowEndsNearThem)
{
    pcf::CutListOptions options;
    options.gapMm = 2;
    for (const auto& c : kJointCases) {
        const std::string text = std::string("UNITS-BORE INCH\nPIPELINE-REFERENCE J\n"
                                             "ELBOW\n END-POINT 0 0 0 4\n END-POINT 152.4 152.4 0 4\n"
                                             " CENTRE-POINT 152.4 0 0\nPIPE\n END-POINT ") +
                                 c.start + " 4\n END-POINT " + c.end + " 4\n";
        const std::string rows = CutListOf(text, options).rows;
        EXPECT_EQ(rows.substr(rows.find('\n') + 1), c.row) << "case: " << c.name;
    }
}

// Pipes one after another whose warnings change with each: short of a 4 in pipe's minimum
// (its OD), longer than the stock, short of a 1 in pipe's (50 mm), and short of 4 in again.
TEST(CutListTest, EachPieceHasItsOwnWarning)
{
    pcf::CutListOptions options;
    options.stockMm = 3000;
    std::string text = "UNITS-BORE INCH\nPIPELINE-REFERENCE W\n";
    for (const char* pipe : {" END-POINT 0 0 0 4\n END-POINT 100 0 0 4\n", " END-POINT 0 0 0 4\n END-POINT 4000 0 0 4\n",
                             " END-POINT 0 0 0 1\n END-POINT 40 0 0 1\n", " END-POINT 0 0 0 4\n END-POINT 60 0 0 4\n",
                             " END-POINT 0 0 0 1\n END-POINT 3500 0 0 1\n"}) {
        text += std::string("PIPE\n") + pipe;
    }
    const std::vector<std::string> expected = {
        "shorter than the 114.3 mm minimum piece", "longer than the 3000.0 mm stock: needs a joint weld",
        "shorter than the 50.0 mm minimum piece", "shorter than the 114.3 mm minimum piece",
        "longer than the 3000.0 mm stock: needs a joint weld"};
    const CutRows rows = CutListOf(text, options);
    ASSERT_EQ(rows.pipes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows.pipes[i].warning, expected[i]) << "pipe " << i + 1;
    }
}

// --- The 24 real files

const std::string kFolder = KORVATH_REAL_PCF;

const char* const kRealFiles[] = {
    "windsurfer7563__pcf_reader__LS49047.pcf", "windsurfer7563__pcf_reader__C49002.pcf",
    "windsurfer7563__pcf_reader__SW49192.pcf", "windsurfer7563__pcf_reader__P49072.pcf",
    "windsurfer7563__pcf_reader__TP602.pcf", "windsurfer7563__pcf_reader__TP006A.pcf",
    "xiafelex__parse-piping-sha__N400P3A-AMSS2-N444201-01.pcf",
    "xiafelex__parse-piping-sha__N400P3A-HOSO-N419009-01.pcf", "open-pulse__opps__teste.pcf",
    "open-pulse__opps__teste2.pcf", "reallaksh19__PCF_GLB_Viewer_Conv__STEAM_SISO_-_Copy.pcf",
    "reallaksh19__PCF_GLB_Viewer_Conv__BM_CII_SISO.pcf", "reallaksh19__PCF_GLB_Viewer_Conv__RHBG.pcf",
    "reallaksh19__PCF_GLB_Viewer_Conv__10inch_3branch_3D.pcf", "Unosys__LAGT-Plant3D__1001.pcf",
    "Unosys__LAGT-Plant3D__L123.pcf", "Unosys__LAGT-Plant3D__L528.pcf",
    "Unosys__LAGT-Plant3D__SampleIsoPreview_MM.pcf", "Unosys__LAGT-Plant3D__SampleIsoPreview_INCH.pcf",
    "Unosys__LAGT-Plant3D__2009.pcf", "Unosys__LAGT-Plant3D__2010.pcf",
    "davidmigithub__pcf-viewer.github.io__sample.pcf",
    "reallaksh19__PcfStudio_Basic_Legacy__NG-151841-102-03-TEST.pcf",
    "lakshman81-ai__PCF-Fixer-RealL__BM4_ElbowCP_MissingRefNo.pcf",
};

// The PIPE records of a file as grep finds them (a line that is PIPE alone, in column 1), each
// with its line and the distance of its first two END-POINTs before the next line of one word
// (mm; INCH times 25.4), read here line by line with strtod, apart from the reader.
struct GreppedPipe {
    std::uint64_t line;
    double lengthMm;
};

std::vector<GreppedPipe> GrepPipes(const std::string& bytes)
{
    std::vector<GreppedPipe> pipes;
    bool inches = false;
    std::vector<std::vector<double>> points;
    std::uint64_t lineNumber = 0;
    bool inPipe = false;
    const auto endPipe = [&] {
        if (inPipe && points.size() >= 2) {
            double sum = 0;
            for (std::size_t i = 0; i < 3; ++i) sum += std::pow((points[1][i] - points[0][i]) * (inches ? 25.4 : 1), 2);
            pipes.back().lengthMm = std::sqrt(sum);
        }
        inPipe = false;
        points.clear();
    };
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        if (text.rfind("UNITS-CO-ORDS", 0) == 0) inches = text.find("INCH") != std::string::npos;
        // A record keyword stands alone on its line, in column 1.
        if (!text.empty() && text.find_first_of(" \t") == std::string::npos) {
            endPipe();
            if (text == "PIPE") {
                inPipe = true;
                pipes.push_back({lineNumber, -1});
                continue;
            }
        }
        const std::size_t word = text.find_first_not_of(" \t");
        if (inPipe && word != std::string::npos && text.compare(word, 10, "END-POINT ") == 0) {
            const char* at = text.c_str() + word + 10;
            std::vector<double> point;
            for (int i = 0; i < 3; ++i) {
                char* after = nullptr;
                point.push_back(std::strtod(at, &after));
                at = after;
            }
            points.push_back(point);
        }
    }
    endPipe();
    return pipes;
}

// korvath-angle writes a file's rows with one writer, which holds most rows and appends them
// some kilobytes at a time: they must be the rows written one by one, in order, where rows
// that need quotes (the SKEY below) and go straight on come between those held, and when the
// rows run to several times what is held at once.
class RowsWrittenTogether : public pcf::CutPieceSink {
public:
    explicit RowsWrittenTogether(const pcf::CutListOptions& options) : options_(options), writer_(options)
    {
        writer_.StartFile("f");
    }
    void OnPiece(const pcf::CutPiece& piece) override
    {
        pcf::AppendCutListRow("f", piece, options_, oneByOne);
        writer_.Append(piece, together);
    }
    void Release() { writer_.Release(together); }

    std::string oneByOne;
    std::string together;

private:
    const pcf::CutListOptions& options_;
    pcf::CutListRowWriter writer_;
};

TEST(CutListTest, RowsWrittenTogetherAreThoseWrittenOneByOne)
{
    std::string text;
    for (int copy = 0; copy < 100; ++copy) {
        text += Fixture("cut_list.pcf");
        if (copy % 40 == 39) text += "PIPELINE-REFERENCE Q\nPIPE\n    END-POINT 0 0 0 4\n    END-POINT 100 0 0 4\n    SKEY P,1\n";
    }
    pcf::CutListOptions options;
    options.stockMm = 2000;
    RowsWrittenTogether rows(options);
    pcf::CutList list(options, rows);
    pcf::Reader reader(list, pcf::ReadOptions{false, true, false});
    reader.Push(text);
    reader.Finish();
    list.Finish();
    rows.Release();
    ASSERT_GT(rows.oneByOne.size(), std::size_t{3} << 14);
    ASSERT_NE(rows.oneByOne.find(",\"P,1\","), std::string::npos) << rows.oneByOne.substr(0, 2000);
    EXPECT_EQ(rows.together, rows.oneByOne);
}

TEST(CutListTest, RealFilesGiveARowForEveryPipeWithItsLength)
{
    for (const char* name : kRealFiles) {
        bool found = false;
        const std::string bytes = ReadFileBytes(kFolder + "/" + name, &found);
        ASSERT_TRUE(found) << "cannot read " << kFolder << "/" << name;
        const CutRows rows = CutListOf(bytes, {});
        const std::vector<GreppedPipe> grepped = GrepPipes(bytes);
        ASSERT_EQ(rows.pipes.size(), grepped.size()) << "file: " << name;
        for (std::size_t i = 0; i < grepped.size(); ++i) {
            EXPECT_EQ(rows.pipes[i].line, grepped[i].line) << "file: " << name << ", pipe " << i + 1;
            if (grepped[i].lengthMm < 0) {
                EXPECT_TRUE(rows.pipes[i].refused) << "file: " << name << ", line " << grepped[i].line;
                continue;
            }
            EXPECT_NEAR(rows.pipes[i].lengthMm, grepped[i].lengthMm, 1e-9 * (1 + grepped[i].lengthMm))
                << "file: " << name << ", line " << grepped[i].line;
        }
    }
}

// The pipes at the 29.88 elbows cut from a real NPS 1 LR 90 (take-out 10.2, the file's legs
// 14.5): each is told to be cut 4.3 mm longer. Columns: file, the pipe's line, its warning.
const struct {
    const char* file;
    std::uint64_t line;
    const char* warning;
} kTakeOutWarnings[] = {
    {"windsurfer7563__pcf_reader__LS49047.pcf", 1014,
     "elbow on line 1043 takes out 10.2 mm, not the file's 14.5 mm: cut 4.3 mm longer"},
    {"windsurfer7563__pcf_reader__SW49192.pcf", 764,
     "elbow on line 790 takes out 10.2 mm, not the file's 14.5 mm: cut 4.3 mm longer"},
};

TEST(CutListTest, RealPipesAtATrimmedElbowTakeUpItsTakeOut)
{
    for (const auto& c : kTakeOutWarnings) {
        const CutRows rows = CutListOf(ReadFileBytes(kFolder + "/" + c.file), {});
        std::string warning = "no pipe on that line";
        for (const auto& pipe : rows.pipes) {
            if (pipe.line == c.line) warning = pipe.warning;
        }
        EXPECT_EQ(warning, c.warning) << "file: " << c.file << ", line " << c.line;
    }
}

}  // namespace

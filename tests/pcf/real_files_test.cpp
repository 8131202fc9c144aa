// The 24 real PCF files of ../shared/testdata/pcf (read from there, never copied): each read
// without a failure, with the number of elbow records its README gives, and some rows whose
// angles were worked out by hand from the file's coordinates.
#include "pcf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pcf_test::ReadFileBytes;
using pcf_test::RowCollector;

const std::string kFolder = KORVATH_REAL_PCF;

struct RealFile {
    const char* name;
    std::size_t elbows;  // ELBOW, BEND and their -TEED forms
};

// Counts as the README's table has them, checked against the files with grep.
const RealFile kRealFiles[] = {
    {"windsurfer7563__pcf_reader__LS49047.pcf", 13},
    {"windsurfer7563__pcf_reader__C49002.pcf", 11},
    {"windsurfer7563__pcf_reader__SW49192.pcf", 9},
    {"windsurfer7563__pcf_reader__P49072.pcf", 3},
    {"windsurfer7563__pcf_reader__TP602.pcf", 1},
    {"windsurfer7563__pcf_reader__TP006A.pcf", 1},
    {"xiafelex__parse-piping-sha__N400P3A-AMSS2-N444201-01.pcf", 15},
    {"xiafelex__parse-piping-sha__N400P3A-HOSO-N419009-01.pcf", 7},
    {"open-pulse__opps__teste.pcf", 5},
    // 32 BEND (the README's figure) and one BEND-TEED.
    {"open-pulse__opps__teste2.pcf", 33},
    {"reallaksh19__PCF_GLB_Viewer_Conv__STEAM_SISO_-_Copy.pcf", 39},
    {"reallaksh19__PCF_GLB_Viewer_Conv__BM_CII_SISO.pcf", 7},
    {"reallaksh19__PCF_GLB_Viewer_Conv__RHBG.pcf", 126},
    {"reallaksh19__PCF_GLB_Viewer_Conv__10inch_3branch_3D.pcf", 7},
    {"Unosys__LAGT-Plant3D__1001.pcf", 2},
    {"Unosys__LAGT-Plant3D__L123.pcf", 2},
    {"Unosys__LAGT-Plant3D__L528.pcf", 1},
    {"Unosys__LAGT-Plant3D__SampleIsoPreview_MM.pcf", 3},
    {"Unosys__LAGT-Plant3D__SampleIsoPreview_INCH.pcf", 4},
    {"Unosys__LAGT-Plant3D__2009.pcf", 1},
    {"Unosys__LAGT-Plant3D__2010.pcf", 2},
    {"davidmigithub__pcf-viewer.github.io__sample.pcf", 6},
    {"reallaksh19__PcfStudio_Basic_Legacy__NG-151841-102-03-TEST.pcf", 1},
    {"lakshman81-ai__PCF-Fixer-RealL__BM4_ElbowCP_MissingRefNo.pcf", 1},
};

std::string ReadRealFile(const char* name)
{
    bool found = false;
    std::string bytes = ReadFileBytes(kFolder + "/" + name, &found);
    EXPECT_TRUE(found) << "cannot read " << kFolder << "/" << name
                       << ": the real PCF files belong in ../shared/testdata/pcf beside the sources";
    return bytes;
}

TEST(RealFilesTest, FolderIsThere)
{
    bool found = false;
    ReadFileBytes(kFolder + "/README.md", &found);
    ASSERT_TRUE(found) << "no " << kFolder << "/README.md: the real PCF files belong in "
                       << "../shared/testdata/pcf beside the sources (CI has them there)";
}

TEST(RealFilesTest, EachFileGivesEveryElbow)
{
    for (const RealFile& file : kRealFiles) {
        RowCollector rows(file.name);
        pcf::Reader reader(rows);
        reader.Push(ReadRealFile(file.name));
        reader.Finish();
        EXPECT_EQ(rows.Count(), file.elbows) << "file: " << file.name;
    }
}

// The row of `rows` whose line column (the third; no pipeline of these files holds a comma)
// is `line`; empty when there is none.
std::string RowAtLine(const std::string& rows, unsigned line)
{
    const std::string wanted = std::to_string(line);
    std::size_t start = 0;
    while (start < rows.size()) {
        const std::size_t end = rows.find('\n', start);
        const std::string row = rows.substr(start, end - start);
        const std::size_t second = row.find(',', row.find(',') + 1);
        if (row.compare(second + 1, wanted.size() + 1, wanted + ",") == 0) return row;
        start = end + 1;
    }
    return {};
}

// Columns: file, line of the keyword, the row (file column "f"). Angles by hand:
// - LS49047 332: legs (-22.34, 0, 0) and (-15.83, 0, -15.80): cos = 15.83 / 22.3658, 44.946;
//   R = 22.353 / tan 22.473 = 54.0; the legs are B16.9 Table 6.1-1's NPS 1 LR 45 B (0.88 in,
//   22.352 mm): a whole 45.
// - LS49047 1043: legs (-0.02, 0, -14.47), (-7.21, 0, -12.51): cos 0.867091, 29.883; R 54.2
//   is that 45's B / tan 22.5 (53.96): LR, cut from a 90 of R 38.1 (NPS 1's 45 is no arc).
// - 1001 86 (INCH): legs (0, 2.5, 0) and (-1.7677, 1.7678, 0) in: 45.00; R 63.5 / tan 22.5 =
//   153.3, LR of NPS 4 (152.4) within 1; ANGLE 13500 is 180 - 45.
// - N400P3A-AMSS2 4181, a sloped line: legs (0, 0, 75.457), (0, 75.453, 0.740):
//   90 - asin(0.740 / 75.4566) = 89.438; ANGLE 8943; R 76.2, LR of DN50, marked with the
//   table's R (3.00 in): centre 76.2 x 89.44 pi / 180 = 118.94.
// - SampleIsoPreview_INCH 233, socket weld: legs 0.88 in, shorter than one unit, 90.00; no
//   butt-weld elbow of NPS 1 has that radius.
// - teste2 259: legs (296.3144, 0, 296.3147), (0, 0, -419.052): cos -0.707107, 135.00;
//   ANGLE 4500 is 180 - 135; R = 419.052 / tan 67.5 = 173.6 (BEND-RADIUS 173.58).
// - RHBG 372: a collinear "bend" from valve geometry, 0.00 against ANGLE 18000.
// - 10inch_3branch_3D 36: legs (0, 0, 381), (381, 0, 0); `<SKEY>`; ANGLE 90.0000 in degrees.
const struct {
    const char* file;
    unsigned line;
    const char* row;
} kHandChecked[] = {
    {"windsurfer7563__pcf_reader__LS49047.pcf", 332,
     "f,LS49047,332,ELBOW,ELBW,1 in,44.95,44.95,agrees,54.0,LR,45,,,,22.4,"},
    {"windsurfer7563__pcf_reader__LS49047.pcf", 1043,
     "f,LS49047,1043,ELBOW,ELBW,1 in,29.88,29.88,agrees,54.2,LR,90,28.6,19.9,11.2,10.2,"},
    {"Unosys__LAGT-Plant3D__1001.pcf", 86, "f,1001-1,86,ELBOW,ELBW,4 in,45.00,135.00,included,153.3,LR,45,,,,63.5,"},
    {"xiafelex__parse-piping-sha__N400P3A-AMSS2-N444201-01.pcf", 4181,
     "f,N400P3A-AMSS2-N444201-01,4181,ELBOW,EL**,50 mm,89.44,89.43,agrees,76.2,LR,90,166.0,118.9,71.9,75.5,"},
    {"Unosys__LAGT-Plant3D__SampleIsoPreview_INCH.pcf", 233, "f,SAMPLE,233,ELBOW,ELSW,1 in,90.00,90.00,agrees,22.4,,,,,,,radius 22.4 mm matches no elbow of 1 in"},
    {"open-pulse__opps__teste2.pcf", 259, "f,AN-211-002F,259,BEND,BEBW,203.2 mm,135.00,45.00,included,173.6,,,,,,,"},
    {"reallaksh19__PCF_GLB_Viewer_Conv__RHBG.pcf", 372, "f,/RBB1,372,BEND,BEBW,30 mm,0.00,180.00,included,,,,,,,,"},
    {"reallaksh19__PCF_GLB_Viewer_Conv__10inch_3branch_3D.pcf", 36,
     "f,export 10-ABC-0001,36,BEND,BEBW,254 mm,90.00,90.00,agrees,381.0,LR,,,,,,"},
    {"lakshman81-ai__PCF-Fixer-RealL__BM4_ElbowCP_MissingRefNo.pcf", 12,
     "f,TEST-SYS-001,12,ELBOW,,150 mm,,,,,,,,,,,no CENTRE-POINT"},
};

// The rows that were marked for elbows that do not exist, as they read now. Columns: file,
// line, the row from its angle on. The tables: B16.9-2018 Table 6.1-1 NPS 1 LR A 1.50 in, B
// 0.88 in (22.352 mm); NPS 3/4 LR B 0.75 in (19.05 mm); NPS 2 LR A 3.00 in; NPS 6 LR A 9.00 in,
// SR A 6.00 in; NPS 12 LR A 18.00 in; NPS 30: LR 45.00 in, no SR (Table 6.1-4 stops at 24).
const struct {
    const char* file;
    unsigned line;
    const char* figures;  // angle to reason
} kTableRows[] = {
    // Whole 45s at 44.95 to 44.99 whose legs are B.
    {"windsurfer7563__pcf_reader__LS49047.pcf", 332, "44.95,44.95,agrees,54.0,LR,45,,,,22.4,"},
    {"windsurfer7563__pcf_reader__LS49047.pcf", 1231, "44.97,44.97,agrees,46.0,LR,45,,,,19.0,"},
    {"windsurfer7563__pcf_reader__SW49192.pcf", 498, "44.97,44.97,agrees,54.0,LR,45,,,,22.4,"},
    {"windsurfer7563__pcf_reader__C49002.pcf", 435, "44.96,44.96,agrees,46.0,LR,45,,,,19.0,"},
    {"windsurfer7563__pcf_reader__C49002.pcf", 980, "44.99,44.99,agrees,46.0,LR,45,,,,19.0,"},
    // 29.88 with the radius of the 45's B: a real NPS 1 LR 90 cut, R 38.1, take-out 10.2.
    {"windsurfer7563__pcf_reader__LS49047.pcf", 1043, "29.88,29.88,agrees,54.2,LR,90,28.6,19.9,11.2,10.2,"},
    {"windsurfer7563__pcf_reader__SW49192.pcf", 790, "29.88,29.88,agrees,54.2,LR,90,28.6,19.9,11.2,10.2,"},
    // Whole 90s take the table's R, not the file's legs.
    {"davidmigithub__pcf-viewer.github.io__sample.pcf", 596, "90.00,,,152.0,SR,90,,,,152.4,"},
    {"open-pulse__opps__teste.pcf", 28, "90.00,,,457.0,LR,90,,,,457.2,"},
    {"windsurfer7563__pcf_reader__TP602.pcf", 144, "90.00,90.00,agrees,76.0,LR,90,,,,76.2,"},
    // Radii that no elbow of the bore has: no marks.
    {"open-pulse__opps__teste.pcf", 279, "90.00,,,762.0,,,,,,,radius 762.0 mm matches no elbow of 750 mm"},
    {"Unosys__LAGT-Plant3D__2010.pcf", 122, "90.00,90.00,agrees,171.5,,,,,,,radius 171.5 mm matches no elbow of 4 in"},
    {"xiafelex__parse-piping-sha__N400P3A-HOSO-N419009-01.pcf", 292,
     "90.00,,,202.9,,,,,,,radius 202.9 mm matches no elbow of 150 mm"},
    // A bore written as the pipe's outside diameter (6 in pipe: 168.3 mm) is no size.
    {"reallaksh19__PCF_GLB_Viewer_Conv__RHBG.pcf", 43, "90.00,90.00,agrees,228.6,,,,,,,no elbow of 168 mm in ASME B16.9"},
};

TEST(RealFilesTest, ElbowsAreTheTablesElbows)
{
    for (const auto& c : kTableRows) {
        RowCollector rows("f");
        pcf::Reader reader(rows);
        reader.Push(ReadRealFile(c.file));
        reader.Finish();
        const std::string row = RowAtLine(rows.Rows(), c.line);
        std::size_t at = 0;
        for (int comma = 0; comma < 6 && at != std::string::npos; ++comma) at = row.find(',', at + 1);
        const std::string figures = at == std::string::npos ? row : row.substr(at + 1);
        EXPECT_EQ(figures, c.figures) << "file: " << c.file << ", line " << c.line;
    }
}

TEST(RealFilesTest, HandCheckedRows)
{
    for (const auto& c : kHandChecked) {
        RowCollector rows("f");
        pcf::Reader reader(rows);
        reader.Push(ReadRealFile(c.file));
        reader.Finish();
        EXPECT_EQ(RowAtLine(rows.Rows(), c.line), c.row) << "file: " << c.file << ", line " << c.line;
    }
}

}  // namespace

// The reader's points of components other than elbows, which the page's drawing of a line is
// made from: which records give them, which points, in what units, for which pipeline, in
// file order with the elbows, and nothing of them unless asked for.
#include "pcf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// One line per record handed on: "ELBOW 5 P1" or "component 9 P1 mm ep2 [1 2 3] [4 5 6] cp [] bp []".
class Recorder final : public pcf::ElbowSink {
public:
    // Notes only the keyword, line and pipeline. With no pipeline set the entry ends in a space,
    // as in "BEND 4 ".
    void OnElbow(const pcf::ElbowRecord& record) override
    {
        seen.push_back(std::string(record.component) + " " + std::to_string(record.line) + " " + record.pipeline);
    }

    // Writes out each end point slot, filled or not, so the count after "ep" can differ from the
    // number of filled brackets: a valve with three END-POINT lines gives "ep3 [1 2 3] [4 5 6]",
    // the third point counted but not kept.
    void OnComponent(const pcf::ComponentRecord& record) override
    {
        std::string text = "component " + std::to_string(record.line) + " " + std::string(record.pipeline) +
                           (record.coordinateUnits == pcf::Units::Inch ? " inch" : " mm") + " ep" +
                           std::to_string(record.endPointCount);
        for (const pcf::Attribute& point : record.endPoints) text += Point(point);
        text += " cp" + Point(record.centrePoint) + " bp" + Point(record.branchPoint);
        seen.push_back(text);
    }

    // Both callbacks append to this one list, so comparing it also checks the order of elbows
    // among the other components.
    std::vector<std::string> seen;

private:
    // A point whose line is 0 was not given in the record and becomes " []"; real lines count from
    // 1.
    static std::string Point(const pcf::Attribute& point)
    {
        return point.line == 0 ? " []" : " [" + point.text + "]";
    }
};

// Pushes the whole text in one piece, then calls Finish before looking at the list, since the last
// record has no following record to mark its end. The recorder is declared first so that it
// outlives the reader that reports to it.
std::vector<std::string> Read(std::string_view text, bool components)
{
    Recorder recorder;
    pcf::Reader reader(recorder, components);
    reader.Push(text);
    reader.Finish();
    return recorder.seen;
}

struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};

TEST(PcfComponents, GivesThePointsOfEveryComponentInFileOrder)
{
    const Case cases[] = {
        {"pipe, elbow, tee and olet, indented",
         "PIPELINE-REFERENCE P1\n"
         "PIPE\n    END-POINT 0 0 0 100\n    END-POINT 1000 0 0 100\n    ITEM-CODE X\n"
         "ELBOW\n    END-POINT 1000 0 0 100\n    END-POINT 1152 152 0 100\n    CENTRE-POINT 1152 0 0\n"
         "TEE\n    END-POINT 2000 0 0 100\n    END-POINT 2300 0 0 100\n    CENTRE-POINT 2150 0 0\n"
         "    BRANCH1-POINT 2150 150 0 50\n"
         "OLET\n    CENTRE-POINT 3000 0 0\n    BRANCH1-POINT 3000 80 0 25\n",
         {"component 2 P1 mm ep2 [0 0 0 100] [1000 0 0 100] cp [] bp []", "ELBOW 6 P1",
          "component 10 P1 mm ep2 [2000 0 0 100] [2300 0 0 100] cp [2150 0 0] bp [2150 150 0 50]",
          "component 15 P1 mm ep0 [] [] cp [3000 0 0] bp [3000 80 0 25]"}},
        {"no points: header records, messages and supports give nothing",
         "ISOGEN-FILES ISOGEN.FLS\nUNITS-BORE MM\nMESSAGE-SQUARE\n    TEXT hello\n"
         "SUPPORT\n    CO-ORDS 1 2 3\n    SKEY 01HG\n",
         {}},
        {"units and pipeline as they stand at the record; keywords in any case, no indentation",
         "UNITS-CO-ORDS INCH\npipeline-reference A\nValve\nend-point 1 2 3\n<END-POINT> 4 5 6\n"
         "END-POINT 7 8 9\n"
         "PIPELINE-REFERENCE B\nUNITS-CO-ORDS MM\nFLANGE\n    END-POINT 10 20 30\n",
         {"component 3 A inch ep3 [1 2 3] [4 5 6] cp [] bp []",
          "component 9 B mm ep1 [10 20 30] [] cp [] bp []"}},
        {"a record of a kind not known, after indented attributes, is a component too",
         "PIPE\n    END-POINT 0 0 0\n    END-POINT 1 0 0\nSPECIAL-THING\n    END-POINT 5 5 5\n",
         {"component 1  mm ep2 [0 0 0] [1 0 0] cp [] bp []", "component 4  mm ep1 [5 5 5] [] cp [] bp []"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text, true), c.expected) << c.name;
    }
}

TEST(PcfComponents, GivesOnlyElbowsUnlessAsked)
{
    const std::string_view text = "PIPE\n    END-POINT 0 0 0\n    END-POINT 1 0 0\n"
                                  "BEND\n    END-POINT 1 0 0\n    END-POINT 2 1 0\n    CENTRE-POINT 2 0 0\n";
    EXPECT_EQ(Read(text, false), std::vector<std::string>{"BEND 4 "});
}

} // namespace

// The web page's entry points into the PCF reader, exported from the WebAssembly module
// beside the calculation's (korvath_module.cpp). The page reads a file from the device in
// chunks and hands each one over; the module gives back, after each chunk, the CSV rows of
// the elbows read so far (made by the same code as korvath-angle --pcf) and the points of the
// line for the drawing:
//
//     name = pcf_open(series, fileName.length)    copy the file name's UTF-8 bytes there
//     for each chunk: room = pcf_input(chunk.length); copy the chunk there; pcf_push()
//                     read pcf_rows_length() bytes at pcf_rows() and pcf_shapes_count()
//                     numbers at pcf_shapes(); pcf_take()
//     pcf_finish(), and read the rows and shapes once more
//
// With them, pcf_pipelines_length() bytes at pcf_pipelines(): the name of each pipeline the
// shapes' index counts, one a line, that started since the last pcf_take().
//
// series: 0 ASME B36.10 outside diameters, 1 EN, 2 KS/JIS (korvath-angle's --pipe-od).
// A shape is kShapeWidth numbers: the pipeline's index (counted from 0, one more each time
// the pipeline changes), the elbow's row (counted from 0; -1 for any other component), and
// three points x, y, z in mm drawn as one path (NaN for a point that is not there). An
// elbow's path is END-POINT 1, CENTRE-POINT, END-POINT 2 (all NaN when it has no angle);
// another component's is END-POINT 1, END-POINT 2, or CENTRE-POINT and BRANCH1-POINT for its
// branch. Any call may grow the memory: the page takes a fresh view of it after each one.
#include "angle_kernel.h"
#include "csv_rows.h"
#include "elbow_figures.h"
#include "pcf_reader.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kNoRow = -1;
constexpr double kMissing = __builtin_nan("");

struct Point {
    double x = kMissing;
    double y = kMissing;
    double z = kMissing;
};

// The first three numbers of a point attribute in mm; NaN for a coordinate that is not one.
Point PointOf(const pcf::Attribute& attribute, pcf::Units units)
{
    Point point;
    if (attribute.line == 0) return point;
    double* const coordinates[] = {&point.x, &point.y, &point.z};
    std::string_view rest = attribute.text;
    for (double* coordinate : coordinates) {
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
        rest.remove_prefix(word.size());
        const CoordinateReading reading = ReadCoordinate(word);
        if (!reading.hasNumber) continue;
        *coordinate = units == pcf::Units::Inch ? reading.value * kMillimetresPerInch : reading.value;
    }
    return point;
}

Point PointOf(const pcf::Point& point) { return {point.x, point.y, point.z}; }

class PageSink final : public pcf::ElbowSink {
public:
    // `fileName` as the rows name the file; it may be filled in until the first chunk.
    PageSink(const std::string& fileName, fittings::PipeSeries series) : fileName_(fileName)
    {
        options_.pipeSeries = series;
    }

    void OnElbow(const pcf::ElbowRecord& record) override
    {
        pcf::FigureElbow(record, options_, figures_);
        pcf::AppendCsvRow(fileName_, record, figures_, rows);
        const Point none;
        if (figures_.refused) {
            AddShape(record.pipeline, row_, none, none, none);
        } else {
            AddShape(record.pipeline, row_, PointOf(figures_.endPoint1), PointOf(figures_.centrePoint),
                     PointOf(figures_.endPoint2));
        }
        ++row_;
    }

    void OnComponent(const pcf::ComponentRecord& record) override
    {
        const pcf::Units units = record.coordinateUnits;
        const Point none;
        if (record.endPointCount > 0) {
            AddShape(record.pipeline, kNoRow, PointOf(record.endPoints[0], units),
                     PointOf(record.endPoints[1], units), none);
        }
        if (record.branchPoint.line != 0) {
            AddShape(record.pipeline, kNoRow, PointOf(record.centrePoint, units),
                     PointOf(record.branchPoint, units), none);
        }
    }

    std::string rows;
    std::vector<double> shapes;
    std::string pipelines;

private:
    void AddShape(std::string_view pipeline, double row, const Point& a, const Point& b, const Point& c)
    {
        if (pipelineIndex_ < 0 || pipeline != pipeline_) {
            pipeline_.assign(pipeline.data(), pipeline.size());
            ++pipelineIndex_;
            pipelines += pipeline_;
            pipelines += '\n';
        }
        shapes.insert(shapes.end(), {pipelineIndex_, row, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
    }

    const std::string& fileName_;
    pcf::FigureOptions options_;
    pcf::ElbowFigures figures_;
    std::string pipeline_;
    double pipelineIndex_ = -1;
    double row_ = 0;
};

struct Session {
    Session(const std::string& fileName, fittings::PipeSeries series) : sink(fileName, series), reader(sink, true) {}

    PageSink sink;
    pcf::Reader reader;
};

std::string g_name;
std::string g_input;
std::unique_ptr<Session> g_session;

fittings::PipeSeries SeriesOf(unsigned series)
{
    switch (series) {
    case 1: return fittings::PipeSeries::En;
    case 2: return fittings::PipeSeries::Ks;
    default: return fittings::PipeSeries::Asme;
    }
}

} // namespace

// Room for the file name (UTF-8, `nameLength` bytes), which the page fills before the first
// chunk; every earlier reading is dropped.
extern "C" __attribute__((export_name("pcf_open"))) char* PcfOpen(unsigned series, std::size_t nameLength)
{
    g_session.reset();
    g_name.assign(nameLength, '\0');
    g_input.clear();
    g_input.shrink_to_fit();
    g_session = std::make_unique<Session>(g_name, SeriesOf(series));
    return g_name.data();
}

// Room for the next chunk of `length` bytes.
extern "C" __attribute__((export_name("pcf_input"))) char* PcfInput(std::size_t length)
{
    g_input.resize(length);
    return g_input.data();
}

// Reads the chunk in the room.
extern "C" __attribute__((export_name("pcf_push"))) void PcfPush()
{
    if (g_session) g_session->reader.Push(g_input);
}

// The end of the file: its last record.
extern "C" __attribute__((export_name("pcf_finish"))) void PcfFinish()
{
    if (g_session) g_session->reader.Finish();
}

extern "C" __attribute__((export_name("pcf_rows"))) const char* PcfRows()
{
    return g_session ? g_session->sink.rows.data() : nullptr;
}

extern "C" __attribute__((export_name("pcf_rows_length"))) std::size_t PcfRowsLength()
{
    return g_session ? g_session->sink.rows.size() : 0;
}

extern "C" __attribute__((export_name("pcf_shapes"))) const double* PcfShapes()
{
    return g_session ? g_session->sink.shapes.data() : nullptr;
}

extern "C" __attribute__((export_name("pcf_shapes_count"))) std::size_t PcfShapesCount()
{
    return g_session ? g_session->sink.shapes.size() : 0;
}

extern "C" __attribute__((export_name("pcf_pipelines"))) const char* PcfPipelines()
{
    return g_session ? g_session->sink.pipelines.data() : nullptr;
}

extern "C" __attribute__((export_name("pcf_pipelines_length"))) std::size_t PcfPipelinesLength()
{
    return g_session ? g_session->sink.pipelines.size() : 0;
}

// Empties the rows, shapes and pipelines read so far (the page has taken them).
extern "C" __attribute__((export_name("pcf_take"))) void PcfTake()
{
    if (!g_session) return;
    g_session->sink.rows.clear();
    g_session->sink.shapes.clear();
    g_session->sink.pipelines.clear();
}

// The CSV header line of the rows.
extern "C" __attribute__((export_name("pcf_header"))) const char* PcfHeader()
{
    return pcf::kCsvHeader.data();
}

extern "C" __attribute__((export_name("pcf_header_length"))) std::size_t PcfHeaderLength()
{
    return pcf::kCsvHeader.size();
}

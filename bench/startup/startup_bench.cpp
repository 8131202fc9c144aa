// Starts Korvath.exe and the baseline dialog programs in turn and measures, for each start,
// the time from CreateProcess until the dialog shows its six default inputs, and the
// process's peak memory just before it is closed. Prints medians and Korvath's ratios.
//
// startup_bench KORVATH_EXE BASELINE_EXE SAME_WINDOW_EXE [RUNS_EACH]
#include "control.h"
#include "program.h"
#include "window_search.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One start of one program. The memory figures are the peaks reached up to the moment of reading,
// in units of 1024 bytes.
struct Sample {
    double startMs = 0;
    double peakWorkingSetKb = 0;
    double peakPagefileKb = 0;
};

// One program under test. WaitForDefaults looks for its dialog by the caption, so this must match
// the window's title; `samples` grows by one with each successful Measure.
struct Subject {
    const char* label;
    std::wstring executable;
    std::wstring caption;
    std::vector<Sample> samples;
};

// The boxes must have consecutive identifiers in the order of kDefaultInputs: box 1001 + 3 = 1004
// has to show 200.
constexpr int kFirstInput = 1001;
const wchar_t* const kDefaultInputs[] = {L"0", L"0", L"-100", L"200", L"500", L"-300"};
constexpr ULONGLONG kGiveUpMs = 30000;

// Only the difference between two calls has a meaning, since the counter's zero point is
// arbitrary.
double NowMs()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A dialog can be found before its texts are set, so all six boxes must match and the window must
// be visible before the start counts as finished.
bool ShowsDefaults(HWND dialog)
{
    for (int i = 0; i < 6; ++i) {
        HWND edit = GetDlgItem(dialog, kFirstInput + i);
        if (!edit || ui::TextOf(edit) != kDefaultInputs[i]) return false;
    }
    return IsWindowVisible(dialog) != FALSE;
}

HWND WaitForDefaults(const ui::Program& program, const std::wstring& caption)
{
    const ULONGLONG deadline = GetTickCount64() + kGiveUpMs;
    while (GetTickCount64() < deadline) {
        HWND dialog = ui::FindProcessWindow(program.ProcessId(), caption);
        if (dialog && ShowsDefaults(dialog)) return dialog;
        // The pause leaves the processor to the program being started; it also limits how finely
        // the start time can be measured.
        Sleep(1);
    }
    return nullptr;
}

bool Measure(Subject& subject)
{
    // The clock starts before the Program is constructed, so creating the process is part of the
    // time.
    const double start = NowMs();
    ui::Program program(subject.executable);
    if (!program.Started()) return false;
    HWND dialog = WaitForDefaults(program, subject.caption);
    if (!dialog) return false;
    Sample sample;
    // The clock is read before the memory query, which therefore adds nothing to the start time.
    sample.startMs = NowMs() - start;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(program.Handle(), &memory, sizeof memory);
    sample.peakWorkingSetKb = static_cast<double>(memory.PeakWorkingSetSize) / 1024.0;
    sample.peakPagefileKb = static_cast<double>(memory.PeakPagefileUsage) / 1024.0;
    // IDCANCEL closes the dialog as Esc would. It is posted only after the memory is read, because
    // the process must still be running then.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    // Waits up to 30 seconds for the exit, to keep this program from running beside the next one.
    program.WaitForExit(static_cast<DWORD>(kGiveUpMs));
    subject.samples.push_back(sample);
    return true;
}

// Sorts a copy, so the samples keep their order. An even count gives the mean of the middle two:
// 10, 12, 15 and 40 give (12 + 15) / 2 = 13.5.
double Median(const std::vector<Sample>& samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample& sample : samples) values.push_back(sample.*field);
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// `field` selects which figure of the samples is compared. A ratio below 1 means that Korvath
// needs less: 30 against 40 prints 0.750.
void PrintRow(const char* what, double Sample::*field, const Subject& korvath,
              const Subject& baseline, const char* unit)
{
    const double mine = Median(korvath.samples, field);
    const double base = Median(baseline.samples, field);
    std::printf("%-22s %12.1f %12.1f %-4s ratio %.3f\n", what, mine, base, unit, mine / base);
}

void PrintComparison(const Subject& korvath, const Subject& baseline)
{
    std::printf("\n%-22s %12s %12s\n", "", "Korvath.exe", baseline.label);
    PrintRow("start to defaults", &Sample::startMs, korvath, baseline, "ms");
    PrintRow("peak working set", &Sample::peakWorkingSetKb, korvath, baseline, "KiB");
    PrintRow("peak pagefile usage", &Sample::peakPagefileKb, korvath, baseline, "KiB");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: startup_bench KORVATH_EXE BASELINE_EXE SAME_WINDOW_EXE [RUNS_EACH]\n");
        return 2;
    }
    const int runs = argc > 4 ? std::atoi(argv[4]) : 20;
    const wchar_t* const korvathCaption = L"Trim Elbow Angle Calculation";
    Subject korvath{"Korvath.exe", ui::WindowsPath(argv[1]), korvathCaption, {}};
    Subject baseline{"minimal", ui::WindowsPath(argv[2]), L"Startup Baseline", {}};
    Subject sameWindow{"same window", ui::WindowsPath(argv[3]), korvathCaption, {}};
    for (int i = 0; i < runs; ++i) {
        // The programs take turns within each round, so that a slow change in the machine's load
        // falls on all three alike.
        for (Subject* subject : {&korvath, &baseline, &sameWindow}) {
            if (!Measure(*subject)) {
                std::fprintf(stderr, "%s did not show its default inputs\n", subject->label);
                // One failed start ends the whole run without figures; exit code 1 tells this from
                // the 2 of a usage error.
                return 1;
            }
        }
    }
    std::printf("%d starts each, in turn; medians\n", runs);
    PrintComparison(korvath, baseline);
    PrintComparison(korvath, sameWindow);
    return 0;
}

// Save and Reset of the setup dialog (every stored key written or read, one call each) on
// a settings file of realistic size in the given directory, which should be on
// the disk a user's settings live on. Prints a Markdown section.
//
// bench_settings <directory> <runs>

#include "settings/SettingsFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace horvane;

// A settings file as a user keeps it: every key, a picture, a comment of their own.
const char* const realisticFile =
    "; my desk clock\n"
    "[Layout]\ntxtClkWidth=182\ntxtClkHeight=44\ntxtClkXPos=1702\ntxtClkYPos=12\n"
    "txtClkBorder=2\n"
    "[Settings]\nchkDateDisplay=1\nchkDateDay=1\nchkDateMonth=1\nchkDateYear=0\n"
    "chkTimeDisplay=1\nchkTimeSeconds=1\nchkTimeMinutes=1\nchkTimeHours=1\n"
    "lblDateLS0=1\nlblDateLS1=0\nlblDateLS2=0\nchkClkDragging=1\nchkClkAutoSize=0\n"
    "txtBMTTime=1\n"
    "[Cosmetics]\nlblTextAlign=2\nlblDTOrder=1\nlblBGColor=3355443\nlblBdrColor=8421504\n"
    "lblTextColor=16777215\nimgBGImage=/home/someone/Pictures/clock-background.png\n"
    "lblTextFontName=DejaVu Sans\nlblTextFontBold=True\nlblTextFontItalic=False\n"
    "lblTextFontSize=14\n"
    "[Popups]\nmnu12Hour=False\nmnu24Hour=True\nmnuAlwaysOnTop=False\n"
    "mnuAlwaysOnBottom=True\nmnuAltDate=True\nmnuiTime=False\nmnuUSDate=False\n"
    "mnuSaveOnExit=True\n";

// Times run alone, after an untimed prepare for each round.
template <typename Prepare, typename Run> double medianMs(int runs, Prepare&& prepare, Run&& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The same file with every value different from the dialog's, so that a Save
// has to rewrite every key.
std::string everyValueOtherThan(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (line.find('=') != std::string::npos) {
            line += '9';
        }
        out += line + '\n';
        start = end + 1;
    }
    return out;
}

void put(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_settings <directory> <runs>\n");
        return 2;
    }
    std::string dir = argv[1];
    if (dir.back() != '/') {
        dir += '/';
    }
    const int runs = std::max(1, std::atoi(argv[2]));

    SettingsPlace place;
    SettingsFile file(place);
    place.iniPath = dir;
    place.iniFile = "settings.ini";
    const std::string path = dir + "settings.ini";
    put(path, realisticFile);
    ClockSettings settings = file.reset(ClockSettings{});

    // A key whose value is already in the file is not rewritten, so there are
    // two cases: the usual Save after moving the clock, and the worst case.
    const auto save = [&] { file.save(settings); };
    const double moved = medianMs(
        runs, [&](int i) { settings.left = 1700 + i % 2; }, save);
    const std::string other = everyValueOtherThan(realisticFile);
    const double every = medianMs(
        runs, [&](int) { put(path, other); }, save);
    const double reset = medianMs(
        runs, [](int) {}, [&] { settings = file.reset(settings); });

    const std::size_t keys = settingNames().size();
    std::printf("#### Settings\n\n");
    std::printf("Save puts the %zu keys into the file in one atomic replacement (temporary file, "
                "fsync, rename, fsync of the directory), or leaves a file that already holds "
                "every value alone; Reset reads the %zu keys. A %zu-byte settings file on the "
                "build disk, median of %d.\n\n",
                keys, keys, std::string(realisticFile).size(), runs);
    std::printf("| Command | Median |\n| --- | ---: |\n");
    std::printf("| Save, one setting changed (1 key rewritten) | %.2f ms |\n", moved);
    std::printf("| Save, every setting changed (%zu keys rewritten) | %.2f ms |\n", keys, every);
    std::printf("| Reset (%zu keys read) | %.2f ms |\n", keys, reset);
    const bool met = moved < 10 && every < 10 && reset < 10;
    std::printf("\nTarget: each under 10 ms — %s.\n", met ? "met" : "not met");
    return 0;
}

// Resident memory of the game through its window sizes, beside a bare Qt window of the same
// sizes with a menu bar and a toolbar. Each side runs in a process of its own (this program
// started again with --game or --bare), so that neither counts the other's memory.
//
//   memory_bench            both sides, one table (run it on a real display, e.g. under Xvfb)
//   memory_bench --game     the game alone: start-up, then each size in turn
//   memory_bench --bare     the bare window alone, the same sizes
//
// Each line of a side is "<step>\t<VmRSS in kB>". Needs a screen of at least 1700 x 1200 so
// that the window manager leaves the large window its size.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QThread>
#include <QToolBar>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/FileTypes.h"
#include "app/PlumdropApp.h"
#include "framework/Application.h"
#include "resources/Program.h"

namespace {

// The sizes each side goes through after start-up (at size 1).
const std::vector<int> kSizes = {2, 3, 1, 3, 2, 1};
const int kWidth[] = {0, 520, 1036, 1560};
const int kHeight[] = {0, 329, 658, 987};

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Lets the window be mapped, laid out and painted at its new size.
void Settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 700) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

void Report(const std::string& step) {
    Settle();
    std::printf("%s\t%ld\n", step.c_str(), ResidentKb());
    std::fflush(stdout);
}

std::string TempFolder(const char* what) {
    std::string pattern = std::string("/tmp/plumdrop-memory-") + what + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

int RunGame(int argc, char** argv) {
    // A throw-away home: the user's settings are neither read nor written.
    setenv("XDG_CONFIG_HOME", TempFolder("config").c_str(), 1);
    setenv("XDG_DATA_HOME", TempFolder("data").c_str(), 1);
    fw::Init(argc, argv, PlumdropProgram());
    FileTypes::Initialize();
    PlumdropApp app;
    ApplicationAddMenuHandlers();
    app.Event_Open();  // the program's own start: size 1, meadow background
    Report("start-up, size 1");
    for (int size : kSizes) {
        app.WndwsizeMenuitem_Action(size);
        Report("size " + std::to_string(size));
    }
    return 0;
}

// A plain window of the same content size, with a menu bar of six menus and a toolbar of four
// buttons with icons and captions, the content filled with one colour.
int RunBare(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    for (const char* title : {"File", "Edit", "View", "Background", "Window", "Help"})
        window.menuBar()->addMenu(title)->addAction("Item");
    QToolBar* toolbar = window.addToolBar("Toolbar");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    QPixmap icon(32, 32);
    icon.fill(Qt::darkGray);
    for (const char* caption : {"New Game", "Show game status", "Preferences", "Help"})
        toolbar->addAction(QIcon(icon), caption);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    window.setCentralWidget(content);
    auto setSize = [&](int size) {
        content->setFixedSize(kWidth[size], kHeight[size]);
        window.adjustSize();
    };
    setSize(1);
    window.move(0, 103);
    window.show();
    Report("start-up, size 1");
    for (int size : kSizes) {
        setSize(size);
        Report("size " + std::to_string(size));
    }
    return 0;
}

// Runs this program again as one side and collects its lines in order.
std::vector<std::pair<std::string, long>> RunSide(const char* self, const char* side) {
    std::vector<std::pair<std::string, long>> lines;
    const std::string command = std::string("'") + self + "' " + side;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return lines;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        lines.emplace_back(line.substr(0, tab), std::strtol(line.c_str() + tab + 1, nullptr, 10));
    }
    pclose(out);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--game") return RunGame(argc, argv);
    if (mode == "--bare") return RunBare(argc, argv);

    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    const auto game = RunSide(self, "--game");
    const auto bare = RunSide(self, "--bare");
    if (game.empty() || game.size() != bare.size()) {
        std::fprintf(stderr, "a side did not report (no display?)\n");
        return 1;
    }
    std::printf("%-18s %10s %10s %8s\n", "resident memory", "game MB", "bare MB", "game/bare");
    bool within = true;
    for (size_t i = 0; i < game.size(); ++i) {
        const double g = game[i].second / 1024.0, b = bare[i].second / 1024.0;
        const double ratio = g / b;
        within = within && ratio <= 1.15;
        std::printf("%-18s %10.1f %10.1f %7.0f%%\n", game[i].first.c_str(), g, b, ratio * 100.0);
    }
    std::printf("%s\n", within ? "within 15 % of the bare window at every size"
                               : "MORE than 15 % above the bare window at some size");
    std::fflush(stdout);
    return 0;
}

// The photo album stepping through camera pictures: 20 JPEG photos of 4000 x 3000 pixels,
// made in a scratch folder, shown one after another with Next as the user does. Prints the
// time of each step (the fitted decode and the painting of the window), the time of a zoom
// to full size and back, and the peak memory while stepping.
//
// Usage: photo_album_bench [--photos N]
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_host.h"
#include "bench_support.h"
#include "camera_picture.h"
#include "data/record_book.h"
#include "kit/current_user.h"
#include "kit/fonts.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/window_host.h"
#include "photos/photo_album_window.h"

namespace {

// From now on the peak memory counts anew.
void ResetPeakMemory() {
    // Writing 5 to clear_refs on Linux resets the process's peak resident size to its current one;
    // the temporary stream writes and closes within the statement.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Sorts a copy and takes the upper middle for even counts; with 19 steps it is index 9, the tenth
// value.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int photos = 20;
    // The loop stops before the last argument, so a trailing --photos with no value is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        // At least 2 photos, so at least one Next step is timed; a value atoi cannot read gives 0
        // and thus 2.
        if (std::strcmp(argv[i], "--photos") == 0) photos = std::max(2, std::atoi(argv[i + 1]));
    }
    InitResources();
    LoadFonts();

    bench::ScratchDir scratch("photo-album");
    std::printf("making %d JPEG photos of %d x %d ...\n", photos, bench::kCameraPictureSize.width(),
                bench::kCameraPictureSize.height());
    std::vector<std::string> files;
    for (int i = 0; i < photos; ++i) {
        files.push_back(scratch.Path() + "/photo" + std::to_string(i) + ".jpg");
        // The index is passed with each path, so each picture is made from its own number.
        bench::SaveCameraPicture(files.back(), i);
    }
    std::printf("file size: %.1f MiB each\n",
                static_cast<double>(std::filesystem::file_size(files.front())) / (1024 * 1024));

    auto records = std::make_unique<data::RecordBook>(scratch.Path());
    data::EngineTable& users = records->UserTable();
    users.Insert();
    users.FieldByName("User").SetValue("Casey");
    users.Post();
    // UserNum is read after Post, once the new row has its number; every photo row below is tagged
    // with it.
    const int32_t user = users.FieldByName("UserNum").AsInteger();
    data::EngineTable& table = records->PhotoTable();
    for (const std::string& file : files) {
        table.Insert();
        table.FieldByName("UserNum").SetValue(user);
        table.FieldByName("Photo").SetValue(file);
        table.Post();
    }
    // The album table is put on its first photo before the window opens, so the steps run from the
    // first photo to the last.
    table.First();

    BenchHost host(QString::fromStdString(scratch.Path()));
    // Memory is read before the window exists, and the peak is reset just after, so the printed
    // peak covers only the window's life.
    const double before = bench::ResidentMiB().first;
    ResetPeakMemory();
    PhotoAlbumWindow form(*records, host);
    form.show();
    form.repaint();
    QCoreApplication::processEvents();

    std::vector<double> steps;
    // photos minus 1 steps, one for each photo after the first.
    for (int i = 1; i < photos; ++i) {
        const bench::Stopwatch watch;
        form.PrevNextBtnClick(1);
        form.repaint();
        QCoreApplication::processEvents();
        // Stored in milliseconds, unlike the seconds of the stopwatch.
        steps.push_back(watch.Seconds() * 1000);
    }
    const auto [after, peak] = bench::ResidentMiB();
    std::printf("Next, %zu steps: min %.1f ms, median %.1f ms, max %.1f ms a step\n", steps.size(),
                *std::min_element(steps.begin(), steps.end()), Median(steps),
                *std::max_element(steps.begin(), steps.end()));
    std::printf("memory: %.0f MiB before the window, %.0f MiB after stepping, peak %.0f MiB\n",
                before, after, peak);

    const bench::Stopwatch zoomWatch;
    // The first StretchBtnClick is timed as the zoom to full size, the second as the return to the
    // fitted view.
    form.StretchBtnClick();
    form.repaint();
    QCoreApplication::processEvents();
    const double zoomIn = zoomWatch.Seconds() * 1000;
    const bench::Stopwatch fitWatch;
    form.StretchBtnClick();
    form.repaint();
    QCoreApplication::processEvents();
    // The peak is not reset after stepping, so this figure is the larger of the stepping peak and
    // the zoom's.
    const double zoomPeak = bench::ResidentMiB().second;
    std::printf("Zoom to full size %.1f ms, back to fit %.1f ms; peak with the zoom %.0f MiB\n",
                zoomIn, fitWatch.Seconds() * 1000, zoomPeak);
    form.close();
    return 0;
}

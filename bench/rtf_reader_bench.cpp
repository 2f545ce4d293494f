// The journal's RTF reader on hostile memos: for each, its size, the time to read it, the
// reader's peak memory, and the time to write the document back as RTF (as saving does) and
// as plain text (as the data tool's text export does). Costs must stay in proportion to the
// memo's length (some tens of bytes a run or paragraph), whatever font names, formats and tab
// stops it repeats. The peak is the growth of resident memory while reading, so a case that
// fits in memory freed by the one before shows none.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "formats/rich_text.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"

namespace {

constexpr size_t kMiB = 1024 * 1024;

// Repeats `piece` after `head` until the memo is `size` bytes long (about).
std::string Memo(const std::string& head, const std::string& piece, size_t size) {
    std::string memo = "{\\rtf1\\ansi" + head;
    while (memo.size() + piece.size() < size) memo += piece;
    return memo + "}";
}

// A font table of one font with a name of `length` letters.
std::string LongFontName(size_t length) {
    return "{\\fonttbl{\\f0 " + std::string(length, 'N') + ";}}\\f0 ";
}

std::string TabStops(int count) {
    std::string stops = "\\pard";
    for (int i = 1; i <= count; ++i) stops += "\\tx" + std::to_string(i * 100);
    return stops + " ";
}

// Sets the peak resident memory back to the current one (Linux).
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Measure(const char* name, const std::string& memo) {
    ResetPeak();
    const double before = bench::ResidentMiB().first;
    bench::Stopwatch read;
    const formats::Document document = formats::ReadMemo(memo);
    const double read_seconds = read.Seconds();
    const double peak = bench::ResidentMiB().second - before;
    size_t runs = 0;
    for (const formats::Paragraph& paragraph : document.paragraphs) runs += paragraph.runs.size();
    bench::Stopwatch write;
    const size_t written = formats::WriteRtf(document).size();
    const double write_seconds = write.Seconds();
    bench::Stopwatch text;
    const size_t text_size = formats::PlainText(document).size();
    const double text_seconds = text.Seconds();
    std::printf(
        "%-44s %7.0f KB  read %6.3f s  +%6.1f MiB peak  %7zu paragraphs %7zu runs  "
        "write %6.3f s (%zu KB)  text %6.3f s (%zu KB)\n",
        name, memo.size() / 1024.0, read_seconds, peak, document.paragraphs.size(), runs,
        write_seconds, written / 1024, text_seconds, text_size / 1024);
}

}  // namespace

int main() {
    const std::string bold_flips = "x\\b x\\b0 ";
    Measure("100 KB font name, x\\b x\\b0 10,000 times",
            Memo(LongFontName(100'000), bold_flips, 100'000 + 10'000 * bold_flips.size()));
    Measure("100 KB font name, x\\b x\\b0 to 1 MiB", Memo(LongFontName(100'000), bold_flips, kMiB));
    Measure("900 KB font name, x\\b x\\b0 to 1 MiB", Memo(LongFontName(900'000), bold_flips, kMiB));
    Measure("64 tab stops, \\par to 1 MiB", Memo(TabStops(64), "\\par ", kMiB));
    Measure("64 tab stops, \\par to 5 MiB", Memo(TabStops(64), "\\par ", 5 * kMiB));
    Measure("64 tab stops set anew in each paragraph, 1 MiB",
            Memo("", TabStops(64) + "a\\par ", kMiB));
    Measure("font table of a 256-letter name redone, 1 MiB",
            Memo("", "{\\fonttbl{\\f7 " + std::string(256, 'N') + ";}}\\f7 a", kMiB));
    Measure("list numbers, 1 MiB",
            Memo("", "{\\pntext " + std::string(300, '9') + "}\\par ", kMiB));
    return 0;
}

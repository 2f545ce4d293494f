/*
 * Writes, reads and judges the lease file kept in a data folder. CheckLease reads the lease,
 * builds a holder for this process and lets JudgeLease choose to take, refuse or ask. FolderLease
 * writes its own lease when made, rewrites it with a new time on Renew, and removes it when
 * destroyed only if host, pid and boot id still match. Each write goes to a partial file that is
 * then renamed over the lease, so a reader sees either the old lease or the new one whole.
 */
#include "data/folder_lease.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace data {

namespace fs = std::filesystem;

namespace {

// The first line of each lease; ReadLease treats any other first line as no lease.
constexpr std::string_view kHeading = "pennantry lease 1";
// ReadLease reads one byte more than this, so a file of exactly 4096 bytes is parsed and a longer
// one counts as none.
constexpr size_t kMostLease = 4096;

std::string LeasePath(const std::string& data_folder) {
    return (fs::path(data_folder) / kLeaseFileName).string();
}

std::string HostName() {
    // An empty PENNANTRY_HOST_NAME counts as unset.
    if (const char* given = std::getenv("PENNANTRY_HOST_NAME"); given && *given) return given;
    char name[256] = {};
    // One byte is held back so the zeroed buffer stays terminated even when a long name fills it.
    if (::gethostname(name, sizeof name - 1) != 0) return "this computer";
    return name;
}

std::string BootId() {
    // Where this file cannot be read, the boot id comes back empty.
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

// Host names and boot ids are written one a line: a line end in one would end it early.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string Clock(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%H:%M on %Y-%m-%d", &local);
    return text;
}

void WriteLease(const std::string& data_folder, const LeaseHolder& holder) {
    const std::string path = LeasePath(data_folder);
    const std::string temporary = path + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kHeading << "\n"
            << OneLine(holder.host) << "\n"
            << holder.pid << "\n"
            << OneLine(holder.boot_id) << "\n"
            << holder.written << "\n";
        // A failed write leaves the previous lease in place, because the partial file is never
        // renamed.
        if (!out.flush()) return;
    }
    std::error_code ignored;
    // A failed rename is ignored; the lease stays as it was until the next renewal.
    fs::rename(temporary, path, ignored);
}

}  // namespace

LeaseHolder ThisProcess(std::time_t now) {
    return {HostName(), static_cast<long>(::getpid()), BootId(), now};
}

std::optional<LeaseHolder> ReadLease(const std::string& data_folder) {
    std::ifstream in(LeasePath(data_folder), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kMostLease + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMostLease) return std::nullopt;
    std::istringstream lines(text);
    std::string heading, pid, written;
    LeaseHolder holder;
    // All five lines must be present and the host must not be empty; a lease cut short by a crash
    // fails here.
    if (!std::getline(lines, heading) || heading != kHeading || !std::getline(lines, holder.host) ||
        !std::getline(lines, pid) || !std::getline(lines, holder.boot_id) ||
        !std::getline(lines, written) || holder.host.empty())
        return std::nullopt;
    try {
        size_t used = 0;
        // Each number must fill its whole line: "123x" stops after 3 of 4 characters and is
        // refused. No digits or an overflow throws, which is caught below.
        holder.pid = std::stol(pid, &used);
        if (used != pid.size()) return std::nullopt;
        holder.written = static_cast<std::time_t>(std::stoll(written, &used));
        if (used != written.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return holder;
}

// With kLeaseFresh at 180, a lease written at 1000 and judged at 1150 is 150 old and refused;
// judged at 1200 it is 200 old and asked about; one written at 1300 gives -100 and is refused.
LeaseVerdict JudgeLease(const std::optional<LeaseHolder>& found, const LeaseHolder& me) {
    // On the same host pid and boot id are not compared, so a lease left by a dead process is
    // taken over.
    if (!found || found->host == me.host) return LeaseVerdict::kTake;
    // A time ahead of this computer's clock counts as fresh: the other clock may run ahead.
    return me.written - found->written < kLeaseFresh ? LeaseVerdict::kRefuse : LeaseVerdict::kAsk;
}

std::string LeaseRefusal(const std::string& data_folder, const LeaseHolder& holder) {
    return "the data folder " + data_folder + " is open on the computer " + holder.host +
           ", which last wrote to it at " + Clock(holder.written) +
           "; close Pennantry there first, then let the folder finish syncing";
}

std::string LeaseQuestion(const std::string& data_folder, const LeaseHolder& holder) {
    return "The data folder " + data_folder + " was last used on " + holder.host + " at " +
           Clock(holder.written) + " and was not closed; open anyway?";
}

void CheckLease(const std::string& data_folder, const AskUser& ask, std::time_t now) {
    const std::optional<LeaseHolder> found = ReadLease(data_folder);
    switch (JudgeLease(found, ThisProcess(now))) {
        case LeaseVerdict::kTake:
            return;
        case LeaseVerdict::kRefuse:
            // kRefuse and kAsk come only from a lease that was found, so found holds a value here.
            throw LeaseRefused(LeaseRefusal(data_folder, *found));
        case LeaseVerdict::kAsk:
            // An empty ask, or a no, falls through to the refusal below.
            if (ask && ask(LeaseQuestion(data_folder, *found))) return;
            throw LeaseRefused("the data folder " + data_folder + " was last used on " +
                               found->host + " at " + Clock(found->written) +
                               " and was not closed there; it was left as it is");
    }
}

FolderLease::FolderLease(std::string data_folder)
    : data_folder_(std::move(data_folder)), me_(ThisProcess(std::time(nullptr))) {
    WriteLease(data_folder_, me_);
}

FolderLease::~FolderLease() {
    const std::optional<LeaseHolder> found = ReadLease(data_folder_);
    // All three must match; another pid or boot on the same host means another process has taken
    // the lease over, and its lease stays.
    if (found && found->host == me_.host && found->pid == me_.pid &&
        found->boot_id == me_.boot_id) {
        std::error_code ignored;
        fs::remove(LeasePath(data_folder_), ignored);
    }
}

void FolderLease::Renew() {
    // Only the time changes; host, pid and boot id stay as they were when the lease was made.
    me_.written = std::time(nullptr);
    WriteLease(data_folder_, me_);
}

}  // namespace data

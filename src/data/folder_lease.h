#pragma once
// A data folder kept in a folder that a sync service copies between computers: the folder's
// lock (data_folder_lock.h, and the engine's own) holds on one computer only. So while a
// program has the folder open for writing it keeps a lease file in it, naming the computer,
// the process, the computer's boot and the time, renewed every minute and removed at a clean
// close. Before a folder is opened for writing the lease found there is judged:
//   - none, or one of this computer: taken (the locks guard this computer; a lease whose
//     process is gone is simply taken over);
//   - another computer's, renewed within kLeaseFresh: refused, naming the computer and the
//     time it last wrote;
//   - another computer's, older: taken only when the user agrees (it was not closed cleanly).
// The host name is the machine's, or PENNANTRY_HOST_NAME when that is set (tests make two
// computers of one so).

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace data {

inline constexpr const char* kLeaseFileName = "Pennantry.LEASE";
inline constexpr std::time_t kLeaseRenewal = 60;
inline constexpr std::time_t kLeaseFresh = 3 * 60;

// Who holds (or held) a folder, as its lease says.
struct LeaseHolder {
    std::string host;
    long pid = 0;
    std::string boot_id;
    std::time_t written = 0;
};

// This process now.
LeaseHolder ThisProcess(std::time_t now);

// The lease in the data folder; none when there is no lease file, or one of a form this
// program does not write (a lease torn by a crash counts as none).
std::optional<LeaseHolder> ReadLease(const std::string& data_folder);

enum class LeaseVerdict { kTake, kAsk, kRefuse };
LeaseVerdict JudgeLease(const std::optional<LeaseHolder>& found, const LeaseHolder& me);

// "... is open on LAPTOP, which last wrote at 14:02 ..." and "... was last used on LAPTOP at
// 14:02 and was not closed; open anyway?".
std::string LeaseRefusal(const std::string& data_folder, const LeaseHolder& holder);
std::string LeaseQuestion(const std::string& data_folder, const LeaseHolder& holder);

// Refused by the lease, or the user would not take it over.
class LeaseRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Asks the user a yes-or-no question; true for yes.
using AskUser = std::function<bool(const std::string& question)>;

// Judges the folder's lease for opening it for writing at `now`; throws LeaseRefused when it
// is refused, or when the user says no (`ask` empty: no one to ask, which says no).
void CheckLease(const std::string& data_folder, const AskUser& ask, std::time_t now);

// The lease of this process on a data folder it has open for writing: written when made,
// renewed by Renew, removed when it goes unless another has taken it over meanwhile.
class FolderLease {
  public:
    explicit FolderLease(std::string data_folder);
    ~FolderLease();
    FolderLease(const FolderLease&) = delete;
    FolderLease& operator=(const FolderLease&) = delete;

    // Writes the lease anew with the time now; a failure to write is left for the next one.
    void Renew();

  private:
    std::string data_folder_;
    LeaseHolder me_;
};

}  // namespace data

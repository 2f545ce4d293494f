// workload DIR USER: the user's status by the rules in use, the 12 months' innings, the last
// break and the last 30 days, from the folder alone; a folder of the nine tables only (an
// earlier release's) reads as an empty log, and a rule set file that does not read is named.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands.h"
#include "data/arm_care_text.h"
#include "data/profile.h"
#include "data/record_book.h"
#include "data/workload.h"
#include "engine/day_number.h"
#include "engine/temp_dir.h"
#include "errors.h"

namespace datatool {
namespace {

// Counts back by day number from today's UTC date, so a negative count gives a day ahead:
// DaysAgo(-3) is three days from today.
engine::Date DaysAgo(int days) {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day today{now};
    return engine::Date{static_cast<int32_t>(
        engine::DayNumberOf(engine::CivilDate{static_cast<int>(today.year()),
                                              static_cast<int>(unsigned(today.month())),
                                              static_cast<int>(unsigned(today.day()))}) -
        days)};
}

class WorkloadCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The book opened on folder_.Path() keeps its tables in the Data folder inside it, which
        // is the folder Dir() gives the command.
        data::RecordBook records(folder_.Path());
        records.UserTable().Insert();
        records.UserTable().FieldByName("User").SetValue("Casey");
        records.UserTable().Post();
        data::PlayerProfile profile;
        // Twelve for a whole year from today on: 85 pitches a day, 80 innings a year.
        const engine::CivilDate today = engine::CivilDateOf(DaysAgo(0).day);
        profile.birth_date = engine::Date{static_cast<int32_t>(engine::DayNumberOf(
            engine::CivilDate{today.year - 12, today.month, 1}))};
        data::SaveProfile(records, profile);
        data::WorkloadEvent bullpen;
        bullpen.date = DaysAgo(1);
        bullpen.pitches = 62;  // three days of rest
        data::SaveWorkloadEvent(records, bullpen);
        data::WorkloadEvent catching;
        catching.kind = data::WorkloadKind::kCatching;
        catching.date = DaysAgo(40);  // before the 30 days shown
        data::SaveWorkloadEvent(records, catching);
    }

    std::string Run() {
        // The user is named "casey" here while the book holds "Casey", so the command finds the
        // user whatever the case.
        CommandLine line = ParseCommandLine({Dir(), "casey"}, FindCommand("workload")->rules);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunWorkload(line, out, err), 0);
        return out.str();
    }

    std::string Dir() { return folder_.Path() + "/Data"; }

    engine::testing::TempDir folder_;
};

TEST_F(WorkloadCommandTest, StatusAndTheLastThirtyDays) {
    const std::string text = Run();
    SCOPED_TRACE(text);
    // 62 pitches yesterday need three days of rest (today and the next two), so the first allowed
    // day is three days ahead.
    const engine::Date eligible = DaysAgo(-3);
    EXPECT_NE(text.find("Rules: USA Baseball / MLB Pitch Smart\n"), std::string::npos);
    EXPECT_NE(text.find("Needs rest until " + data::WeekdayName(eligible) + " " +
                        engine::ToIsoText(eligible) + ": 62 pitches on " +
                        data::WeekdayName(DaysAgo(1))),
              std::string::npos);
    // Neither the bullpen nor the catching event adds innings, so the count is 0 against the
    // yearly 80.
    EXPECT_NE(text.find("Innings in the last 12 months: 0 of 80\n"), std::string::npos);
    // Each listed day shows its ISO date, the weekday's first three letters, two spaces, its
    // events, then the day's total.
    EXPECT_NE(text.find(engine::ToIsoText(DaysAgo(1)) + " " +
                        data::WeekdayName(DaysAgo(1)).substr(0, 3) + "  bullpen 62  = 62 pitches\n"),
              std::string::npos);
    // A day with nothing logged still gets a line, holding a dash.
    EXPECT_NE(text.find(engine::ToIsoText(DaysAgo(0)) + " " +
                        data::WeekdayName(DaysAgo(0)).substr(0, 3) + "  -\n"),
              std::string::npos);
    // The day 30 days back is not listed, so the listing ends inside that span.
    EXPECT_EQ(text.find(engine::ToIsoText(DaysAgo(30))), std::string::npos);
    EXPECT_EQ(text.find("catching"), std::string::npos);
}

TEST_F(WorkloadCommandTest, AFolderOfTheNineAloneHasAnEmptyLog) {
    // Removing the profile and workload tables leaves only the nine, as an earlier release wrote
    // them.
    for (const char* file : {"Profiles.DAT", "Profiles.IDX", "Workload.DAT", "Workload.IDX"})
        std::filesystem::remove(Dir() + "/" + file);
    const std::string text = Run();
    // With no profile, the status asks for the birth date instead of failing.
    EXPECT_NE(text.find("enter the player's birth date"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/Workload.DAT"));  // it only reads
}

TEST_F(WorkloadCommandTest, TheFoldersRuleSetIsUsedOrNamed) {
    // The rule set is read from pitch-rules.txt beside the Data folder, not inside it.
    std::ofstream(folder_.File("pitch-rules.txt")) << "name: Valley\nband 0-99 50 10\n";
    EXPECT_NE(Run().find("Rules: Valley\n"), std::string::npos);
    std::ofstream(folder_.File("pitch-rules.txt")) << "name: Valley\nband all\n";
    CommandLine line = ParseCommandLine({Dir(), "Casey"}, FindCommand("workload")->rules);
    std::ostringstream out, err;
    // A rule set that does not read makes RunWorkload throw DataError instead of returning a
    // status.
    try {
        RunWorkload(line, out, err);
        ADD_FAILURE() << "a rule set that does not read was used";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace datatool

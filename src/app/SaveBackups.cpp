/*
 * Makes, lists, prunes and restores copies of a save in a folder beside it. File names carry a
 * sequence number that gives the order, and Examine decides which files count as whole games;
 * those alone get the numbers a player sees. Both directions write in the same way: copy to a
 * temporary name, examine the copy, then rename it into place, so a stop halfway leaves the old
 * files as they were. Replacing a save first keeps the present one, and pruning comes last.
 */
#include "app/SaveBackups.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "app/GameSave.h"
#include "app/SaveTools.h"
#include "core/Money.h"
#include "platform/services/Clock.h"
#include "platform/store/SaveFiles.h"
#include "platform/store/SaveLock.h"
#include "platform/store/Store.h"

namespace sky::app {

namespace {

namespace fs = std::filesystem;

// Counts whole backups only, so a damaged file neither uses up a place nor is removed by pruning.
constexpr std::size_t kKept = 5;

// What a backup is written as until it is whole and synced.
constexpr std::string_view kPartSuffix = ".part";

fs::path FolderOf(const fs::path& saveFile) { return saveFile.parent_path() / "backups"; }

// "save-000012-20241224-143012.db": the sequence number orders them, the time is for people.
const std::regex& BackupName() {
    // Compiled once, on first use. The pattern covers the entire name, so
    // "save-000012-20241224-143012.db.part" and a "-wal" file beside a backup are not taken for
    // backups.
    static const std::regex name(R"(^save-([0-9]{6})-([0-9]{8})-([0-9]{6})\.db$)");
    return name;
}

// Gives 12 for "save-000012-…" and -1 for a name of another form. The name is held in a variable
// because the match points into it.
int SequenceOf(const fs::path& file) {
    std::smatch m;
    const std::string name = file.filename().string();
    return std::regex_match(name, m, BackupName()) ? std::stoi(m[1]) : -1;
}

// Cuts the digits by position: "20241224" and "143012" become "2024-12-24 14:30:12".
std::string TimeOf(const fs::path& file) {
    std::smatch m;
    const std::string name = file.filename().string();
    if (!std::regex_match(name, m, BackupName())) return "?";
    const std::string d = m[2], t = m[3];
    return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2) + " " + t.substr(0, 2) + ":" + t.substr(2, 2) +
           ":" + t.substr(4, 2);
}

// The zero-padded fields give the eight and six digits that BackupName expects. Two calls within
// one second return the same text, so callers add something of their own to keep names apart.
std::string Stamp() {
    const CivilTime now = SystemClock().LocalNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return buf;
}

// Every file named as a backup, whole or not, newest first.
std::vector<fs::path> NamedBackups(const fs::path& saveFile) {
    std::vector<fs::path> all;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(FolderOf(saveFile), ec))
        if (SequenceOf(entry.path()) >= 0) all.push_back(entry.path());
    // Sorted by number and not by time, so setting the computer's clock back does not change which
    // backup is newest.
    std::sort(all.begin(), all.end(), [](const fs::path& a, const fs::path& b) { return SequenceOf(a) > SequenceOf(b); });
    return all;
}

// A backup read without writing it: its values, or what keeps it from being a whole game.
struct Examined {
    StoreValues values;
    std::string problem;  // empty: a whole game of this save
};

// A StoreError becomes text in `problem`, so that one bad file does not stop a walk over the
// others. Of several problems only the first is kept, and the values stay filled in.
Examined Examine(const fs::path& file) {
    Examined e;
    try {
        e.values = Store::ReadUnchanging(file);
    } catch (const StoreError& error) {
        e.problem = error.fault() == StoreFault::Damaged    ? "damaged"
                    : error.fault() == StoreFault::NotASave ? "not a save"
                                                            : error.what();
        return e;
    }
    if (const auto problems = WholeGameProblems(e.values); !problems.empty()) e.problem = problems.front();
    return e;
}

// Asks only whether the database is intact; whether it holds a whole game is for Examine. A
// missing file is not sound either.
bool Sound(const fs::path& saveFile) {
    try {
        return fs::exists(saveFile) && Store::CheckIntegrity(saveFile) == "ok";
    } catch (const std::exception&) {
        return false;  // not a database at all
    }
}

// Leftovers of backups that were never finished (a start killed while it made one).
void RemoveUnfinished(const fs::path& folder) {
    std::error_code ec;
    // Collected first and deleted afterwards, so the folder does not change while it is being
    // walked. The database's side files count too, such as a name ending in ".part-wal". A file
    // that cannot be removed is left without complaint.
    std::vector<fs::path> unfinished;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* side : {"", "-journal", "-wal", "-shm"})
            if (name.size() > kPartSuffix.size() && name.ends_with(std::string(kPartSuffix) + side))
                unfinished.push_back(entry.path());
    }
    for (const fs::path& file : unfinished) fs::remove(file, ec);
}

// A new backup of a sound save, numbered after the newest: copied under a name of its own, checked
// to be a whole game, synced and only then named as a backup. The backup's path, or nothing (with
// `why`) when the save is no whole game to back up.
std::optional<fs::path> BackUp(const fs::path& saveFile, std::string& why) {
    const fs::path folder = FolderOf(saveFile);
    fs::create_directories(folder);
    RemoveUnfinished(folder);
    const auto named = NamedBackups(saveFile);
    // Numbered after the newest name even if that file is damaged, so a number in use is not given
    // out twice: after 000012 comes 000013.
    const int next = named.empty() ? 1 : SequenceOf(named.front()) + 1;
    char seq[16];
    std::snprintf(seq, sizeof seq, "%06d", next);
    const fs::path file = folder / ("save-" + std::string(seq) + "-" + Stamp() + ".db");
    // The extra suffix keeps the copy out of NamedBackups until the rename, and lets
    // RemoveUnfinished find it if the process dies first.
    const fs::path part = file.string() + std::string(kPartSuffix);
    RemoveDatabaseFiles(part);
    Store::Copy(saveFile, part);
    // The copy is examined, not the save, so what was checked is exactly what gets the backup's
    // name.
    why = Examine(part).problem;
    if (!why.empty()) {
        RemoveDatabaseFiles(part);
        return std::nullopt;
    }
    ReplaceDatabaseFile(part, file);
    return file;
}

// A copy of `saveFile` (and of its log, if it left one) beside it as "save-<what>-<time>.db".
fs::path KeepAside(const fs::path& saveFile, const std::string& what) {
    const std::string base = (saveFile.parent_path() / ("save-" + what + "-" + Stamp())).string();
    fs::path aside = base + ".db";
    // A second copy within the same second gets "-2" before the ".db", then "-3", so an earlier
    // one is not overwritten.
    for (int n = 2; fs::exists(aside); ++n) aside = base + "-" + std::to_string(n) + ".db";
    // A plain file copy, because the save may be too damaged for SQLite to read.
    fs::copy_file(saveFile, aside);
    std::error_code ec;
    // SQLite finds a log by its database's name, so the copied log must be named after the copy to
    // stay with it.
    for (const char* side : {"-wal", "-journal"})
        if (fs::exists(saveFile.string() + side, ec)) fs::copy_file(saveFile.string() + side, aside.string() + side);
    // Synced before returning, since the callers go on to replace the original.
    SyncFile(aside);
    SyncFolder(aside.parent_path());
    return aside;
}

// The backup `backup` becomes the save: copied beside it, checked, synced, renamed over it.
void PutInPlace(const fs::path& backup, const fs::path& saveFile) {
    const fs::path replacement = ReplacementOf(saveFile);
    RemoveDatabaseFiles(replacement);
    Store::CopyUnchanging(backup, replacement);
    if (const std::string problem = Examine(replacement).problem; !problem.empty()) {
        RemoveDatabaseFiles(replacement);
        throw StoreError("the copy of " + backup.string() + " is not whole (" + problem + "); " + saveFile.string() +
                         " is unchanged");
    }
    ReplaceDatabaseFile(replacement, saveFile);
}

struct Summary {
    int level = 0;
    std::string money = "?";
};

// Never fails on odd values: a level that is missing or no integer shows as 0, money that is
// missing or no text as zero, and text that is no number as "(unreadable)".
Summary Summarise(const StoreValues& values) {
    Summary s;
    const auto level = values.find("level");
    if (level != values.end())
        if (const auto* i = std::get_if<std::int32_t>(&level->second)) s.level = *i;
    const auto money = values.find("curmoney");
    try {
        const auto* digits = money == values.end() ? nullptr : std::get_if<std::string>(&money->second);
        s.money = Money::Digits(digits ? *digits : "0").Display();
    } catch (const std::exception&) {
        s.money = "(unreadable)";
    }
    return s;
}

}  // namespace

void PruneBackups(const fs::path& saveFile) {
    const auto whole = BackupsOf(saveFile);
    // The list is newest first, so everything from index 5 on goes: of seven whole backups, the
    // two oldest.
    for (std::size_t i = kKept; i < whole.size(); ++i) RemoveDatabaseFiles(whole[i]);
}

// Opens and examines every backup at each call. A position in the result holds only until a backup
// is added or removed.
std::vector<fs::path> BackupsOf(const fs::path& saveFile) {
    std::vector<fs::path> whole;
    for (const fs::path& file : NamedBackups(saveFile))
        if (Examine(file).problem.empty()) whole.push_back(file);
    return whole;
}

void BackUpAtStart(const fs::path& saveFile, std::ostream& err) {
    if (!Sound(saveFile)) return;
    try {
        std::string why;
        if (!BackUp(saveFile, why)) {
            err << "skyhangar: no backup of the save this time: it is not a whole game (" << why << ")\n";
            return;
        }
        // Reached only after a new backup was made, so a failed one does not cost an older one.
        PruneBackups(saveFile);
    } catch (const std::exception& e) {
        err << "skyhangar: no backup of the save this time: " << e.what() << "\n";
    }
}

std::optional<RestoredAtStart> RestoreNewestBackup(const fs::path& saveFile) {
    const auto whole = BackupsOf(saveFile);
    // Checked before anything is written, so without a whole backup the damaged save stays exactly
    // as it was.
    if (whole.empty()) return std::nullopt;
    // The damaged file has to be copied away before PutInPlace renames the backup over it.
    const fs::path aside = KeepAside(saveFile, "damaged");
    PutInPlace(whole.front(), saveFile);
    const std::string when = TimeOf(whole.front());
    RestoredAtStart told;
    told.when = when;
    told.forLog = "the save " + saveFile.string() + " was damaged: it is kept as " + aside.string() +
                  ", and the newest whole backup, " + whole.front().string() + " (the game as it was on " + when +
                  "), took its place";
    return told;
}

std::string DamagedSaveAdvice(const fs::path& saveFile) {
    const auto whole = BackupsOf(saveFile);
    if (whole.empty()) return "There is no whole backup of it.";
    return "The newest whole backup of it is " + whole.front().string() + " (" + TimeOf(whole.front()) +
           "): 'skyhangar save restore 1' brings it back (the damaged file is kept).";
}

int ListBackups(const fs::path& dataDir, std::ostream& out, std::ostream&) {
    const fs::path saveFile = SaveFileIn(dataDir);
    const auto named = NamedBackups(saveFile);
    if (named.empty()) {
        out << "no backups of " << saveFile.string() << " yet (one is made at each start)\n";
        return 0;
    }
    std::vector<std::string> skipped;
    int n = 0;
    // Only whole backups are numbered, as in BackupsOf, so the number printed is the one
    // RestoreBackup takes: whole, damaged, whole are listed as 1 and 2, with the damaged one named
    // below.
    for (const fs::path& backup : named) {
        const Examined e = Examine(backup);
        if (!e.problem.empty()) {
            skipped.push_back(backup.filename().string() + ": " + e.problem);
            continue;
        }
        if (n == 0) out << "backups of " << saveFile.string() << ", newest first:\n";
        const Summary s = Summarise(e.values);
        out << "  " << ++n << "  " << TimeOf(backup) << "  level " << s.level << "  money " << s.money << "\n";
    }
    if (n == 0) out << "no whole backups of " << saveFile.string() << " (one is made at each start)\n";
    if (!skipped.empty()) {
        out << "skipped, not a whole game of this save:\n";
        for (const std::string& line : skipped) out << "     " << line << "\n";
    }
    return 0;
}

std::string KeepTheSaveBeforeReplacing(const fs::path& saveFile) {
    if (!fs::exists(saveFile)) return "";
    // Holds if the save fails the integrity check. An intact save that is no whole game has this
    // replaced by the problem BackUp found, and is then kept aside as well.
    std::string why = "it is damaged";
    if (Sound(saveFile)) {
        if (BackUp(saveFile, why)) return "the save before it is backup 1 now";
        why = "it was not a whole game: " + why;
    }
    return "the save before it is kept as " + KeepAside(saveFile, "replaced").string() + " (" + why + ")";
}

int RestoreBackup(const fs::path& dataDir, int number, std::ostream& out, std::ostream& err) {
    const fs::path saveFile = SaveFileIn(dataDir);
    return Reporting(err, [&] {
        // Held until the lambda returns, so it covers choosing, keeping, replacing and pruning.
        const auto lock = HoldForReplacing(saveFile, "restore", err);
        if (!lock) return 1;
        const auto whole = BackupsOf(saveFile);
        // The test for numbers below 1 comes first, so a negative one is never converted to a huge
        // unsigned index.
        if (number < 1 || std::size_t(number) > whole.size()) {
            err << "skyhangar: there is no backup " << number << " of " << saveFile.string() << " (there are "
                << whole.size() << " whole ones; 'skyhangar save backups' lists them)\n";
            return 1;
        }
        // The path is fixed before the present save is kept, because that may add a backup and
        // shift the numbers: what was backup 2 is then backup 3.
        const fs::path chosen = whole[std::size_t(number) - 1];
        const Summary s = Summarise(Store::ReadUnchanging(chosen));
        const std::string before = KeepTheSaveBeforeReplacing(saveFile);
        PutInPlace(chosen, saveFile);
        out << "skyhangar: restored the backup of " << TimeOf(chosen) << " (level " << s.level << ", money " << s.money
            << ") into " << saveFile.string() << (before.empty() ? "" : "; " + before) << "\n";
        // Pruning waits until the restore is done: with five backups and number 5 chosen, keeping
        // the present save makes the chosen one the sixth, and pruning earlier would delete it
        // before it was copied.
        PruneBackups(saveFile);
        return 0;
    });
}

}  // namespace sky::app

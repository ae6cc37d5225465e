/*
 * Keeps numbered copies of the save in a folder beside it and brings one back on request. The file
 * names are the only index: the number in them gives the order, and a backup's place in the
 * newest-first list is the number the user types. A save is checked before it is copied, so
 * damaged ones do not enter the list. Restoring takes the save's lock, sets the present save
 * aside, replaces it and only then removes surplus backups.
 */
#include "app/SaveBackups.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "app/GameSave.h"
#include "app/SaveTools.h"
#include "core/Money.h"
#include "platform/services/Clock.h"
#include "platform/store/SaveLock.h"
#include "platform/store/Store.h"

namespace sky::app {

namespace {

namespace fs = std::filesystem;

// How many of the newest backups Prune leaves in place.
constexpr std::size_t kKept = 5;

fs::path FolderOf(const fs::path& saveFile) { return saveFile.parent_path() / "backups"; }

// "save-000012-20241224-143012.db": the sequence number orders them, the time is for people.
const std::regex& BackupName() {
    // Compiled once, on first use. The match covers the full name, so "damaged-" files set aside
    // by a restore are neither listed nor pruned.
    static const std::regex name(R"(^save-([0-9]{6})-([0-9]{8})-([0-9]{6})\.db$)");
    return name;
}

// Gives -1 for a name that is not a backup's, which BackupsOf uses as its filter. The name is held
// in a variable because the match points into it.
int SequenceOf(const fs::path& file) {
    std::smatch m;
    const std::string name = file.filename().string();
    return std::regex_match(name, m, BackupName()) ? std::stoi(m[1]) : -1;
}

std::string TimeOf(const fs::path& file) {
    std::smatch m;
    const std::string name = file.filename().string();
    if (!std::regex_match(name, m, BackupName())) return "?";
    const std::string d = m[2], t = m[3];
    // Cuts the digits by position: "20241224" and "143012" become "2024-12-24 14:30:12".
    return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2) + " " + t.substr(0, 2) + ":" + t.substr(2, 2) +
           ":" + t.substr(4, 2);
}

std::string Stamp() {
    const CivilTime now = SystemClock().LocalNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return buf;
}

// SQLite's side files must go with the database, since a stale "-wal" could be applied to a new
// file put under the same name. Missing files are no error.
void RemoveDatabase(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
}

// A missing save counts as not sound, as does one that cannot be opened.
bool Sound(const fs::path& saveFile) {
    try {
        return fs::exists(saveFile) && Store::CheckIntegrity(saveFile) == "ok";
    } catch (const std::exception&) {
        return false;  // not a database at all
    }
}

// A new backup of a sound save, numbered after the newest.
fs::path BackUp(const fs::path& saveFile) {
    const auto all = BackupsOf(saveFile);
    // Counts on from the newest one left, so 12 is followed by 13 even after older ones were
    // pruned. A clock set back cannot upset the order.
    const int next = all.empty() ? 1 : SequenceOf(all.front()) + 1;
    char seq[16];
    std::snprintf(seq, sizeof seq, "%06d", next);
    const fs::path file = FolderOf(saveFile) / ("save-" + std::string(seq) + "-" + Stamp() + ".db");
    Store::Copy(saveFile, file);
    return file;
}

void Prune(const fs::path& saveFile) {
    const auto all = BackupsOf(saveFile);
    // The list is newest first, so with seven backups the entries at index 5 and 6, the two
    // oldest, are removed.
    for (std::size_t i = kKept; i < all.size(); ++i) RemoveDatabase(all[i]);
}

struct Summary {
    int level = 0;
    std::string money = "?";
};

// A save without these keys shows level 1 and money 0. A file that cannot be read is still listed,
// with a note in place of its money.
Summary Summarise(const fs::path& backup) {
    Summary s;
    try {
        const auto store = Store::OpenFile(backup);
        s.level = store->GetInt("level", 1);
        s.money = Money::Digits(store->GetString("curmoney", "0")).Display();
    } catch (const std::exception&) {
        s.money = "(unreadable)";
    }
    return s;
}

}  // namespace

std::vector<fs::path> BackupsOf(const fs::path& saveFile) {
    std::vector<fs::path> all;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(FolderOf(saveFile), ec))
        if (SequenceOf(entry.path()) >= 0) all.push_back(entry.path());
    std::sort(all.begin(), all.end(), [](const fs::path& a, const fs::path& b) { return SequenceOf(a) > SequenceOf(b); });
    return all;
}

void BackUpAtStart(const fs::path& saveFile, std::ostream& err) {
    // A missing or damaged save is not copied, so repeated starts cannot push the good backups
    // out.
    if (!Sound(saveFile)) return;
    try {
        BackUp(saveFile);
        Prune(saveFile);
    } catch (const std::exception& e) {
        // A failed backup is reported but does not stop the start.
        err << "skyhangar: no backup of the save this time: " << e.what() << "\n";
    }
}

std::string DamagedSaveAdvice(const fs::path& saveFile) {
    const auto all = BackupsOf(saveFile);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Damaged backups are skipped but still counted: if the first is bad and the second sound,
        // the advice says restore 2, matching the printed list.
        if (!Sound(all[i])) continue;
        return "The newest good backup of it is " + all[i].string() + " (" + TimeOf(all[i]) + "): 'skyhangar save restore " +
               std::to_string(i + 1) + "' brings it back (the damaged file is kept).";
    }
    return "There is no good backup of it.";
}

int ListBackups(const fs::path& dataDir, std::ostream& out, std::ostream&) {
    const fs::path saveFile = SaveFileIn(dataDir);
    const auto all = BackupsOf(saveFile);
    if (all.empty()) {
        out << "no backups of " << saveFile.string() << " yet (one is made at each start)\n";
        return 0;
    }
    out << "backups of " << saveFile.string() << ", newest first:\n";
    int n = 0;
    for (const fs::path& backup : all) {
        const Summary s = Summarise(backup);
        out << "  " << ++n << "  " << TimeOf(backup) << "  level " << s.level << "  money " << s.money << "\n";
    }
    return 0;
}

int RestoreBackup(const fs::path& dataDir, int number, std::ostream& out, std::ostream& err) {
    const fs::path saveFile = SaveFileIn(dataDir);
    return Reporting(err, [&] {
        const auto lock = HoldForReplacing(saveFile, "restore", err);
        if (!lock) return 1;
        // Listed while the lock is held and before the new backup below is made, which would shift
        // every number by one.
        const auto all = BackupsOf(saveFile);
        if (number < 1 || std::size_t(number) > all.size()) {
            err << "skyhangar: there is no backup " << number << " of " << saveFile.string() << " (there are "
                << all.size() << "; 'skyhangar save backups' lists them)\n";
            return 1;
        }
        const fs::path chosen = all[std::size_t(number) - 1];
        // Checked before anything is changed, so a refusal leaves the save as it was.
        if (!Sound(chosen)) {
            err << "skyhangar: backup " << number << " (" << chosen.string() << ") is damaged itself; the save is unchanged\n";
            return 1;
        }
        // The save as it is now becomes the newest backup; a damaged one is kept aside as it is.
        std::string before;
        if (Sound(saveFile)) {
            before = "the save before it is backup 1 now";
            BackUp(saveFile);
        } else if (fs::exists(saveFile)) {
            const fs::path aside = FolderOf(saveFile) / ("damaged-" + Stamp() + ".db");
            fs::copy_file(saveFile, aside, fs::copy_options::overwrite_existing);
            before = "the damaged save is kept as " + aside.string();
        }
        RemoveDatabase(saveFile);
        Store::Copy(chosen, saveFile);
        const Summary s = Summarise(saveFile);
        out << "skyhangar: restored the backup of " << TimeOf(chosen) << " (level " << s.level << ", money " << s.money
            << ") into " << saveFile.string() << (before.empty() ? "" : "; " + before) << "\n";
        // Pruning has to wait until the copy is done. With five backups, restoring number 5 first
        // adds a sixth, and pruning at that point would delete the very file to be restored.
        Prune(saveFile);
        return 0;
    });
}

}  // namespace sky::app

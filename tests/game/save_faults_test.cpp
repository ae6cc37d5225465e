// The game played on a disk that fails: a session of play (purchases of airplanes, a merge, a
// recycle, a diamond pack, the leaving steps and the return) over the real SQLite save, with one
// fault at every place in turn (the Nth read, write, sync or truncate failing with an I/O error or a
// full disk, once or from then on, or the power going at the Nth write or sync, the unsynced writes
// then lost, reordered or torn). After each, the save is opened again and must be sound
// (integrity_check), hold exactly the game of one frame the session committed (nothing made durable
// missing, nothing doubled), keep every rule of random play, and start a game that keeps them; and
// while saving failed the player was told and the game played on.
//
// The default run tries a sample of the places; SKYHANGAR_FAULT_SWEEP=full (the `long` label) tries
// every one. Each kind prints what it covered.
#include <gtest/gtest.h>

#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <variant>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "hangar/HangarFixture.h"
#include "platform/scene/Widgets.h"
#include "platform/store/KeptLocks.h"
#include "platform/store/Store.h"
#include "scene/GameInvariants.h"
#include "support/FaultFiles.h"
#include "support/SaveOnDisk.h"

namespace {

using testfaults::Failure;
using testfaults::FaultFiles;
using testfaults::Loss;
using testfaults::Op;

bool FullSweep() {
    const char* text = std::getenv("SKYHANGAR_FAULT_SWEEP");
    return text != nullptr && std::string(text) == "full";
}

// A digest of every saved value, to tell one frame's game from another's.
std::uint64_t Digest(const sky::StoreValues& values) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    for (const auto& [key, value] : values) {
        mix(key.data(), key.size() + 1);
        const std::size_t type = value.index();
        mix(&type, sizeof type);
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                mix(v.data(), v.size());
            else
                mix(&v, sizeof v);
        }, value);
    }
    return h;
}

// What the session did, frame by frame.
struct Attempt {
    std::uint64_t digest = 0;  // the game the save holds if this frame's commit landed
    bool saved = false;        // its commit succeeded
    bool durable = false;      // the game says it is on the disk for good by now
};

struct Fault {
    const char* name;
    Op op;
    bool cut = false;  // a power cut at the Nth op
    Failure failure = Failure::IoError;
    bool lasting = false;
};

// Where the session starts: a save played before (rivals made, airplanes to merge), or none yet (the
// first run, whose first frame writes the thousand rivals in one transaction of many statements).
enum class Start { PlayedSave, FirstRun };

class SaveOnAFailingDisk : public ::testing::TestWithParam<std::tuple<Fault, Start>> {
protected:
    static void SetUpTestSuite() {
        // The game's save keeps its log locks through hooks in SQLite's unix layer, which it puts in
        // while that layer is the default: in before the fault layer goes over it, as in the game.
        pristine_ = new testsave::TempFolder();
        const auto warm = pristine_->path() / "warm.db";
        { sky::Store::OpenFile(warm)->SetInt("warm", 1); }
        sky::KeptLocks::Of(warm).reset();
        files_ = new FaultFiles();
        // The save the sessions start from: past its first run, rivals made, airplanes to merge.
        auto game = std::make_unique<testhangar::HangarGame>(sky::Store::OpenFile(Pristine(Start::PlayedSave), sky::SaveWriters::OnlyThisStore));
        game->Seed({{1, "3/False"}, {2, "3/False"}, {3, "1/False"}, {4, "2/False"}}, 6, 3);
        game->store().SetString("curmoney", "90000");
        game->store().SetString("curmoneyAll", "90000");
        game->BootAndSettle();
        game->host().Background();
        game.reset();
        // A new player's save, the tutorial aside (as the fixture plays it).
        sky::Store::OpenFile(pristine_->path() / "new.db")->SetString("GuidanceType", "GuidanceThree/0");
    }
    static void TearDownTestSuite() {
        delete files_;
        files_ = nullptr;
        delete pristine_;
        pristine_ = nullptr;
    }
    static std::filesystem::path Pristine(Start start) {
        return pristine_->path() / (start == Start::PlayedSave ? "pristine.db" : "new.db");
    }

    // One session with the fault planned by `plan` (after Arm); returns what it did. The save is
    // `dir`/save.db, a copy of the pristine one.
    // `thenCut`: the power goes at the end of the session, before the game is left.
    // `opened`: false when the save could not be read at the start (the game then does not start).
    std::vector<Attempt> Play(const std::filesystem::path& file, const std::function<void()>& plan, bool& told,
                              bool thenCut = false) {
        opened = true;
        std::vector<Attempt> attempts;
        {
            auto first = sky::Store::OpenFile(file);
            attempts.push_back({Digest(first->Values()), true, true});
        }
        files_->Arm();
        plan();
        std::unique_ptr<sky::Store> save;
        try {
            save = sky::Store::OpenFile(file, sky::SaveWriters::OnlyThisStore);
        } catch (const sky::StoreError&) {
            // A save that cannot be read does not start a game, and is left as it is.
            opened = false;
            return attempts;
        }
        auto game = std::make_unique<testhangar::HangarGame>(std::move(save));
        bool owed = false;  // a purchase or the leaving steps wait to be on the disk
        auto record = [&] {
            sky::GameHost& host = game->host();
            const bool saved = host.saveProblem().empty() && game->store().PendingChanges() == 0;
            if (!host.saveProblem().empty()) {
                // The player is told, in the game's words.
                const sky::Object* notice = host.scene().Find("Canvas/SaveNotice");
                EXPECT_TRUE(notice != nullptr && notice->activeSelf()) << "saving failed unseen: " << host.saveProblem();
                told = true;
            }
            attempts.push_back({Digest(game->store().Values()), saved, saved && owed});
            if (saved) owed = false;
            if (files_->PowerOff()) throw PowerCut{};
        };
        try {
            game->afterFrame = record;
            game->Boot();
            record();
            game->Wait(1.2);
            game->DragTo(4, game->Find("Canvas/BG/Trackorigin"));  // it flies and pays every lap
            game->Tap(game->Find("Canvas/BG/MaininterfaceShop"));  // the quick buy, twice
            game->Tap(game->Find("Canvas/BG/MaininterfaceShop"));
            game->DragTo(1, 2);  // two level-3 airplanes make a level-4 one
            game->DragTo(3, game->Find("Canvas/BG/DestoryAirplane"));
            game->Tap(game->Find("Canvas/BG/TopBar/JewelCounter"));
            game->Wait(0.3);
            EXPECT_TRUE(game->services().purchases->CompleteNow("IAP1"));
            owed = true;  // on the disk before the player sees the diamonds
            game->Frames(1);
            game->Wait(0.5);
            game->host().Background();
            owed = true;  // the game may never come back
            record();
            game->services().manualClock->Advance(std::chrono::seconds(90));
            game->host().Return();
            record();
            game->Wait(6);  // laps paid
            game->afterFrame = nullptr;
            try {
                game->store().Commit();
            } catch (const sky::StoreError&) {
            }
            attempts.push_back({Digest(game->store().Values()), game->store().PendingChanges() == 0, false});
            // The game played on: every step of it ran, none failed.
            for (const std::string& line : game->services().debugLog->Lines())
                EXPECT_NE(line.rfind("exception in", 0), 0u) << line;
            if (thenCut) files_->CutPowerNow();
        } catch (const PowerCut&) {
        }
        game.reset();  // killed: no leaving steps (the store's last commit fails if the power is off)
        return attempts;
    }

    struct PowerCut {};
    bool opened = true;

    // The save after the session: sound, one frame's whole game from the last durable one on (or,
    // without a cut, from the last saved one on), and a game that keeps every rule.
    void CheckAfter(const std::filesystem::path& file, const std::vector<Attempt>& attempts, bool cut, const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(sky::Store::CheckIntegrity(file), "ok");
        std::size_t from = 0;
        for (std::size_t i = 0; i < attempts.size(); ++i)
            if (cut ? attempts[i].durable : attempts[i].saved) from = i;
        auto store = sky::Store::OpenFile(file);
        const std::uint64_t now = Digest(store->Values());
        bool found = false;
        for (std::size_t i = from; i < attempts.size() && !found; ++i) found = attempts[i].digest == now;
        if (!found) {
            bool earlier = false;
            for (std::size_t i = 0; i < from; ++i) earlier = earlier || attempts[i].digest == now;
            ADD_FAILURE() << "the save holds no frame's game from frame " << from << " of " << attempts.size() << " on"
                          << (earlier ? " (an earlier frame's: something made durable is missing)" : " (no frame's at all)");
        }
        const auto broken = invariants::CheckSave(store->Values());
        EXPECT_TRUE(broken.empty()) << broken.front();
        // A game started on it keeps the rules of random play.
        auto game = std::make_unique<testhangar::HangarGame>(std::move(store));
        invariants::FrameChecker checker;
        game->Boot();
        game->Frames(15);
        for (int frame = 0; frame < 20; ++frame) {
            game->Frames(1);
            const auto rules = checker.Check(game->host());
            ASSERT_TRUE(rules.empty()) << rules.front();
        }
    }

    static inline testsave::TempFolder* pristine_ = nullptr;
    static inline FaultFiles* files_ = nullptr;
};

TEST_P(SaveOnAFailingDisk, EveryPlaceOfTheFaultLeavesOneWholeGame) {
    const Fault fault = std::get<0>(GetParam());
    const Start start = std::get<1>(GetParam());
    const std::string session = start == Start::PlayedSave ? " (played save)" : " (first run)";
    testsave::TempFolder folder;
    const auto file = folder.path() / "save.db";
    auto fresh = [&] {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end);
        std::filesystem::copy_file(Pristine(start), file);
    };
    // How many operations of the kind a session makes with nothing failing.
    fresh();
    bool told = false;
    const auto clean = Play(file, [] {}, told);
    const long places = files_->Count(fault.op);
    EXPECT_FALSE(told);
    CheckAfter(file, clean, false, "no fault");
    if (places == 0) {
        std::cout << "[ faults  ] " << fault.name << session << ": the session makes no " << testfaults::Name(fault.op) << "\n";
        return;
    }
    // The sample: about eight places, one way of losing unsynced writes (or of going on) each, in
    // turn. The full sweep: every place, each way, and each power cut with two choices of what
    // reached the disk.
    const bool full = FullSweep();
    const long stride = full ? 1 : std::max(1L, places / 8);
    const int variants = full ? (fault.cut ? 8 : 2) : 1;
    long injected = 0, covered = 0, runs = 0, toldPlaces = 0, lost = 0;
    for (long n = 1; n <= places; n += stride, ++covered) {
        for (int variant = 0; variant < variants; ++variant, ++runs) {
            const long turn = full ? variant : covered;
            fresh();
            told = false;
            // In turn, the power goes at the end too: what the fault kept from the disk must be
            // there by the time the game says it is saved.
            const bool thenCut = !fault.cut && turn % 2 == 1;
            const auto attempts = Play(file, [&] {
                if (fault.cut)
                    files_->CutPowerAt(fault.op, n);
                else
                    files_->FailAt(fault.op, n, fault.failure, fault.lasting);
            }, told, thenCut);
            injected += files_->Injected() - (thenCut ? 1 : 0);
            std::string where = std::string(fault.name) + " at " + testfaults::Name(fault.op) + " " + std::to_string(n) +
                                " of " + std::to_string(places);
            if (thenCut) {
                where += ", then the power cut with every unsynced write lost";
                files_->LeaveWhatACutLeaves(Loss::All, 0);
            }
            if (fault.cut) {
                const Loss loss = testfaults::kAllLosses[static_cast<std::size_t>(turn) % 4];
                const auto seed = static_cast<std::uint64_t>(n * 16 + variant);
                where += std::string(", ") + testfaults::Name(loss) + ", choice " + std::to_string(seed);
                if (files_->PowerOff()) files_->LeaveWhatACutLeaves(loss, seed);
                lost += files_->LostWrites();
            } else {
                toldPlaces += told ? 1 : 0;
                // Once the disk works again the game saves everything: its last commit went through.
                if (!fault.lasting && opened) {
                    EXPECT_TRUE(attempts.back().saved) << where;
                }
            }
            files_->Disarm();
            CheckAfter(file, attempts, fault.cut || thenCut, where);
            if (HasFailure()) return;
        }
    }
    std::cout << "[ faults  ] " << fault.name << session << ": " << covered << " of " << places << " " << testfaults::Name(fault.op)
              << " places in " << runs << " sessions, " << injected << " faults injected";
    if (fault.cut)
        std::cout << ", " << lost << " unsynced writes lost or torn";
    else
        std::cout << ", the player told at " << toldPlaces;
    std::cout << "\n";
    EXPECT_GT(injected, 0);
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }
void PrintTo(Start start, std::ostream* out) { *out << (start == Start::PlayedSave ? "a played save" : "a first run"); }

const Fault kFaults[] = {
    {"ReadIoError", Op::Read, false, Failure::IoError, false},
    {"WriteIoError", Op::Write, false, Failure::IoError, false},
    {"WriteDiskFull", Op::Write, false, Failure::DiskFull, false},
    {"DiskStaysFull", Op::Write, false, Failure::DiskFull, true},
    {"SyncIoError", Op::Sync, false, Failure::IoError, false},
    {"SyncFailsOnward", Op::Sync, false, Failure::IoError, true},
    {"TruncateIoError", Op::Truncate, false, Failure::IoError, false},
    {"PowerCutAtWrite", Op::Write, true},
    {"PowerCutAtSync", Op::Sync, true},
};

INSTANTIATE_TEST_SUITE_P(Faults, SaveOnAFailingDisk,
                         ::testing::Combine(::testing::ValuesIn(kFaults), ::testing::Values(Start::PlayedSave, Start::FirstRun)),
                         [](const ::testing::TestParamInfo<std::tuple<Fault, Start>>& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) == Start::PlayedSave ? "" : "FirstRun");
                         });

}  // namespace

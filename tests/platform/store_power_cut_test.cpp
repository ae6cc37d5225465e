// The save under the test file layer's faults, on the store alone: the Nth write failing says why and
// loses nothing, and a power cut, however it leaves the unsynced writes, leaves a sound file holding
// one frame's values from the last durable commit on. All unsynced writes lost is exactly the last
// durable commit: the cut is real, not a kill.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/store/Store.h"
#include "support/FaultFiles.h"
#include "support/SaveOnDisk.h"

namespace {

using testfaults::Failure;
using testfaults::FaultFiles;
using testfaults::Loss;
using testfaults::Op;

// Frame `frame`'s values: a counter, a text that grows, and a page's worth of text now and then.
void WriteFrame(sky::Store& store, std::int32_t frame) {
    store.SetInt("frame", frame);
    store.SetString("curmoney", std::to_string(frame) + std::string(static_cast<std::size_t>(frame % 7), '0'));
    if (frame % 3 == 0) store.SetString("blob" + std::to_string(frame % 4), std::string(3000, static_cast<char>('a' + frame % 26)));
}

// The frame the save holds, checked to be that frame's values throughout.
std::int32_t FrameIn(const sky::Store& store) {
    const std::int32_t frame = store.GetInt("frame", -1);
    EXPECT_EQ(store.GetString("curmoney"), std::to_string(frame) + std::string(static_cast<std::size_t>(frame % 7), '0'));
    return frame;
}

TEST(StorePowerCut, EveryLossLeavesASoundFileFromTheLastDurableCommitOn) {
    FaultFiles files;
    for (const Loss loss : testfaults::kAllLosses) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(testfaults::Name(loss)) + ", choice " + std::to_string(seed));
            testsave::TempFolder folder;
            const auto file = folder.path() / "save.db";
            files.Arm();
            {
                auto store = sky::Store::OpenFile(file, sky::SaveWriters::OnlyThisStore);
                for (std::int32_t frame = 1; frame <= 30; ++frame) {
                    WriteFrame(*store, frame);
                    if (frame == 12) {
                        store->CommitDurably();
                    } else {
                        store->Commit();
                    }
                }
                files.CutPowerNow();
            }
            files.LeaveWhatACutLeaves(loss, seed);
            ASSERT_EQ(sky::Store::CheckIntegrity(file), "ok");
            const std::int32_t frame = FrameIn(*sky::Store::OpenFile(file));
            EXPECT_GE(frame, 12);
            EXPECT_LE(frame, 30);
            if (loss == Loss::All) {
                EXPECT_EQ(frame, 12);
            }
            EXPECT_GT(files.LostWrites(), 0);
        }
    }
}

TEST(StorePowerCut, TheNthWriteFailingSaysWhyAndTheNextCommitSavesEverything) {
    FaultFiles files;
    for (const Failure failure : {Failure::IoError, Failure::DiskFull}) {
        testsave::TempFolder folder;
        const auto file = folder.path() / "save.db";
        auto store = sky::Store::OpenFile(file);
        WriteFrame(*store, 1);
        store->Commit();
        files.Arm();
        files.FailAt(Op::Write, 1, failure);
        WriteFrame(*store, 2);
        try {
            store->Commit();
            ADD_FAILURE() << "a failed write took the commit";
        } catch (const sky::StoreError& e) {
            EXPECT_EQ(e.fault(), failure == Failure::DiskFull ? sky::StoreFault::DiskFull : sky::StoreFault::Other) << e.what();
        }
        EXPECT_EQ(files.Injected(), 1);
        store->Commit();
        store.reset();
        EXPECT_EQ(FrameIn(*sky::Store::OpenFile(file)), 2);
    }
}

}  // namespace

// The save must survive the game being killed at any moment: after each kill the file is sound and
// holds exactly the state at the end of the last frame reported as committed, or of the frame after
// it, never a mix. The same file carries on from round to round, so it grows as a real save does.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/Store.h"
#include "support/SaveOnDisk.h"

namespace {

using sky::Store;

int Rounds() {
    const char* text = std::getenv("SKYHANGAR_CRASH_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 50;
}

// Everything frame `frame` writes, a function of the frame number alone, so the parent can rebuild
// the exact state the child must have reached. A handful of keys a frame, like a game frame: some
// written every frame, some in turn, some new (the file grows up to a few thousand keys), a large text
// now and then (overflow pages), a key that changes type, and an erase of everything: once early, so
// that the default number of rounds crosses one, then rarely.
void WriteFrame(Store& store, std::int32_t frame) {
    if (frame == 300 || frame % 5000 == 0) store.DeleteAll();
    store.SetInt("frame", frame);
    store.SetString("curmoney", std::string(static_cast<std::size_t>(frame % 9 + 1), '7') + std::to_string(frame));
    store.SetFloat("airplaneEarnings", static_cast<float>(frame) * 0.37f + 1.0f / 3.0f);
    store.SetString("Gird" + std::to_string(frame % 16), std::to_string(frame % 46 + 1) + (frame % 2 ? "/True" : "/False"));
    store.SetInt("hist" + std::to_string(frame % 3000), frame);
    if (frame % 5 == 0) {
        store.SetString("blob" + std::to_string(frame % 3),
                        std::string(static_cast<std::size_t>(500 + frame * 37 % 9000), static_cast<char>('a' + frame % 26)));
    }
    if (frame % 7 == 0) {
        if (frame % 2) store.SetInt("shape", frame);
        else store.SetString("shape", std::to_string(frame));
    }
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child: plays frames until it is killed. First message: the frame the file was at when opened;
// then the number of every frame once its commit has returned. Never returns into the test runner.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file, int reportFd) {
    try {
        // As the game opens its save: nobody else writes it, its locks are kept between frames.
        auto store = Store::OpenFile(file, sky::SaveWriters::OnlyThisStore);
        std::int32_t frame = store->GetInt("frame", 0);
        if (!WriteAll(reportFd, &frame, sizeof frame)) _exit(3);
        // A bound in case the parent is gone: the child never outlives the test by more than seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            ++frame;
            WriteFrame(*store, frame);
            store->Commit();
            if (!WriteAll(reportFd, &frame, sizeof frame)) _exit(3);
        }
        _exit(4);
    } catch (const std::exception&) {
        _exit(2);
    }
}

std::vector<std::int32_t> ReadReports(int fd) {
    std::vector<std::int32_t> reports;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // A write of 4 bytes into a pipe is atomic, so there is never a partial report.
    for (std::size_t at = 0; at + sizeof(std::int32_t) <= bytes.size(); at += sizeof(std::int32_t)) {
        std::int32_t frame = 0;
        std::copy_n(bytes.data() + at, sizeof frame, reinterpret_cast<char*>(&frame));
        reports.push_back(frame);
    }
    return reports;
}

std::string Describe(const sky::StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return "float " + std::to_string(*f);
    const auto& text = std::get<std::string>(value);
    return "text of " + std::to_string(text.size()) + " bytes \"" + text.substr(0, 40) + "\"";
}

// The first key whose value differs between the file and the expected state, or "" when none does.
std::string FirstDifference(const sky::StoreValues& stored, const sky::StoreValues& expected) {
    for (const auto& [key, value] : expected) {
        const auto it = stored.find(key);
        if (it == stored.end()) return "\"" + key + "\" missing, expected " + Describe(value);
        if (!sky::SameStoreValue(it->second, value)) {
            return "\"" + key + "\" is " + Describe(it->second) + ", expected " + Describe(value);
        }
    }
    for (const auto& [key, value] : stored) {
        if (!expected.contains(key)) return "\"" + key + "\" should not be there: " + Describe(value);
    }
    return "";
}

TEST(StoreCrash, KilledMidFrameKeepsTheLastCommittedFrameWhole) {
    const testsave::TempFolder dir;
    const auto file = dir.path() / "store.db";
    const int rounds = Rounds();

    auto expected = Store::InMemory();  // the state at the end of frame `expectedFrame`
    std::int32_t expectedFrame = 0;
    int killedMidPlay = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::mt19937 random(0x5eed0000u + static_cast<unsigned>(round));
        // Most kills land while frames are committing; every fifth round kills during start-up
        // (opening, recovering the log) instead.
        const bool killDuringStart = round % 5 == 4;
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, killDuringStart ? 3000 : 20000)(random));

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PlayUntilKilled(file, pipeFds[1]);
        }
        close(pipeFds[1]);

        std::int32_t firstCommitted = 0;
        if (!killDuringStart) {
            // Wait for the first message: the child has opened the store.
            std::int32_t openedAt = 0;
            ssize_t n;
            do {
                n = read(pipeFds[0], &openedAt, sizeof openedAt);
            } while (n < 0 && errno == EINTR);
            if (n != sizeof openedAt) {
                int status = 0;
                waitpid(child, &status, 0);
                close(pipeFds[0]);
                FAIL() << "the child stopped before opening the store, status " << status;
            }
            EXPECT_EQ(openedAt, expectedFrame);
            // And for its first committed frame, so that a busy machine (CI runs tests side by
            // side) still kills it while it plays rather than before.
            do {
                n = read(pipeFds[0], &firstCommitted, sizeof firstCommitted);
            } while (n < 0 && errno == EINTR);
            ASSERT_EQ(n, static_cast<ssize_t>(sizeof firstCommitted)) << "the child stopped before its first frame";
        }
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::vector<std::int32_t> reports = ReadReports(pipeFds[0]);
        if (!killDuringStart) reports.insert(reports.begin(), firstCommitted);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        // A start-up round's first report is the frame at opening, when the child got that far.
        if (killDuringStart && !reports.empty()) {
            EXPECT_EQ(reports.front(), expectedFrame);
            reports.erase(reports.begin());
        }
        const std::int32_t lastReported = reports.empty() ? expectedFrame : reports.back();
        if (lastReported > expectedFrame) ++killedMidPlay;

        ASSERT_EQ(Store::CheckIntegrity(file), "ok");
        const auto reopened = Store::OpenFile(file);
        const std::int32_t frame = reopened->GetInt("frame", 0);
        // Committed frames survive; the frame in flight is either wholly there or wholly absent.
        ASSERT_TRUE(frame == lastReported || frame == lastReported + 1)
            << "file at frame " << frame << ", last frame reported committed " << lastReported;
        for (; expectedFrame < frame; ++expectedFrame) WriteFrame(*expected, expectedFrame + 1);
        ASSERT_EQ(FirstDifference(reopened->Values(), expected->Values()), "")
            << "the file does not hold the state of frame " << frame;
        expected->Commit();
    }
    // The test only means something if the kills land while frames are being written.
    EXPECT_GT(killedMidPlay, rounds / 2);
    RecordProperty("frames", expectedFrame);
    std::printf("%d rounds, %d frames committed, %zu keys at the end\n", rounds, expectedFrame,
                expected->Values().size());
}

}  // namespace

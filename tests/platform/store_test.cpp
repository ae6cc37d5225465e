#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/store/Store.h"
#include "support/SaveOnDisk.h"

namespace {

using sky::Store;
using sky::StoreError;
using namespace std::string_literals;

// A fresh temporary folder per test, removed afterwards.
class StoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyhangar-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "save" / "nested" / "store.db";  // folders that do not exist yet
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(Store, TypedValuesFallbacksAndTypeChanges) {
    auto store = Store::InMemory();
    store->SetInt("jewel", -7);
    store->SetFloat("airplaneEarnings", 1.5f);
    store->SetString("curmoney", "12345");

    EXPECT_TRUE(store->HasKey("jewel"));
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("jewel"), -7);
    EXPECT_EQ(store->GetFloat("airplaneEarnings"), 1.5f);
    EXPECT_EQ(store->GetString("curmoney"), "12345");

    // Absent keys and keys of another type give the fallback, defaulting to 0, 0.0 and "".
    EXPECT_EQ(store->GetInt("level"), 0);
    EXPECT_EQ(store->GetInt("level", 1), 1);
    EXPECT_EQ(store->GetFloat("zhuanpanEarinings"), 0.0f);
    EXPECT_EQ(store->GetString("starCount", "0"), "0");
    EXPECT_EQ(store->GetString("playerName"), "");
    EXPECT_EQ(store->GetInt("curmoney", 42), 42);
    EXPECT_EQ(store->GetString("jewel", "none"), "none");
    EXPECT_EQ(store->GetFloat("jewel", 2.0f), 2.0f);
    EXPECT_EQ(store->GetInt("airplaneEarnings", 3), 3);

    // A write of another type replaces the value and its type.
    store->SetString("jewel", "many");
    EXPECT_EQ(store->GetString("jewel"), "many");
    EXPECT_EQ(store->GetInt("jewel", -1), -1);
    EXPECT_EQ(store->Values().size(), 3u);

    store->DeleteAll();
    EXPECT_TRUE(store->Values().empty());
    EXPECT_FALSE(store->HasKey("curmoney"));
    store->Commit();
    EXPECT_EQ(store->PendingChanges(), 0u);
}

TEST_F(StoreFile, WritesAreSeenAtOnceAndStoredOnlyByCommit) {
    auto game = Store::OpenFile(path_);
    game->SetInt("level", 3);
    game->SetString("Girdslot1", "7/True");
    EXPECT_EQ(game->GetInt("level"), 3);  // the copy, before any commit
    EXPECT_EQ(game->PendingChanges(), 2u);

    EXPECT_FALSE(Store::OpenFile(path_)->HasKey("level"));

    game->Commit();
    EXPECT_EQ(game->PendingChanges(), 0u);
    game->SetInt("level", 3);  // unchanged: nothing to write
    EXPECT_EQ(game->PendingChanges(), 0u);
    {
        auto other = Store::OpenFile(path_);
        EXPECT_EQ(other->GetInt("level"), 3);
        EXPECT_EQ(other->GetString("Girdslot1"), "7/True");
    }

    // Erasing everything reaches the file at the next commit, together with the writes after it.
    game->DeleteAll();
    game->SetInt("jewel", 5);
    EXPECT_EQ(game->PendingChanges(), 2u);
    EXPECT_TRUE(Store::OpenFile(path_)->HasKey("level"));
    game->Commit();
    const sky::StoreValues onlyJewel{{"jewel", std::int32_t{5}}};
    EXPECT_EQ(Store::OpenFile(path_)->Values(), onlyJewel);

    // Destroying the store commits what is pending.
    game->SetString("playerName", "User1234");
    game.reset();
    EXPECT_EQ(Store::OpenFile(path_)->GetString("playerName"), "User1234");
    EXPECT_EQ(Store::CheckIntegrity(path_), "ok");
}

TEST_F(StoreFile, AFrameCommitWaitsForASyncADurableOneIsInTheDatabaseFileAtOnce) {
    auto store = Store::OpenFile(path_);
    store->SetInt("leveltempo", 3);
    store->Commit();  // a frame's commit: safe from a kill, in the log until a sync
    EXPECT_FALSE(testsave::WhatAPowerCutLeaves(path_).contains("leveltempo"));
    store->SetInt("jewel", 500);
    store->CommitDurably();  // this one and every one before it
    const auto onDisk = testsave::WhatAPowerCutLeaves(path_);
    EXPECT_EQ(std::get<std::int32_t>(onDisk.at("jewel")), 500);
    EXPECT_EQ(std::get<std::int32_t>(onDisk.at("leveltempo")), 3);
    store->CommitDurably();  // nothing new: still fine
    store.reset();
    EXPECT_EQ(Store::OpenFile(path_)->GetInt("jewel"), 500);
}

TEST_F(StoreFile, ReopenGivesBackEveryKeyAndExactValue) {
    const std::vector<std::string> keys = {
        "",
        "锁 lv",
        "🛩 airplane",
        "'; DROP TABLE kv; --",
        "\"quoted\" and 'single'",
        "?1 :name @x $y %_ \\ \n\t",
        "with\0nul"s,
        std::string(5000, 'k'),
    };
    const std::vector<float> floats = {
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(std::uint32_t{0x7fc01234}),  // NaN with a payload
        16777217.0f,
        1.0f / 3.0f,
    };
    const std::vector<std::int32_t> ints = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    const std::vector<std::string> texts = {"", "999,999cc", "锁 lv", "a\0b"s, std::string(100000, 'x')};

    sky::StoreValues written;
    {
        auto store = Store::OpenFile(path_);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string& key = keys[i];
            store->SetString(key, texts[i % texts.size()]);
            written[key] = texts[i % texts.size()];
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const std::string key = "float" + std::to_string(i);
            store->SetFloat(key, floats[i]);
            written[key] = floats[i];
        }
        for (std::size_t i = 0; i < ints.size(); ++i) {
            const std::string key = "int" + std::to_string(i);
            store->SetInt(key, ints[i]);
            written[key] = ints[i];
        }
        // Enough keys that a commit writes most of them many to a statement and the rest one by
        // one: the odd keys and values above fall in both parts.
        auto pad = [&](int round) {
            for (int i = 0; i < 150; ++i) {
                const std::string key = "pad" + std::to_string(i);
                const sky::StoreValue value = i % 3 == 0   ? sky::StoreValue{std::int32_t{i * round}}
                                              : i % 3 == 1 ? sky::StoreValue{0.5f * static_cast<float>(i + round)}
                                                           : sky::StoreValue{std::to_string(i) + "/" + std::to_string(round)};
                std::visit([&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::int32_t>) store->SetInt(key, v);
                    else if constexpr (std::is_same_v<V, float>) store->SetFloat(key, v);
                    else store->SetString(key, v);
                }, value);
                written[key] = value;
            }
        };
        pad(1);
        store->Commit();
        pad(2);  // every one of them written again: the rows are updated, not added
        store->Commit();
    }

    const auto reopened = Store::OpenFile(path_);
    ASSERT_EQ(reopened->Values().size(), written.size());
    for (const auto& [key, value] : written) {
        SCOPED_TRACE("key \"" + key + "\"");
        ASSERT_TRUE(reopened->HasKey(key));
        const sky::StoreValue& back = reopened->Values().find(key)->second;
        ASSERT_EQ(back.index(), value.index());
        if (const auto* f = std::get_if<float>(&value)) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(back)), std::bit_cast<std::uint32_t>(*f));
        } else {
            EXPECT_EQ(back, value);
        }
    }
    EXPECT_EQ(Store::CheckIntegrity(path_), "ok");
}

TEST_F(StoreFile, DamagedRowsAreSkippedAndTheRestLoads) {
    {
        auto store = Store::OpenFile(path_);
        store->SetInt("good", 1);
        store->SetString("Girdslot1", "7/True");
    }
    {
        // Rows this game never writes: an unknown type, values of the wrong kind or out of range.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        const char* damage =
            "INSERT INTO kv VALUES('unknownType', 9, 1);"
            "INSERT INTO kv VALUES('intAsText', 1, 'seven');"
            "INSERT INTO kv VALUES('intTooBig', 1, 4294967296);"
            "INSERT INTO kv VALUES('floatAsReal', 2, 1.5);"
            "INSERT INTO kv VALUES('floatBitsNegative', 2, -1);"
            "INSERT INTO kv VALUES('textAsNumber', 3, 12);"
            "INSERT INTO kv VALUES('typeIsText', 'int', 1);"
            "INSERT INTO kv VALUES(x'00ff', 1, 1);";
        ASSERT_EQ(sqlite3_exec(db, damage, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    ::testing::internal::CaptureStderr();
    const auto store = Store::OpenFile(path_);
    const std::string messages = ::testing::internal::GetCapturedStderr();

    const sky::StoreValues sound{{"Girdslot1", "7/True"s}, {"good", std::int32_t{1}}};
    EXPECT_EQ(store->Values(), sound);
    for (const char* key : {"unknownType", "intAsText", "intTooBig", "floatAsReal", "floatBitsNegative",
                            "textAsNumber", "typeIsText"}) {
        EXPECT_NE(messages.find(key), std::string::npos) << key << " not reported in:\n" << messages;
    }
    EXPECT_NE(messages.find(path_.string()), std::string::npos);
}

TEST_F(StoreFile, UnreadableFileRaisesStoreErrorAndIsLeftAlone) {
    // A save damaged in the middle: pages of the table overwritten.
    {
        auto store = Store::OpenFile(path_);
        for (int i = 0; i < 3000; ++i) store->SetString(std::to_string(i) + "Otherplayername", "Player" + std::to_string(i));
    }
    std::string damaged = ReadBytes(path_);
    ASSERT_GT(damaged.size(), 16384u);
    for (std::size_t i = 8192; i < 16384; ++i) damaged[i] = static_cast<char>(0xA5);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not a database", "these are the player's notes, not a save\n"s + std::string(4096, 'n')},
        {"damaged pages", damaged},
        {"truncated header", damaged.substr(0, 50)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(path_, bytes);
        try {
            Store::OpenFile(path_);
            ADD_FAILURE() << "opened without an error";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(path_.string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(path_), bytes);  // the player's file is never replaced
    }

    // A place where no file can be made.
    WriteBytes(dir_ / "plainfile", "x");
    EXPECT_THROW(Store::OpenFile(dir_ / "plainfile" / "store.db"), StoreError);
    EXPECT_THROW(Store::CheckIntegrity(dir_ / "missing.db"), StoreError);
}

// A backend whose commits fail on demand, to see that a failed commit loses nothing.
class FlakyBackend : public sky::StoreBackend {
public:
    explicit FlakyBackend(int* failuresLeft, sky::StoreValues* stored) : failuresLeft_(failuresLeft), stored_(stored) {}
    sky::StoreValues LoadAll() override { return *stored_; }
    void Apply(const sky::StoreChanges& changes) override {
        if (*failuresLeft_ > 0) {
            --*failuresLeft_;
            throw StoreError("disk full");
        }
        if (changes.eraseAll) stored_->clear();
        for (const auto& [key, value] : changes.writes) (*stored_)[key] = value;
    }

private:
    int* failuresLeft_;
    sky::StoreValues* stored_;
};

TEST(Store, FailedCommitKeepsTheChangesForTheNextOne) {
    int failuresLeft = 1;
    sky::StoreValues stored{{"old", std::int32_t{1}}};
    {
        Store store(std::make_unique<FlakyBackend>(&failuresLeft, &stored));
        EXPECT_EQ(store.GetInt("old"), 1);
        store.DeleteAll();
        store.SetInt("level", 2);
        EXPECT_THROW(store.Commit(), StoreError);
        EXPECT_EQ(store.PendingChanges(), 2u);
        EXPECT_EQ(stored.size(), 1u);
        store.Commit();
        EXPECT_EQ(stored, (sky::StoreValues{{"level", std::int32_t{2}}}));

        // The destructor's commit reports a failure instead of throwing.
        store.SetInt("level", 3);
        failuresLeft = 1;
        ::testing::internal::CaptureStderr();
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("disk full"), std::string::npos);
}

}  // namespace

namespace {

// The game's save copies its log into the database on a thread of its own: after a long stretch of
// frames the database file alone (what a power cut leaves) is well past the start, and the log has
// started over instead of growing with every frame.
TEST_F(StoreFile, TheGamesLogIsCopiedIntoTheDatabaseAsItGoesAndStartsOver) {
    auto store = Store::OpenFile(path_, sky::SaveWriters::OnlyThisStore);
    constexpr std::int32_t kLogFrames = 1000, kMostFrames = 20000;
    // The log's header counts the times it started over (its checkpoint sequence number).
    const auto startsOver = [&] {
        std::ifstream log(path_.string() + "-wal", std::ios::binary);
        unsigned char header[16] = {};
        if (!log.read(reinterpret_cast<char*>(header), sizeof header)) return 0u;
        return (unsigned(header[12]) << 24) | (unsigned(header[13]) << 16) | (unsigned(header[14]) << 8) | header[15];
    };
    const unsigned before = startsOver();
    std::int32_t frame = 0, inDatabase = 0;
    while (frame < kMostFrames && (inDatabase < 2 * kLogFrames || startsOver() < before + 2)) {
        for (int i = 0; i < 500; ++i) {
            store->SetInt("frame", ++frame);
            store->Commit();
            // Ten times the game's pace: a machine busy with other work still leaves the copying
            // thread its turns (a burst faster than it copies grows the log while it lasts).
            if (i % 10 == 9) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto alone = testsave::WhatAPowerCutLeaves(path_);
        if (alone.contains("frame")) inDatabase = std::get<std::int32_t>(alone.at("frame"));
    }
    EXPECT_GE(inDatabase, 2 * kLogFrames) << "after " << frame << " frames";
    EXPECT_GE(startsOver(), before + 2) << "the log grew for all " << frame << " frames";
    store.reset();
    EXPECT_EQ(Store::OpenFile(path_)->GetInt("frame"), frame);
}

}  // namespace

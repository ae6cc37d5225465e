#pragma once
// The game's persistent key-value store. Reads come from an in-memory copy; writes change the copy at
// once and are remembered until Commit(), which the main loop calls at the end of every frame and
// which hands all of them to the backend as one transaction. A crash therefore loses at most the frame
// in flight, and the saved state is always the state at the end of some frame. A power loss may roll
// back the last moments too, except what CommitDurably() has made safe.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreBackend.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreValue.h"

namespace sky {

class Store {
public:
    // Memory only: nothing survives the object. For tests.
    static std::unique_ptr<Store> InMemory();

    // The SQLite save file, created with its directories when missing, every stored value loaded.
    // Throws StoreError naming the file when it cannot be opened, is not a store or is damaged;
    // the file is then left untouched. With SaveWriters::OnlyThisStore (the game, holding the
    // save's lock) the store keeps its file locks from one commit to the next and checkpoints on
    // a thread of its own, which makes a frame's commit cheaper; the save tools can still read
    // the file meanwhile.
    static std::unique_ptr<Store> OpenFile(const std::filesystem::path& file, SaveWriters writers = SaveWriters::Any);

    // SQLite's full integrity check of a save file: "ok" when sound, otherwise its list of problems.
    // Throws StoreError when the file cannot be opened or is not a database.
    static std::string CheckIntegrity(const std::filesystem::path& file);
    // A copy of a save file as it stands, through SQLite's online backup (consistent even while a
    // store has it open); `to` is created or replaced. Throws StoreError naming the file.
    static void Copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // A file no program writes any more (a backup): its values, read without writing a byte of it
    // or beside it, and a copy of it. Both throw StoreError when it is missing, damaged (the full
    // integrity check) or no save.
    static StoreValues ReadUnchanging(const std::filesystem::path& file);
    static void CopyUnchanging(const std::filesystem::path& from, const std::filesystem::path& to);

    // A store over any backend (none: memory only). Loads every stored value.
    explicit Store(std::unique_ptr<StoreBackend> backend);
    ~Store();  // commits what is pending; a failure is reported on stderr, never thrown
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool HasKey(std::string_view key) const;
    // Absent, or stored with another type: the fallback.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteAll();

    // Hands every change since the last commit to the backend in one transaction; nothing to do when
    // nothing changed. Throws StoreError when the backend fails; the changes then stay pending and
    // the next commit tries them again.
    void Commit();
    // The same, and then it and every commit before it are made to survive a power loss too, before
    // this returns. For the moments a player must never lose: a purchase completed, the game leaving
    // (background, quit), a save brought in. Throws StoreError as Commit does; the sync is then owed,
    // and every later Commit tries it again until it succeeds.
    void CommitDurably();

    const StoreValues& Values() const { return values_; }
    // What was stored but could not be read as a value when the store opened, one line each naming
    // the key and why; such a key reads as absent (its default) until it is written again.
    const std::vector<std::string>& Unreadable() const { return unreadable_; }
    // Nothing at all was stored when the store opened, not even a row it could not read: a new
    // game's save.
    bool OpenedEmpty() const { return openedEmpty_; }
    std::size_t PendingChanges() const { return pending_.size(); }

private:
    void Set(std::string_view key, StoreValue value);
    const StoreValue* Find(std::string_view key) const;

    std::unique_ptr<StoreBackend> backend_;
    StoreValues values_;
    StoreChanges pending_;
    std::vector<std::string> unreadable_;
    bool openedEmpty_ = true;
    bool durableOwed_ = false;  // a durable commit failed and no sync has succeeded since
};

}  // namespace sky

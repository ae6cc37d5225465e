#include "platform/store/Store.h"

#include <exception>
#include <iostream>
#include <utility>

#include "platform/store/SqliteStoreBackend.h"

namespace sky {

std::unique_ptr<Store> Store::InMemory() { return std::make_unique<Store>(nullptr); }

std::unique_ptr<Store> Store::OpenFile(const std::filesystem::path& file, SaveWriters writers) {
    return std::make_unique<Store>(std::make_unique<SqliteStoreBackend>(file, writers));
}

std::string Store::CheckIntegrity(const std::filesystem::path& file) { return CheckSqliteStoreIntegrity(file); }

void Store::Copy(const std::filesystem::path& from, const std::filesystem::path& to) { CopySqliteStore(from, to); }

StoreValues Store::ReadUnchanging(const std::filesystem::path& file) { return ReadSqliteStoreSnapshot(file); }

void Store::CopyUnchanging(const std::filesystem::path& from, const std::filesystem::path& to) {
    CopySqliteStore(from, to, CopySource::Unchanging);
}

Store::Store(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) return;
    values_ = backend_->LoadAll();
    unreadable_ = backend_->Unreadable();
    openedEmpty_ = values_.empty() && unreadable_.empty();
}

// An exception leaving a destructor would end the program, so a failed last commit is only
// reported.
Store::~Store() {
    try {
        Commit();
    } catch (const std::exception& e) {
        std::cerr << "store: the last changes could not be saved: " << e.what() << '\n';
    }
}

const StoreValue* Store::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Store::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::int32_t Store::GetInt(std::string_view key, std::int32_t fallback) const {
    const StoreValue* value = Find(key);
    // Types are not converted: after SetInt("a", 3), GetFloat("a", 1) returns 1.
    const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
    return i ? *i : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    const StoreValue* value = Find(key);
    const auto* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    const StoreValue* value = Find(key);
    const auto* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(fallback);
}

void Store::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Store::SetFloat(std::string_view key, float value) { Set(key, value); }
void Store::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Store::Set(std::string_view key, StoreValue value) {
    // One search of each map: a frame may write thousands of keys (the first run's rivals).
    auto it = values_.lower_bound(key);
    if (it != values_.end() && it->first == key) {
        // The game rewrites many values unchanged (money after a zero gain, timers); the stored row
        // already holds them, so they need no transaction.
        if (SameStoreValue(it->second, value)) return;
        // Copied, not moved, because the same value goes into pending_ below.
        it->second = value;
    } else {
        it = values_.emplace_hint(it, std::string(key), value);
    }
    // Needs its own search: a key in values_ is missing from pending_ when it was loaded or
    // already committed.
    auto pending = pending_.writes.lower_bound(key);
    if (pending != pending_.writes.end() && pending->first == key)
        pending->second = std::move(value);
    else
        pending_.writes.emplace_hint(pending, it->first, std::move(value));
}

void Store::DeleteAll() {
    values_.clear();
    // Earlier writes must go, since a commit erases first and writes second, which would bring
    // them back. Writes made after this call are kept.
    pending_.writes.clear();
    pending_.eraseAll = true;
}

void Store::Commit() {
    if (!pending_.empty()) {
        if (backend_) backend_->Apply(pending_);
        pending_ = {};
    }
    // A durable commit that failed is owed until a sync succeeds: what it was for (a purchase, the
    // leaving steps) must not stay exposed to a power cut behind commits that merely succeed.
    if (durableOwed_) {
        if (backend_) backend_->MakeDurable();
        durableOwed_ = false;
    }
}

void Store::CommitDurably() {
    durableOwed_ = true;
    Commit();
}

}  // namespace sky

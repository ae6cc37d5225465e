#pragma once
// Durable storage under the store's in-memory copy. The store hands it, once a frame, everything
// that changed since the last commit; the backend writes it all or nothing.
#include <string>
#include <vector>

#include "platform/store/StoreValue.h"

namespace sky {

// Who may write a save file while a store has it open.
enum class SaveWriters {
    Any,            // other stores and other processes too (the save tools, tests)
    OnlyThisStore,  // this store alone: the game, which holds the save's lock (SaveLock) meanwhile
};

struct StoreChanges {
    bool eraseAll = false;  // erase every stored value before the writes below
    StoreValues writes;     // the latest value of each key written since the last commit

    bool empty() const { return !eraseAll && writes.empty(); }
    std::size_t size() const { return writes.size() + (eraseAll ? 1 : 0); }
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Every value stored, read once when the store opens. Throws StoreError.
    virtual StoreValues LoadAll() = 0;
    // What the last LoadAll found stored but could not read as a value, one line each naming the
    // key and why (the rows stay stored until they are written over).
    virtual std::vector<std::string> Unreadable() const { return {}; }

    // Writes the changes as one transaction: afterwards either all of them are stored or none.
    // Throws StoreError when they could not be written.
    virtual void Apply(const StoreChanges& changes) = 0;

    // Everything applied so far is made to survive a power loss before this returns (an applied
    // transaction is always safe from the game being killed). Throws StoreError.
    virtual void MakeDurable() {}
};

}  // namespace sky

#pragma once
// The one error the persistent store raises: the save file cannot be opened, is not a store, is
// damaged, or a commit could not be written. The message names the file so the app can tell the player.
#include <stdexcept>
#include <string>

namespace sky {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sky

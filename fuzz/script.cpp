// The scenario-script parser on any text: every line becomes a command or a ScriptError with its
// line number, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const sky::app::Command& c : sky::app::ParseScript(text)) {
            if (c.line < 1 || c.verb.empty()) std::abort();
            (void)sky::app::NeedsGame(c);
        }
    } catch (const sky::app::ScriptError& e) {
        if (e.line < 1) std::abort();
    }
    return 0;
}

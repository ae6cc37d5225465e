// Purchases, the event files, the debug log, sound channels and the assembled service set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/services/Audio.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Events.h"
#include "platform/services/Json.h"
#include "platform/services/Purchases.h"
#include "platform/services/Services.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A fresh directory for one test, removed afterwards.
class TempDir {
public:
    // The process id keeps concurrent test runs apart and the counter keeps several directories
    // within one run apart. Process ids get reused, so the constructor first removes whatever an
    // earlier run may have left under the same name.
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("skyhangar-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing. A destructor is noexcept by
        // default, so an exception from here would end the whole test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// A file that cannot be opened yields an empty vector, not an error. std::getline drops the
// newline, so a last line with or without its terminator reads the same.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ServicesPurchases, OnlyAConfirmedPurchaseCallsItsHandler) {
    LocalPurchaseStore store;
    store.AddProduct({"pack1", "20 diamonds", "$1.99"});
    store.AddProduct({"daily", "Daily pack", "$9.00"});
    std::vector<std::string> completed;
    // The handlers capture the vector and the store by reference. Both are declared before the
    // subscriptions and so outlive them.
    const Subscription first = store.Bind("pack1", [&] { completed.push_back("pack1 first"); });
    const Subscription pack1 = store.Bind("pack1", [&] { completed.push_back("pack1"); });  // one handler per product: replaced
    const Subscription daily = store.Bind("daily", [&] { completed.push_back("daily"); });

    EXPECT_EQ(store.Pending(), nullptr);
    ASSERT_TRUE(store.Request("pack1"));
    // ASSERT stops the test here, because the next lines dereference the pointer.
    ASSERT_NE(store.Pending(), nullptr);
    EXPECT_EQ(store.Pending()->title, "20 diamonds");
    EXPECT_EQ(store.Pending()->price, "$1.99");
    EXPECT_FALSE(store.Request("daily")) << "one dialog at a time";
    EXPECT_TRUE(completed.empty());
    // The refused request for "daily" must leave the open one untouched: the confirmation still
    // delivers "pack1", and through the second handler alone.
    EXPECT_TRUE(store.Confirm());
    EXPECT_EQ(completed, (std::vector<std::string>{"pack1"}));
    EXPECT_EQ(store.Pending(), nullptr);
    EXPECT_FALSE(store.Confirm()) << "a purchase completes once";

    ASSERT_TRUE(store.Request("daily"));
    // Cancelling closes the pending purchase without running its handler, so the list keeps its
    // single entry and there is nothing left to confirm.
    store.Cancel();
    EXPECT_EQ(store.Pending(), nullptr);
    EXPECT_FALSE(store.Confirm());
    EXPECT_EQ(completed.size(), 1u);

    EXPECT_FALSE(store.Request("pack9"));
    EXPECT_FALSE(store.CompleteNow("pack9"));
    store.AddProduct({"pack2", "60 diamonds", "$4.99"});
    // The two ways to complete differ when no handler is bound: CompleteNow answers false, while
    // Confirm below answers true and puts the id in Held().
    EXPECT_FALSE(store.CompleteNow("pack2")) << "nothing bound";
    ASSERT_TRUE(store.Request("pack2"));
    EXPECT_TRUE(store.Confirm()) << "confirmed (paid) with no handler: held, not dropped";
    EXPECT_EQ(store.Held(), (std::vector<std::string>{"pack2"}));
    // CompleteNow needs no preceding Request and opens no dialog; it runs the bound handler
    // directly. This is the only "daily" delivery in the list checked below, since the earlier one
    // was cancelled.
    EXPECT_TRUE(store.CompleteNow("daily"));
    store.Unbind("daily");
    EXPECT_FALSE(store.CompleteNow("daily"));
    EXPECT_EQ(completed, (std::vector<std::string>{"pack1", "daily"}));

    // A handler may unbind itself and start the next purchase while it runs.
    store.Tick();  // nobody bound for it yet: it stays held
    EXPECT_EQ(store.Held().size(), 1u);
    const Subscription pack2 = store.Bind("pack2", [&] {
        // The handler goes on using its captures after unbinding itself, so the store has to keep
        // the callable alive until it returns, even though its binding is already gone.
        store.Unbind("pack2");
        completed.push_back("pack2");
        // Only one purchase can be pending, so this succeeds only if Confirm has already cleared
        // "pack2" before it calls the handler.
        EXPECT_TRUE(store.Request("pack1"));
    });
    // An earlier "pack2" is still held at this point. Had Bind delivered it at once, the handler
    // would have opened a "pack1" dialog and this request would be refused.
    ASSERT_TRUE(store.Request("pack2"));
    EXPECT_TRUE(store.Confirm());
    // The purchase started inside the handler must survive the end of Confirm. Clearing the
    // pending entry after the handler returns would wipe it out.
    ASSERT_NE(store.Pending(), nullptr);
    EXPECT_EQ(store.Pending()->id, "pack1");
    EXPECT_EQ(completed.back(), "pack2");
}

TEST(ServicesJson, StringsAreEscapedAndAlwaysValid) {
    const struct {
        // A std::string, not a char pointer, because one input contains a NUL byte: its explicit
        // length of 7 covers "nul", the NUL and "end".
        std::string in;
        std::string out;
    } cases[] = {
        {"", R"("")"},
        {"Level Up", R"("Level Up")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"tab\there\nnl\r\x01\x1f", R"("tab\u0009here\u000anl\u000d\u0001\u001f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x7f", "\"\x7f\""},
        {"锁 lv", "\"锁 lv\""},
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},  // four-byte sequence
        {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\""},
        {"\x80", "\"\xEF\xBF\xBD\""},                      // stray continuation byte
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},      // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // beyond U+10FFFF
        {"ab\xE9\x94", "\"ab\xEF\xBF\xBD\""},  // cut off at the end: one U+FFFD for the cut sequence
        {"\xE2\x82z", "\"\xEF\xBF\xBDz\""},  // cut off by an ASCII letter, which stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString(c.in), c.out) << c.in;
        // The same inside a document, for keys as for values.
        EXPECT_EQ(DumpJson(Json{{c.in, Json::array({c.in})}}), "{" + c.out + ":[" + c.out + "]}") << c.in;
    }
}

TEST(ServicesJson, NumbersAreWrittenInTheirShortestForm) {
    // Whole doubles lose their fraction (25.0 gives 25), exponents have at least two digits, and
    // NaN and infinity become null because JSON has no notation for them. JsonFloat looks for the
    // shortest decimal that identifies the float, not the double it widens to.
    const struct {
        Json in;
        const char* out;
    } cases[] = {
        {Json(0.0), "0"},
        {Json(25.0), "25"},
        {Json(-3), "-3"},
        {Json(std::uint64_t(18446744073709551615ULL)), "18446744073709551615"},
        {Json(0.05), "0.05"},
        {Json(1e-4), "1e-04"},
        {Json(1.5e7), "1.5e+07"},
        {JsonFloat(0.1f), "0.1"},          // the float's own decimal, not 0.100000001490116
        {JsonFloat(7.0368744e13f), "7.0368744e+13"},
        {JsonFloat(1.0f), "1"},
        {JsonFloat(std::numeric_limits<float>::quiet_NaN()), "null"},
        {Json(std::numeric_limits<double>::infinity()), "null"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(DumpJson(c.in), c.out);
}

TEST(ServicesJson, ASyntaxFaultIsReportedWithItsLineAndColumn) {
    try {
        // The colon after "b" is missing. In the third line two spaces, the three characters of
        // "b" in quotes and one more space fill columns 1 to 6, so the fault is found at the 2 in
        // column 7; lines and columns both count from 1.
        ParseJson("{\n  \"a\": 1,\n  \"b\" 2\n}", "save file x.json");
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const JsonSyntaxError& e) {
        EXPECT_EQ(e.line, 3u);
        EXPECT_EQ(e.column, 7u);
        // rfind with position 0 can only match at the very start, which makes this a prefix test;
        // the wording after "syntax error" stays free.
        EXPECT_EQ(std::string(e.what()).rfind("save file x.json, line 3, column 7: syntax error", 0), 0u) << e.what();
    }
    // Empty input is a syntax error, not a null value.
    EXPECT_THROW(ParseJson("", "x"), JsonSyntaxError);
    EXPECT_THROW(ParseJson("{\"a\":\"\xff\"}", "x"), JsonSyntaxError);  // not UTF-8
    EXPECT_EQ(ParseJson(" {\"a\":[1,2.5,\"\\u00e9\"]} ", "x")["a"][2], "\xC3\xA9");
}

TEST(ServicesJson, NestingBeyondTheLimitIsRefusedAtItsPlaceAndValuesAreQuotedByTheirStart) {
    // 50 000 nested arrays: refused at the bracket that goes one level too deep, nothing built.
    const std::string deep = "{\"k\":\n" + std::string(50000, '[') + std::string(50000, ']') + "}";
    try {
        ParseJson(deep, "save file deep.json");
        FAIL() << "no error";
    } catch (const JsonSyntaxError& e) {
        EXPECT_EQ(e.line, 2u);
        EXPECT_EQ(e.column, std::size_t(kJsonDepthLimit));
        EXPECT_NE(std::string(e.what()).find("nested deeper than 512 levels"), std::string::npos) << e.what();
    }
    try {
        // With a limit of 2 the two objects fit and the array is the third level. Its bracket is
        // the eleventh character, so byte 10 shows that this offset counts from 0, unlike line and
        // column.
        ParseJson(R"({"a":{"i":[1]}})", "x", 2);
        FAIL() << "no error";
    } catch (const JsonSyntaxError& e) {
        EXPECT_EQ(e.byte, 10u);
    }
    // Brackets inside texts are no nesting.
    EXPECT_EQ(ParseJson(R"({"a":"[[[[\"{{"})", "x", 1)["a"], "[[[[\"{{");

    // A value of any depth or size is quoted by its first few dozen characters.
    Json nested = Json::array();
    // Built in memory, the value never passes the parser's depth limit. Quoting it must therefore
    // stop after the requested characters and not walk down all the levels first.
    for (int i = 0; i < 100000; ++i) nested = Json::array({std::move(nested)});
    EXPECT_EQ(JsonPrefix(nested, 8), "[[[[[[[[\u2026");
    const std::string huge(5'000'000, 'x');
    const std::string quoted = JsonPrefix(Json(huge));
    // The size is in bytes and includes the quotes, the ellipsis and the note giving the full
    // length.
    EXPECT_LT(quoted.size(), 80u);
    EXPECT_NE(quoted.find("(5000000 bytes)"), std::string::npos) << quoted;
    // A value that fits within the default length comes back whole, with no ellipsis or size note.
    EXPECT_EQ(JsonPrefix(Json{{"i", 3}}), R"({"i":3})");
    // Three bytes would end in the middle of the second two-byte character, so the cut moves back
    // to 2 bytes, while the note still gives the full 4.
    EXPECT_EQ(JsonStringPrefix("\xC3\xA9\xC3\xA9", 3), "\"\xC3\xA9\"\u2026 (4 bytes)");  // never half a character
}

TEST(ServicesEvents, EachEventIsKeptAndAppendedAsOneJsonLine) {
    TempDir dir;
    const fs::path file = dir.path() / "events.jsonl";
    { std::ofstream(file) << "{\"earlier\":\"session\"}\n"; }

    // Declared before the event log, which is given its address, so that it is destroyed after it.
    DebugLog debugLog;
    EventLog events(&debugLog);
    events.Record(EventSink::Analytics, "before the file");
    // Opening appends: the line from the earlier session has to stay first. The event recorded
    // before this call is kept in memory but is not written to the file afterwards.
    ASSERT_TRUE(events.OpenFile(file));
    const std::size_t cursor = events.Cursor();
    events.Record(EventSink::Analytics, "android5_Level Up", EventParams{{"lv :7", "MaxAirplane :9"}});
    events.Record(EventSink::Attribution, "Level Up", EventParams{{"lv :7", "MaxAirplane :9"}});
    // Leaving out the parameters differs from passing an empty set: the file shows null for this
    // event and {} for the next, and in memory nullopt and an empty EventParams stay distinct.
    events.Record(EventSink::Analytics, "android5_GameBackground");
    events.Record(EventSink::Attribution, "Shop", EventParams{});
    // The keys are deliberately out of alphabetical order: parameters must keep the order in which
    // they were given.
    events.Record(EventSink::Attribution, "af_purchase",
                  EventParams{{"z", "1"}, {"a", "say \"hi\"\\"}, {"m", "锁\n"}});

    // The file is read while the log still has it open, so each record must have reached the file
    // by the time Record returns.
    EXPECT_EQ(ReadLines(file),
              (std::vector<std::string>{
                  R"({"earlier":"session"})",
                  R"({"to":"analytics","name":"android5_Level Up","params":{"lv :7":"MaxAirplane :9"}})",
                  R"({"to":"attribution","name":"Level Up","params":{"lv :7":"MaxAirplane :9"}})",
                  R"({"to":"analytics","name":"android5_GameBackground","params":null})",
                  R"({"to":"attribution","name":"Shop","params":{}})",
                  R"({"to":"attribution","name":"af_purchase","params":{"z":"1","a":"say \"hi\"\\","m":"锁\u000a"}})",
              }));

    ASSERT_EQ(events.Records().size(), 6u);
    EXPECT_EQ(events.Records()[0].params, std::nullopt);
    // The cursor was taken after the first of six events, so five follow it, and since[1] is the
    // same event as Records()[2].
    const auto since = events.Since(cursor);
    ASSERT_EQ(since.size(), 5u);
    EXPECT_EQ(since[1], (EventRecord{EventSink::Attribution, "Level Up", EventParams{{"lv :7", "MaxAirplane :9"}}}));
    EXPECT_EQ(since[2].params, std::nullopt);
    EXPECT_EQ(since[3].params, EventParams{});
    EXPECT_TRUE(events.Since(events.Cursor()).empty());
    EXPECT_TRUE(debugLog.Lines().empty());
}

TEST(ServicesEvents, AFailingFileIsReportedOnceAndTheGameGoesOn) {
    DebugLog debugLog;
    EventLog events(&debugLog);
    EXPECT_FALSE(events.OpenFile("/nonexistent-dir/for/sure/events.jsonl"));
    events.Record(EventSink::Analytics, "a");
    // The one line comes from the failed open; the event recorded after it adds no second
    // complaint.
    ASSERT_EQ(debugLog.Lines().size(), 1u);
    EXPECT_NE(debugLog.Lines()[0].find("events.jsonl"), std::string::npos);

    if (fs::exists("/dev/full")) {  // every write there fails with "no space left"
        // Opening succeeds here and the fault shows only on writing. Two failing events add one
        // report to the one already there, which makes two: a newly opened file may be reported
        // again, but only once.
        ASSERT_TRUE(events.OpenFile("/dev/full"));
        events.Record(EventSink::Analytics, "b");
        events.Record(EventSink::Attribution, "c");
        EXPECT_EQ(debugLog.Lines().size(), 2u);
    }
    EXPECT_EQ(events.Records().size(), 3u);
}

TEST(ServicesDebugLog, LinesSinceACursorAndTheFile) {
    TempDir dir;
    DebugLog log;
    log.Write("first");
    ASSERT_TRUE(log.OpenFile(dir.path() / "debug.log"));
    // Taken after "first", which was written before the file was opened and therefore appears in
    // memory but not in the file.
    const std::size_t cursor = log.Cursor();
    log.Write("RemoveListener");
    log.Write("speed广告奖励");
    EXPECT_EQ(log.LinesSince(cursor), (std::vector<std::string>{"RemoveListener", "speed广告奖励"}));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.LinesSince(log.Cursor()).empty());
    EXPECT_EQ(ReadLines(dir.path() / "debug.log"), (std::vector<std::string>{"RemoveListener", "speed广告奖励"}));

    // The parent directory does not exist and is not created. The log reports the failure as a
    // line of its own, which is why it is the newest one.
    EXPECT_FALSE(log.OpenFile(dir.path() / "missing" / "debug.log"));
    EXPECT_NE(log.Lines().back().find("cannot open"), std::string::npos);

    // Memory keeps the newest lines only; cursors stay valid across the trimming.
    const std::size_t before = log.Cursor();
    for (std::size_t i = 0; i < DebugLog::kKeptLines + 5; ++i) log.Write("line " + std::to_string(i));
    EXPECT_EQ(log.Cursor(), before + DebugLog::kKeptLines + 5);
    const auto kept = log.Lines();
    ASSERT_EQ(kept.size(), DebugLog::kKeptLines);
    EXPECT_EQ(kept.front(), "line 5");
    EXPECT_EQ(log.LinesSince(log.Cursor() - 2), (std::vector<std::string>{
                                                    "line " + std::to_string(DebugLog::kKeptLines + 3),
                                                    "line " + std::to_string(DebugLog::kKeptLines + 4)}));
}

// Turns each recorded command into "command clip pitch" so that whole sequences compare as text.
// An empty clip leaves two spaces in a row, as in "release  2".
std::vector<std::string> Heard(const SilentAudioBackend& backend) {
    std::vector<std::string> out;
    for (const auto& r : backend.Records()) {
        // Indexed by the numeric value of the command, so the order must match the enumerators; a
        // new one needs its name at the same position.
        static const char* const names[] = {"start", "pause", "resume", "stop", "adjust", "release"};
        std::ostringstream line;
        line << names[static_cast<int>(r.command)] << " " << r.clip << " " << r.pitch;
        out.push_back(line.str());
    }
    return out;
}

TEST(ServicesAudio, ChannelsFollowTheSoundPlayersSteps) {
    // Declared before both sources, because a source still sends a release to its backend when it
    // is destroyed.
    SilentAudioBackend backend;
    {
        AudioSource single(&backend);
        // One effect: reset the channel (pause, no clip, pitch 1), then clip, pitch, play.
        const auto effect = [&](const char* clip, float pitch) {
            single.Pause();
            // On a channel that is sounding, even if paused, removing the clip stops it, and that
            // stop still carries the old clip and pitch. The pitch reset after it finds nothing
            // playing and so records no "adjust". On an idle channel the whole reset is silent.
            single.SetClip("");
            single.SetPitch(1.0f);
            single.SetClip(clip);
            single.SetPitch(pitch);
            single.Play();
        };
        effect("music/speedup", 3.0f);
        EXPECT_TRUE(single.IsPlaying());
        effect("music/speedup", 3.0f);  // the same sound again cuts the first one off and restarts
        EXPECT_EQ(Heard(backend), (std::vector<std::string>{"start music/speedup 3", "pause music/speedup 3",
                                                            "stop music/speedup 3", "start music/speedup 3"}));
        backend.Clear();

        single.SetActive(false);  // effects switched off: cut, and later plays are lost
        EXPECT_FALSE(single.IsPlaying());
        effect("music/button", 1.0f);
        EXPECT_FALSE(single.IsPlaying());
        // Play-on-enable was not set for this source, so activating it starts nothing. The music
        // source further down sets it and does restart.
        single.SetActive(true);  // switching on again replays nothing
        EXPECT_FALSE(single.IsPlaying());
        EXPECT_EQ(Heard(backend), (std::vector<std::string>{"stop music/speedup 3"}));
        backend.Clear();
        effect("music/turnoffbutton", 3.0f);
        EXPECT_EQ(Heard(backend), (std::vector<std::string>{"start music/turnoffbutton 3"}));
        backend.Clear();

        single.Pause();
        EXPECT_TRUE(single.IsPaused());
        single.Resume();
        // A pitch change on a playing channel is sent at once as "adjust", and the stop and start
        // that follow carry the new value.
        single.SetPitch(2.0f);
        single.Stop();
        single.Play();
        single.SetClip("");
        single.Play();  // no clip: nothing
        EXPECT_FALSE(single.IsPlaying());
        EXPECT_EQ(Heard(backend), (std::vector<std::string>{"pause music/turnoffbutton 3",
                                                            "resume music/turnoffbutton 3",
                                                            "adjust music/turnoffbutton 2",
                                                            "stop music/turnoffbutton 2",
                                                            "start music/turnoffbutton 2",
                                                            "stop music/turnoffbutton 2"}));
        backend.Clear();
    }
    // Leaving the block destroyed the source. Its clip had been cleared by then, but its last
    // pitch of 2 was still set.
    EXPECT_EQ(Heard(backend), (std::vector<std::string>{"release  2"}));
    backend.Clear();

    AudioSource music(&backend);
    music.SetLoop(true);
    music.SetPlayOnEnable(true);
    music.SetClip("music/bgmusic");
    music.Play();
    music.SetEnabled(false);  // music off silences it ...
    EXPECT_FALSE(music.IsPlaying());
    music.SetEnabled(true);  // ... and on plays it again
    EXPECT_TRUE(music.IsPlaying());
    ASSERT_EQ(backend.Records().size(), 3u);
    EXPECT_EQ(Heard(backend), (std::vector<std::string>{"start music/bgmusic 1", "stop music/bgmusic 1",
                                                        "start music/bgmusic 1"}));
    // The loop flag is not part of the text from Heard(), so it is checked on the record itself.
    EXPECT_TRUE(backend.Records().back().loop);

    // Hours of play keep only the latest commands.
    backend.Clear();
    // The pitch alternates between 2 (even i) and 1 (odd i), so each call is a real change on a
    // playing source and yields one command. The count includes commands whose records were
    // dropped, and Clear() has set it back to zero.
    for (std::size_t i = 0; i < SilentAudioBackend::kKept + 5; ++i) music.SetPitch(2.0f - float(i % 2));
    EXPECT_EQ(backend.CommandCount(), SilentAudioBackend::kKept + 5);
    ASSERT_EQ(backend.Records().size(), SilentAudioBackend::kKept);
    EXPECT_EQ(backend.Records().back().pitch, 2.0f - float((SilentAudioBackend::kKept + 4) % 2));
}

TEST(ServicesSet, DeterministicSetStartsAtNewYearAndTicksTheClockAndTheNetwork) {
    Services services = Services::Deterministic();
    EXPECT_EQ(services.clock->LocalNow(), (CivilTime{2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ(services.clock->UtcOffset(), std::chrono::seconds{0});
    // The set's generator must match a fresh one with seed 1 on its first draw, so nothing may
    // have drawn from it while the set was being built.
    SeededRandom sameSeed(1);
    EXPECT_EQ(services.random->Range(0, 1000000), sameSeed.Range(0, 1000000));

    services.ads->Initialize("1", false);
    // Sixty short steps must add up to one full second. A clock that cut each step down to whole
    // seconds would still stand at 0. The same ticks carry the ad loading forward, so no real
    // waiting is needed.
    for (int i = 0; i < 60; ++i) services.Tick(1.0 / 60.0);
    EXPECT_EQ(services.clock->LocalNow(), (CivilTime{2024, 1, 1, 0, 0, 1}));
    EXPECT_TRUE(services.ads->IsReady("Rewarded_Android"));

    AudioSource source(services.audio.get());
    source.SetClip("music/button");
    source.Play();
    // The cast to a reference throws std::bad_cast if the set holds another kind of backend, which
    // fails the test instead of dereferencing a null pointer.
    EXPECT_EQ(dynamic_cast<SilentAudioBackend&>(*services.audio).Records().size(), 1u);

    const Services live = Services::Live(42, nullptr);
    EXPECT_EQ(live.manualClock, nullptr);
    EXPECT_NE(live.audio, nullptr);
    // The two readings are taken at different moments, so they are compared with a tolerance of
    // five seconds in either direction.
    EXPECT_LE(std::chrono::abs(live.clock->UtcNow() - std::chrono::system_clock::now()), std::chrono::seconds{5});
}

}  // namespace
}  // namespace sky

/*
 * Turns the program's arguments into option fields and decides whether a run with them may start.
 * Parse walks the arguments once, left to right, and stops at the first bad one with a message in
 * `error`; fields set before that keep their values, so they count only when it returns true. It
 * checks form and ranges without touching the disk. Refusal then compares the filled fields with
 * the file system, so it belongs after a successful Parse and before an output is opened. Neither
 * one writes a file or prints: the caller gets the message.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "engine/prefs/PreferencesStore.h"

namespace engine {
namespace {

// The whole text must be the number: "12abc" stops at 'a' and is refused, as is "1.5" for an
// integer. `out` is written only on success for floating-point types.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    // strtod also takes "nan" and "inf", so the range checks in Parse have to turn those away.
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0') return false;
        out = static_cast<T>(v);
        return true;
    } else {
        // from_chars reports a value too large for T as an error instead of wrapping it, and takes
        // no minus sign for an unsigned type, so "--seed -1" is refused.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

// Two names of one file compare equal once made absolute and resolved as far as they exist.
std::filesystem::path Resolved(const std::string& name) {
    std::error_code ec;
    // Made absolute first, so a relative name of which nothing exists yet is still anchored to the
    // working folder. In /work, "a.json" and "out/../a.json" both become /work/a.json even when
    // "out" is missing.
    std::filesystem::path absolute = std::filesystem::absolute(name, ec);
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
    // `ec` holds the result of the second call here; when resolving links fails, the comparison
    // falls back to the cleaned-up text of the path.
    return ec ? absolute.lexically_normal() : resolved;
}

}  // namespace

std::optional<std::string> CommandLine::Refusal() const {
    namespace fs = std::filesystem;
    // The overloads taking `ec` return a status instead of throwing, so a missing or unreadable
    // path ends in a message, not an exception.
    std::error_code ec;
    if (!input.empty()) {
        const fs::file_status status = fs::status(input, ec);
        if (fs::is_directory(status)) return "--input " + input + " is a folder, not an input script";
        if (!fs::exists(status)) return "--input " + input + ": no such file";
    }
    if (headless && !screenshot.empty())
        return "--screenshot needs rendering; leave out --headless (SDL_VIDEODRIVER=offscreen works without "
               "a "
               "display)";
    // Empty means there is no preferences file to protect. Without --prefs the default file is in
    // use, so it is guarded just the same.
    const std::string prefsFile = prefs == PreferencesStore::kMemoryOnly
                                      ? ""
                                      : (prefs.empty() ? PreferencesStore::DefaultPath() : prefs);
    // `file` refers to the CommandLine's own strings, so an Output must not outlive this call.
    struct Output {
        const char* option;
        const std::string& file;
    };
    // An output option added to CommandLine needs a row here, or it gets none of the overwrite
    // checks below.
    const Output outputs[] = {
        {"--record", record}, {"--trace", trace}, {"--dump", dump}, {"--screenshot", screenshot}};
    for (size_t i = 0; i < std::size(outputs); ++i) {
        const Output& out = outputs[i];
        if (out.file.empty()) continue;
        const std::string what = std::string(out.option) + " " + out.file;
        if (fs::is_directory(out.file, ec)) return what + " is a folder; name a file in it";
        const fs::path file = Resolved(out.file);
        // The input was found to exist above, so links to it resolve fully and a second name for
        // the script is caught too.
        if (!input.empty() && file == Resolved(input))
            return what + " is the --input script; it would be overwritten";
        if (!prefsFile.empty() && file == Resolved(prefsFile))
            return what + " is the preferences file; it would be overwritten";
        // Looking only at earlier rows compares each pair once. With --record a.txt and --dump
        // ./a.txt the clash is found at i = 2, j = 0, and the message names --record first.
        for (size_t j = 0; j < i; ++j) {
            if (!outputs[j].file.empty() && file == Resolved(outputs[j].file))
                return std::string(outputs[j].option) + " and " + out.option + " both name " + out.file;
        }
    }
    return std::nullopt;
}

// A string literal, valid for the whole run and not to be freed. The limits and defaults in it are
// typed by hand, so a change to a range in Parse or a default in the header has to be repeated
// here.
const char* CommandLine::Usage() {
    return "Usage: tavo [options]\n"
           "  --scene NAME          start in this scene instead of the boot scene\n"
           "  --slot N              play save slot N (0, 1 or 2)\n"
           "  --prefs FILE          keep preferences in FILE (\":memory:\" keeps nothing)\n"
           "  --seed N              seed the random generator (reproducible runs)\n"
           "  --headless            no window, no GL, no sound card; fixed frame time\n"
           "  --frames N            stop after N frames\n"
           "  --dt SECONDS          frame time when headless (default 1/60)\n"
           "  --input FILE          play a JSON-lines input script (with its frame times, if recorded)\n"
           "  --record FILE         record what the player does, and every frame's time, as an input script\n"
           "  --dump FILE           write a JSON report of the game's state at exit\n"
           "  --trace FILE          write one JSON line per frame\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --width W --height H  window or image size (default 1280x720)\n"
           "  --fullscreen          start in full screen\n"
           "  --max-fps N           cap the windowed frame rate at N, without waiting for the display\n"
           "                        (0: uncapped, for benchmarks); by default frames follow the display\n"
           "  --render-scale S      draw the 3D view at S (0.25..1) of the window's resolution; the\n"
           "                        interface stays sharp (default: automatic per device)\n"
           "  --content DIR         read content from DIR\n"
           "  --setting S.KEY=VALUE override one key of a project settings section (tests point the\n"
           "                        services at a loopback server: "
           "services.consentHost=http://127.0.0.1:PORT)\n"
           "  --help                show this text\n";
}

// A repeated option overwrites its earlier value, except --setting, which adds to a list. `error`
// is left alone on success.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves `i` past the value so the loop does not read it as an option; `a` still refers
            // to the option itself for messages. The next argument is taken whatever it looks
            // like, so "--frames -5" reaches the range check.
            out = args[++i];
            // An empty name would quietly mean "not given" (the boot scene, the default store).
            if (out.empty()) {
                error = a + " needs a value, not an empty text";
                return false;
            }
            return true;
        };
        // Generic over the target, so the type of the variable passed in picks the integer or the
        // floating-point parser.
        auto number = [&](auto& out) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseNumber(text, out)) {
                error = a + " needs a number, not \"" + text + "\"";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still makes Parse
            // fail.
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--scene") {
            ok = value(scene);
        } else if (a == "--prefs") {
            ok = value(prefs);
        } else if (a == "--input") {
            ok = value(input);
        } else if (a == "--record") {
            ok = value(record);
        } else if (a == "--dump") {
            ok = value(dump);
        } else if (a == "--trace") {
            ok = value(trace);
        } else if (a == "--screenshot") {
            ok = value(screenshot);
        } else if (a == "--content") {
            ok = value(content);
        } else if (a == "--slot") {
            int n = 0;
            ok = number(n);
            if (ok && (n < 0 || n > 2)) {
                error = "--slot takes 0, 1 or 2";
                ok = false;
            }
            // Assigned even when refused, which does no harm because Parse returns false right
            // after this chain.
            slot = n;
        } else if (a == "--seed") {
            uint64_t n = 0;
            ok = number(n);
            seed = n;
        } else if (a == "--frames") {
            long n = 0;
            ok = number(n);
            if (ok && n < 0) {
                error = "--frames cannot be negative";
                ok = false;
            }
            frames = n;
        } else if (a == "--dt") {
            ok = number(dt);
            // Written as a negated "in range" test because NaN fails both comparisons and is
            // refused with the rest. Zero is out, exactly 1 is in.
            if (ok && !(dt > 0.0f && dt <= 1.0f)) {
                error = "--dt takes a frame time between 0 and 1 second";
                ok = false;
            }
        } else if (a == "--max-fps") {
            int n = 0;
            ok = number(n);
            if (ok && (n < 0 || n > 1000)) {
                error = "--max-fps takes 0 (uncapped) to 1000";
                ok = false;
            }
            // Kept optional so that an explicit 0, meaning uncapped, stays distinct from the
            // option not being given.
            maxFps = n;
        } else if (a == "--render-scale") {
            ok = number(renderScale);
            // The header's default of 0 means automatic and is never typed: "--render-scale 0" is
            // refused here.
            if (ok && !(renderScale >= 0.25f && renderScale <= 1.0f)) {
                error = "--render-scale takes a share from 0.25 to 1";
                ok = false;
            }
        } else if (a == "--setting") {
            std::string text;
            ok = value(text);
            // Both searches take the first match, so the value may itself hold dots and equals
            // signs: "a.b=c=d" gives the key "a.b" and the value "c=d".
            const size_t equals = text.find('=');
            const size_t dot = text.find('.');
            // Section and key must both be non-empty and the dot must come before the equals sign.
            // "a.=x" has dot 1 and equals 2, so 2 >= 2 refuses it; "ab=1.5" has its dot at 4,
            // after the equals sign at 2, and is refused too. An empty value, as in "a.b=",
            // passes.
            if (ok &&
                (equals == std::string::npos || dot == 0 || dot == std::string::npos || dot + 1 >= equals)) {
                error = "--setting takes SECTION.KEY=VALUE, not \"" + text + "\"";
                ok = false;
            }
            if (ok) settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else if (a == "--width") {
            ok = number(width);
        } else if (a == "--height") {
            ok = number(height);
        } else {
            error = "unknown option " + a;
            ok = false;
        }
        if (!ok) return false;
    }
    // Checked after the loop so both sizes are covered in one place, whatever the order of the
    // options; the defaults pass.
    if (width < 16 || height < 16 || width > 16384 || height > 16384) {
        error = "--width and --height take sizes from 16 to 16384";
        return false;
    }
    return true;
}

}  // namespace engine

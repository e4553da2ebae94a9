// The runner's command line.
#include <charconv>
#include <set>
#include <sstream>
#include <string_view>

#include "runner.hpp"
#include "scenes/scenes.hpp"

namespace runner {

// Holds the runner's command-line side: the help texts and the parser that fills an Options from
// argv. ParseOptions walks the arguments once, checks each value as it meets it and stops at the
// first bad one, leaving a message for the caller to print. Options of the simulated services are
// recognised by name through ExtraOptionNames, checked by CheckServiceOption and kept as text in
// the `extra` map. UsageText embeds ScriptLinesText, which in turn embeds ExpectationUsage, so the
// longer help is assembled from the shorter ones.
std::string UsageText() {
    // The defaults quoted here (60 frames per second, seed 1, 1920x1080, 4096 MB) are plain text
    // that repeats the initialisers in Options, so change both together. Only the script path is
    // computed: the literal is closed around DefaultScript() and the next one begins with the
    // closing parenthesis, giving "(default: examples/first-run.txt)" when the examples folder is
    // "examples".
    return R"(game: plays the game headless from the splash scene.

usage: game [options]

  --data DIR            the app's persistent data folder (default: a fresh temporary folder,
                        removed at the end); preferences and the save file live here
  --script FILE|-       the session to play, one command per line; "-" reads standard input
                        (default: )" +
           DefaultScript() + R"()
  --scene NAME          start at this scene instead of the splash (for development); the
                        name may have spaces
  --fps N               frames per second of the simulated clock (default 60)
  --seed N              seed of the run's random source (default 1)
  --screen WxH          screen size in pixels (default 1920x1080)
  --settings FILE       the build's settings file (default: config/build-settings.xml)
  --network online|offline
                        network reachability at start (default online)
  --memory MB           the device's system memory (default 4096)
  --ad-test-panel       the ad test panel's buttons on the splash's ad manager, to try each
                        ad by hand (gui LABEL presses them)
  --desktop             a desktop build: the game reads the mouse and keys instead of touches
                        (the pointer verbs still drive the mouse)

Simulated services (see the README):
  --ads fill|empty|fail both ad networks' loads: an ad, no inventory, or an error (default fill)
  --rewarded watch|close
                        the player watches rewarded ads to the end or closes them early
                        (default watch)
  --ad-display ok|fail  shows of ready full-screen mediation ads fail to display (default ok)
  --ad-revenue USD      what each impression pays, up to 1000000 (default 0.0025)
  --ad-latency FRAMES   frames before each answer of the ad and remote services (default 2,
                        remote configuration 3)
  --remote FILE|fail|defaults
                        the remote configuration served, as "TYPE KEY = VALUE" lines; fail: the
                        fetch fails; defaults: every key with its class default (default)
  --remote-core ok|fail the game-services core's start fails (default ok)
  --analytics-check ok|fail:N|status:S
                        the analytics dependency check: available, N failed checks before it
                        is, or a check ending with status S (default ok)
  --quiet               do not echo script lines
  --help                this text

)" + ScriptLinesText() +
           R"(
Exit code: 0 the session ran, 1 an expect failed, 2 a usage or script error (also a data
folder that is not a writable folder or that another run holds), 3 a write to the data folder
failed during the run; when several apply, the first of 2, 1, 3. A signal (SIGINT, SIGTERM,
SIGHUP) ends the session with 128 + its number, and its temporary data folder is removed.
)";
}

// Kept apart from UsageText because the script's `help` line prints this part alone. The limits in
// the text (86400 seconds, axes of 1 and 1000, 100 screens) restate the constants of ScriptBounds
// by hand and must follow them. The `expect` lines come from ExpectationUsage, so a new
// expectation needs no edit here; the note on object names after it is indented to continue that
// list.
std::string ScriptLinesText() {
    return R"(Script lines:
  tap NAME [ARG]        press the active button named NAME or bound to operation NAME (ARG
                        must suit the operation: a whole number where it takes one)
  wait SECONDS          let time pass (SECONDS of wait, move and drag: at most 86400, a day)
  move X Y [Z] SECONDS  hold the touch-control axes Horizontal and Vertical, and with Z the
                        drone's climb axis (each -1 to 1)
  look DX DY            one frame of the look axes Mouse X and Mouse Y (-1000 to 1000)
  press BUTTON          Interact, Crouch, Drop, Unhide or Pause: down, held, up
  gui LABEL             a tap on the immediate-mode button labelled LABEL (the ad test panel)
  click X Y             a tap at screen pixels (touch and mouse button 0); a point is within
                        100 screen widths and heights of the screen
  drag X1 Y1 X2 Y2 SECONDS
                        a drag between two screen points
  pinch X Y D1 D2 SECONDS
                        two fingers about (X, Y), from D1 to D2 pixels apart, then lifted
  scroll N              one frame of the mouse wheel
  key Right|Left|Escape the arrow keys and the back key: down, held, up
  rightdrag X1 Y1 X2 Y2 SECONDS
                        the right mouse button held between two screen points
  snapshot FILE.png     write a picture (relative paths: in the data folder): in a level
                        with a navigation mesh its top-down map, elsewhere what the screen
                        shows (the cameras, then the interface)
  snapshot map FILE.png the level map in any scene
  snapshot screen FILE.png
                        what the screen shows in any scene
  state                 print the scene, visible panels and texts, and the world's objects
                        with their positions, facings and navigation agents
  state NAME            print the object NAME's components and their public fields
  walk NAME X Y Z       send the navigation agent of NAME (woken when inactive) to the point
  walk NAME PLACE       ... or to where the object PLACE stands
  deactivate NAME       set the object NAME inactive (the game may show it again)
  load NAME             load the scene NAME of the build; the kept objects stay
)" + ExpectationUsage() +
           R"(                        (an object NAME may also be named Class.NAME, as a field of
                        Class, a list entry NAME3 as NAME[3], and a child by its path from
                        an object, NAME/CHILD/...; any expect that does not hold ends the
                        session)
  network online|offline   change reachability
  rewarded watch|close  how the rewarded videos from now on end
  focus on|off          the app gains or loses focus
  restart               end this run (as a quit) and start again on the same data folder
  quit                  end the session
  help                  these lines
The last argument of a line takes the rest of it, with or without quotes around it, and a
tap's button name may have spaces; # starts a comment. Lines typed at a terminal (--script -)
go on after a mistake, which is reported; a script, piped in or not, ends at its first error.
Expectations of log lines, events and sounds made in one frame may come in any order. A wait
whose last frame asks for a scene load plays the frame that switches.
)";
}

// Names are stored without the leading "--", the form ParseOptions looks up, passes to
// CheckServiceOption and uses as the key in Options::extra. Each option named here takes a value.
// The set is built on the first call and shared by reference afterwards. A new name also needs its
// own line in UsageText, which does not read this set.
const std::set<std::string>& ExtraOptionNames() {
    // Options of the simulated services, read by the runner's service setup.
    static const std::set<std::string> names = {"ads",         "rewarded",       "ad-display",
                                                "ad-revenue",  "ad-latency",     "remote",
                                                "remote-core", "analytics-check"};
    return names;
}

namespace {
// Accepts a string only when the whole of it is a decimal int. "60" passes; "60x" fails because
// parsing stops before the end, and "+60", " 60" and a number too large for int fail in
// from_chars. `out` can change even on failure: "60x" leaves 60 in it, so callers must not use it
// after false.
bool ToInt(const std::string& s, int& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && !s.empty();
}
}  // namespace

// Later occurrences of an option overwrite earlier ones. On false, `o` keeps whatever was set
// before the bad argument, so the caller should drop it.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Fetches the option's value by advancing the loop's own `i`, captured by reference, so
        // the loop does not see the value again as an option. The next argument is taken as it
        // stands, even when it begins with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Help ends the parse at once: arguments after it are not looked at, while a mistake
            // before it has already been returned as an error.
            help = true;
            return true;
        } else if (a == "--quiet") {
            o.echo = false;
        } else if (a == "--ad-test-panel") {
            o.adTestPanel = true;
        } else if (a == "--desktop") {
            o.desktop = true;
        } else if (a == "--data") {
            if (!value(v)) return false;
            o.data = v;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
            // The error_code overload makes a failed lookup answer false instead of throwing. A
            // path that does not exist therefore passes here and is reported when main opens it.
            std::error_code ec;
            if (std::filesystem::is_directory(o.script, ec)) {
                error = "--script: " + o.script + " is a folder, not a script";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            // Scene names have spaces; words up to the next option belong to the name, so
            // an unquoted "--scene School Env" (an example's options line) works too.
            while (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0)
                o.scene += std::string(" ") + argv[++i];
            // One pass both looks for an exact match and builds the quoted, comma-separated list
            // that the error message shows.
            std::string known;
            bool found = false;
            for (const platform::BuildEntry& e : scenes::GameBuild()) {
                found = found || e.name == o.scene;
                known += (known.empty() ? "" : ", ") + ("\"" + e.name + "\"");
            }
            if (!found) {
                error = "--scene: no scene \"" + o.scene + "\" in the build; its scenes: " + known;
                return false;
            }
        } else if (a == "--settings") {
            if (!value(v)) return false;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(v, ec)) {
                error = "--settings: " + v + " is not a readable file";
                return false;
            }
            // Stored only after the check. When the option is absent the path stays empty, and the
            // Runner constructor puts GAME_SETTINGS_FILE in its place.
            o.settings = v;
        } else if (a == "--fps") {
            // The order matters: the range tests read o.fps, which ToInt has just written. Zero
            // must be refused because StepFrames divides by the rate. A missing value also ends
            // with the message below, which replaces the one value() set.
            if (!value(v) || !ToInt(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                error = "--fps needs a whole number from 1 to 1000";
                return false;
            }
        } else if (a == "--seed") {
            int s = 0;
            if (!value(v) || !ToInt(v, s)) {
                error = "--seed needs a whole number";
                return false;
            }
            // Negative seeds are accepted and wrap around in the unsigned type: -1 becomes 2^64 -
            // 1.
            o.seed = static_cast<uint64_t>(s);
        } else if (a == "--memory") {
            // Zero is accepted; only negative amounts are refused.
            if (!value(v) || !ToInt(v, o.memoryMB) || o.memoryMB < 0) {
                error = "--memory needs a number of megabytes";
                return false;
            }
        } else if (a == "--network") {
            if (!value(v) || (v != "online" && v != "offline")) {
                error = "--network needs online or offline";
                return false;
            }
            // The test above left just two possible words, so anything but "online" here is
            // "offline".
            o.online = v == "online";
        } else if (a == "--screen") {
            if (!value(v)) return false;
            // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "800x600x2" fails
            // because "600x2" is not a number. The npos test has to come first, since the substr
            // calls rely on a real position.
            auto x = v.find('x');
            // The snapshot renders the whole screen; its sides are bounded as the PNG reader's.
            if (x == std::string::npos || !ToInt(v.substr(0, x), o.screenWidth) ||
                !ToInt(v.substr(x + 1), o.screenHeight) || o.screenWidth < 1 ||
                o.screenHeight < 1 || o.screenWidth > platform::kMaxPngSide ||
                o.screenHeight > platform::kMaxPngSide) {
                error = "--screen needs WIDTHxHEIGHT, each from 1 to 8192";
                return false;
            }
        } else if (a.rfind("--", 0) == 0 && ExtraOptionNames().count(a.substr(2))) {
            // The prefix test in this branch runs before substr(2), which would throw for a
            // one-character argument such as "x".
            if (!value(v)) return false;
            if (!CheckServiceOption(a.substr(2), v, error)) return false;
            // `--ads fill` is stored as extra["ads"] = "fill", and only once CheckServiceOption
            // has accepted the value.
            o.extra[a.substr(2)] = v;
        } else {
            // Stray words without dashes end here too, for instance a second word after the folder
            // of --data.
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

}  // namespace runner

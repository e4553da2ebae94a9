// The `expect` verb: one table of expectations, which both the verb and --help read.
#include <cmath>
#include <sstream>
#include <vector>

#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

int Scene(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("expect scene needs a scene name");
    const std::string name = SceneManager::IsInBuild(args) ? args : Unquoted(args);
    // A load asked for this very scene switches at the start of the next frame: the line right
    // after the tap that loads it ("tap MainMenuExit 0", "expect scene MainMenu") sees it, as a
    // person would, by playing that frame.
    const SceneManager& scenes = r.app().scenes();
    const int pending = scenes.pendingLoad();
    if (SceneManager::GetActiveScene().name() != name && pending >= 0 &&
        scenes.build()[static_cast<size_t>(pending)].name == name)
        r.StepFrames(1);
    const std::string& now = SceneManager::GetActiveScene().name();
    return now == name ? kRan : r.Fail("scene \"" + name + "\"", "scene \"" + now + "\"");
}

// Shown: active in the hierarchy, with its own image or text (when it has one) enabled. An
// interface element that the game hides by disabling its image (the drop button, the crouch
// icons) is not active to a script, as it is not to the player.
bool Shown(const GameObject* g) {
    const Graphic* graphic = g ? g->GetComponent<Graphic>() : nullptr;
    return g && g->activeInHierarchy() && (!graphic || graphic->enabled());
}

std::string HowItIs(const GameObject* g) {
    if (!g) return "no object of that name";
    if (!g->activeInHierarchy()) return "it is inactive";
    return Shown(g) ? "it is active" : "it is active, but its image or text is disabled";
}

int ShownOrHidden(Runner& r, const std::string& name, bool wantShown, const std::string& what) {
    if (name.empty()) return r.UsageError("expect " + what + " needs an object name");
    GameObject* g = FindAnyObject(name);
    if (Shown(g) == wantShown) return kRan;
    return r.Fail("\"" + Unquoted(name) + "\" " + what, HowItIs(g));
}

int Active(Runner& r, const std::string& name) {
    return ShownOrHidden(r, name, true, "active");
}

int Inactive(Runner& r, const std::string& name) {
    return ShownOrHidden(r, name, false, "inactive");
}

// Whether a tap would press the button NAME: active, enabled and interactable.
int Interactable(Runner& r, const std::string& name, bool want) {
    const std::string what = want ? "interactable" : "noninteractable";
    if (name.empty()) return r.UsageError("expect " + what + " needs an object name");
    GameObject* g = FindAnyObject(name);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    if (!b)
        return r.Fail("a button \"" + name + "\"",
                      g ? "no button on it" : "no object of that name");
    if (b->Pressable() == want) return kRan;
    return r.Fail("\"" + name + "\" " + what,
                  b->Pressable() ? "a tap would press it" : "a tap would not press it");
}

int TextOf(Runner& r, const std::string& args) {
    std::string text;
    std::string name = FirstWord(args, text);
    if (name.empty()) return r.UsageError("expect text needs an object name and a text");
    GameObject* g = FindAnyObject(name);
    // An object without a text of its own shows the first text below it (a screen whose
    // label sits on a child).
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    if (g && !t) t = g->GetComponentInChildren<Text>(true);
    if (!t)
        return r.Fail("a text on \"" + name + "\"",
                      g ? "no text on the object or below it" : "no object of that name");
    return t->text == text || t->text == Unquoted(text)
               ? kRan
               : r.Fail("text \"" + text + "\" on " + name, "\"" + t->text + "\"");
}

int Pref(Runner& r, const std::string& args) {
    std::string value;
    std::string key = FirstWord(args, value);
    if (key.empty() || value.empty()) return r.UsageError("expect pref needs a key and a value");
    PreferenceStore& prefs = r.app().prefs();
    if (!prefs.HasKey(key)) return r.Fail("pref " + key + " = " + value, "the key is not stored");
    std::string stored = prefs.TextOf(key);
    float a = 0, b = 0;
    bool same = stored == value || stored == Unquoted(value) ||
                (ParseNumber(stored, a) && ParseNumber(value, b) && std::fabs(a - b) < 1e-4f);
    return same ? kRan : r.Fail("pref " + key + " = " + value, key + " = " + stored);
}

int TimeScale(Runner& r, const std::string& args) {
    float v = 0;
    if (!ParseNumber(args, v)) return r.UsageError("expect timescale needs a number");
    return std::fabs(Time::timeScale() - v) < 1e-4f
               ? kRan
               : r.Fail("time scale " + args, FloatToString(Time::timeScale()));
}

int64_t Frame(Runner& r) {
    return static_cast<int64_t>(r.app().time().frameCount);
}

int Log(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("expect log needs a text");
    const std::string text = Unquoted(args);
    const auto& lines = r.app().log().lines();
    size_t found = r.logMark.Take(lines.size(), Frame(r), [&](size_t i) {
        return lines[i].text.find(text) != std::string::npos;
    });
    if (found < lines.size()) return kRan;
    return r.Fail("a log line containing \"" + text + "\"", "none since the last matched line");
}

int NoLog(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("expect no log needs a text");
    const std::string text = Unquoted(args);
    for (const auto& l : r.app().log().lines())
        if (l.text.find(text) != std::string::npos)
            return r.Fail("no log line containing \"" + text + "\"", l.text);
    return kRan;
}

// The first record since `mark` whose name is `name`, moving the mark past it; otherwise a
// failure that lists the names since the mark, or `none` when there are none.
template <class Records, class NameOf>
int NextSinceMark(Runner& r, SinceMark& mark, const Records& records, NameOf nameOf,
                  const std::string& name, const std::string& expected, const char* none) {
    size_t found =
        mark.Take(records.size(), Frame(r), [&](size_t i) { return nameOf(records[i]) == name; });
    if (found < records.size()) return kRan;
    std::string since;
    for (size_t i = mark.mark; i < records.size(); ++i)
        since += (since.empty() ? "" : ", ") + nameOf(records[i]);
    return r.Fail(expected, since.empty() ? none : since);
}

int Event(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("expect event needs an event name");
    const std::string name = Unquoted(args);
    return NextSinceMark(
        r, r.eventMark, AnalyticsState().events(), [](const auto& e) { return e.name; }, name,
        "analytics event \"" + name + "\"", "no events since the last matched one");
}

int Sound(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("expect sound needs a clip name");
    const std::string clip = Unquoted(args);
    return NextSinceMark(
        r, r.soundMark, AudioState().plays, [](const AudioPlay& p) { return p.clip; }, clip,
        "the sound \"" + clip + "\"", "no sounds since the last matched one");
}

// A sound that must not have played since the last matched one (the mark stays where it is).
int NoSound(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("expect no sound needs a clip name");
    const std::string clip = Unquoted(args);
    const auto& plays = AudioState().plays;
    for (size_t i = r.soundMark.mark; i < plays.size(); ++i)
        if (plays[i].clip == clip)
            return r.Fail(
                "no sound \"" + clip + "\" since the last matched one",
                "it played at " + FloatToString(static_cast<float>(plays[i].time)) + " s");
    return kRan;
}

// The local position, scale or Euler angles of NAME, each within 0.01 (angles the short way
// round, so 359.995 is 0).
int TransformOf(Runner& r, const std::string& args) {
    static const char* kUsage = "expect transform needs NAME position|scale|rotation X Y Z";
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.size() < 5) return r.UsageError(kUsage);
    // The name may have spaces: the last four words are the property and the numbers.
    std::string property = words[words.size() - 4];
    Vector3 want;
    for (int i = 0; i < 3; ++i)
        if (!ParseNumber(words[words.size() - 3 + i], want[i])) return r.UsageError(kUsage);
    std::string name;
    for (size_t i = 0; i + 4 < words.size(); ++i)
        name += (i ? " " : "") + words[i];
    if (property != "position" && property != "scale" && property != "rotation")
        return r.UsageError(kUsage);
    GameObject* g = FindAnyObject(name);
    if (!g) return r.Fail("the " + property + " of \"" + name + "\"", "no object of that name");
    const Transform* t = g->transform();
    Vector3 got = property == "position" ? t->localPosition()
                  : property == "scale"  ? t->localScale()
                                         : t->localEulerAngles();
    bool same = true;
    for (int i = 0; i < 3; ++i) {
        float d = property == "rotation" ? Mathf::DeltaAngle(want[i], got[i]) : got[i] - want[i];
        same = same && std::fabs(d) <= 0.01f;
    }
    auto text = [](Vector3 v) {
        return FloatToString(v.x) + " " + FloatToString(v.y) + " " + FloatToString(v.z);
    };
    return same ? kRan : r.Fail(property + " " + text(want) + " of \"" + name + "\"", text(got));
}

// The expectation whose name (one or two words) starts `args`; `rest` gets what follows it.
const Expectation* Match(const std::string& args, std::string& rest) {
    std::string afterFirst;
    std::string first = FirstWord(args, afterFirst);
    std::string afterSecond;
    std::string firstTwo = first + " " + FirstWord(afterFirst, afterSecond);
    for (const Expectation& e : Expectations()) {
        if (e.name == first) {
            rest = afterFirst;
            return &e;
        }
        if (e.name == firstTwo) {
            rest = afterSecond;
            return &e;
        }
    }
    return nullptr;
}

int Expect(Runner& r, const std::string& args) {
    std::string rest;
    if (const Expectation* e = Match(args, rest)) return e->check(r, rest);
    std::string known;
    for (const Expectation& e : Expectations())
        known += (known.empty() ? "" : ", ") + e.name;
    std::string rest2;
    return r.UsageError("unknown expectation \"" + FirstWord(args, rest2) + "\"; known: " + known);
}

}  // namespace

const std::vector<Expectation>& Expectations() {
    static const std::vector<Expectation> table = {
        {"scene", "NAME", "the active scene is NAME (a load of NAME asked for switches first)",
         Scene},
        {"active", "NAME", "NAME is active, with its own image or text (if any) enabled", Active},
        {"inactive", "NAME", "no object NAME is active, or its own image or text is off", Inactive},
        {"shown", "NAME", "the same as active NAME",
         [](Runner& r, const std::string& a) { return ShownOrHidden(r, a, true, "shown"); }},
        {"hidden", "NAME", "the same as inactive NAME",
         [](Runner& r, const std::string& a) { return ShownOrHidden(r, a, false, "hidden"); }},
        {"text", "NAME TEXT", "the text on NAME, or the first one below it, is TEXT", TextOf},
        {"pref", "KEY VALUE", "the preference KEY is stored with VALUE", Pref},
        {"timescale", "VALUE", "the time scale is VALUE", TimeScale},
        {"log", "TEXT", "a log line since the last matched one contains TEXT", Log},
        {"no log", "TEXT", "no log line of the run so far contains TEXT", NoLog},
        {"event", "NAME", "an analytics event NAME was sent since the last matched one", Event},
        {"sound", "CLIP", "the clip CLIP played since the last matched one", Sound},
        {"no sound", "CLIP", "the clip CLIP has not played since the last matched sound", NoSound},
        {"transform", "NAME position|scale|rotation X Y Z",
         "the local position, scale or Euler angles of NAME, within 0.01", TransformOf},
        {"calls", "mediation|adnetwork|analytics OPERATION N",
         "the game made exactly N calls of OPERATION of that service so far", ExpectCalls},
        {"near", "NAME NAME METRES", "the two objects stand at most METRES apart", ExpectNear},
        {"position", "NAME X Y Z [TOLERANCE]",
         "NAME stands within TOLERANCE metres (default 0.01) of the point", ExpectPosition},
        {"interactable", "NAME", "the button NAME is active and interactable",
         [](Runner& r, const std::string& a) { return Interactable(r, a, true); }},
        {"noninteractable", "NAME", "the button NAME is there but a tap would not press it",
         [](Runner& r, const std::string& a) { return Interactable(r, a, false); }},
    };
    return table;
}

std::string ExpectationUsage() {
    // Laid out as the verbs' lines of --help: the line, then what it checks from column 24,
    // on a line of its own when the line is too long.
    constexpr size_t kColumn = 24;
    std::string out;
    for (const Expectation& e : Expectations()) {
        std::string line = "  expect " + e.name + " " + e.usage;
        if (line.size() + 1 < kColumn)
            line.append(kColumn - line.size(), ' ');
        else
            line.append("\n").append(kColumn, ' ');
        out += line + e.help + "\n";
    }
    return out;
}

void AddExpectCommands(Runner& runner) {
    runner.AddCommand("expect", Expect);
}

}  // namespace runner

// Script verbs for time, buttons, inspection and expectations.
#include <charconv>
#include <cmath>
#include <sstream>

#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

bool IsButtonFor(const Button* b, const std::string& name) {
    if (b->name() == name) return true;
    for (const auto& binding : b->onClick.bindings())
        if (binding.method == name) return true;
    return false;
}

bool HasArg(const Button* b, const std::string& arg) {
    for (const auto& binding : b->onClick.bindings())
        if (CallArgText(binding.arg) == arg) return true;
    return false;
}

std::string PressableButtons() {
    std::string out;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!b->Pressable()) continue;
        if (!out.empty()) out += ", ";
        out += b->name();
        for (const auto& binding : b->onClick.bindings()) {
            out.append(" (").append(binding.method);
            if (!std::holds_alternative<std::monostate>(binding.arg))
                out.append(" ").append(CallArgText(binding.arg));
            out.append(")");
        }
    }
    if (out.empty()) return "no pressable buttons";
    return std::string("pressable: ").append(out);
}

int Tap(Runner& r, const std::string& args) {
    std::string arg;
    std::string name = FirstWord(args, arg);
    if (name.empty()) return r.UsageError("tap needs a button name");
    Button* chosen = nullptr;
    bool overrideArg = false;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!b->Pressable() || !IsButtonFor(b, name)) continue;
        if (arg.empty() || HasArg(b, arg)) {
            // A button bound with this very argument wins over an earlier one that would
            // have taken it in place of its own.
            chosen = b;
            overrideArg = false;
            break;
        }
        if (!chosen) {
            chosen = b;
            overrideArg = true;
        }
    }
    if (!chosen) return r.Fail("a pressable button \"" + name + "\"", PressableButtons());
    Ref<Button> target(chosen);
    CallArg value = arg;
    if (overrideArg) {
        if (int i = 0; std::from_chars(arg.data(), arg.data() + arg.size(), i).ec == std::errc())
            value = i;
    }
    // Interface presses are delivered in the next frame, before its Update calls.
    InputState().RunBeforeUpdate([target, value, overrideArg] {
        if (Button* b = target.get()) b->Press(overrideArg ? &value : nullptr);
    });
    r.StepFrames(1);
    return kRan;
}

int WaitCmd(Runner& r, const std::string& args) {
    float s = 0;
    if (!ParseNumber(args, s) || s < 0) return r.UsageError("wait needs a number of seconds");
    r.Wait(s);
    return kRan;
}

bool IsInterface(const GameObject* g) {
    return g->GetComponent<Graphic>() || g->GetComponent<Button>() || g->GetComponent<Slider>();
}

// An active object is listed when it or something active below it is part of the interface.
void PrintTree(Runner& r, GameObject* g, int depth) {
    if (!g->activeInHierarchy()) return;
    bool hasUi = false;
    g->VisitTree(false, [&](const GameObject* o) {
        hasUi = IsInterface(o);
        return !hasUi;
    });
    if (!hasUi) return;
    r.out() << std::string(static_cast<size_t>(depth * 2 + 2), ' ') << g->name();
    if (auto* t = g->GetComponent<Text>()) r.out() << " \"" << t->text << "\"";
    if (auto* b = g->GetComponent<Button>())
        r.out() << (b->interactable ? " [button]" : " [button, not interactable]");
    if (auto* s = g->GetComponent<Slider>())
        r.out() << " [slider " << FloatToString(s->value()) << "]";
    if (auto* gr = g->GetComponent<Graphic>(); gr && !gr->enabled()) r.out() << " [hidden]";
    if (auto* i = g->GetComponent<Image>(); i && i->fillAmount() < 1)
        r.out() << " [fill " << FloatToString(i->fillAmount()) << "]";
    r.out() << "\n";
    for (Transform* c : g->transform()->children())
        PrintTree(r, c->gameObject(), depth + 1);
}

int State(Runner& r, const std::string&) {
    r.out() << "scene \"" << SceneManager::GetActiveScene().name() << "\", time scale "
            << FloatToString(Time::timeScale()) << ", time " << FloatToString(Time::time()) << "\n";
    for (Scene* s : {r.app().scenes().activeScene(), r.app().scenes().keptScene()}) {
        if (!s) continue;
        for (GameObject* root : s->GetRootGameObjects())
            PrintTree(r, root, 0);
    }
    auto& plays = AudioState().plays;
    size_t from = plays.size() > 5 ? plays.size() - 5 : 0;
    for (size_t i = from; i < plays.size(); ++i)
        r.out() << "  sound \"" << plays[i].clip << "\" on " << plays[i].source
                << (plays[i].muted ? " (muted)" : "") << "\n";
    return kRan;
}

int Expect(Runner& r, const std::string& args) {
    std::string rest;
    std::string what = FirstWord(args, rest);
    if (what == "scene") {
        const std::string& now = SceneManager::GetActiveScene().name();
        if (rest.empty()) return r.UsageError("expect scene needs a scene name");
        return now == rest ? kRan : r.Fail("scene \"" + rest + "\"", "scene \"" + now + "\"");
    }
    if (what == "active" || what == "inactive") {
        if (rest.empty()) return r.UsageError("expect " + what + " needs an object name");
        GameObject* g = FindAnyObject(rest);
        bool active = g && g->activeInHierarchy();
        if (what == "active") {
            if (active) return kRan;
            return r.Fail("\"" + rest + "\" active",
                          g ? "it is inactive" : "no object of that name");
        }
        if (!active) return kRan;
        return r.Fail("\"" + rest + "\" inactive", "it is active");
    }
    if (what == "shown" || what == "hidden") {
        // Shown: active in the hierarchy, with its image or text (when it has one) enabled.
        if (rest.empty()) return r.UsageError("expect " + what + " needs an object name");
        GameObject* g = FindAnyObject(rest);
        Graphic* graphic = g ? g->GetComponent<Graphic>() : nullptr;
        bool shown = g && g->activeInHierarchy() && (!graphic || graphic->enabled());
        if (shown == (what == "shown")) return kRan;
        if (!g) return r.Fail("\"" + rest + "\" " + what, "no object of that name");
        return r.Fail("\"" + rest + "\" " + what, shown ? "it is shown" : "it is hidden");
    }
    if (what == "text") {
        std::string text;
        std::string name = FirstWord(rest, text);
        if (name.empty()) return r.UsageError("expect text needs an object name and a text");
        GameObject* g = FindAnyObject(name);
        // An object without a text of its own shows the first text below it (a screen whose
        // label sits on a child).
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        if (g && !t) t = g->GetComponentInChildren<Text>(true);
        if (!t)
            return r.Fail("a text on \"" + name + "\"",
                          g ? "no text on the object or below it" : "no object of that name");
        return t->text == text ? kRan
                               : r.Fail("text \"" + text + "\" on " + name, "\"" + t->text + "\"");
    }
    if (what == "pref") {
        std::string value;
        std::string key = FirstWord(rest, value);
        if (key.empty()) return r.UsageError("expect pref needs a key and a value");
        PreferenceStore& prefs = r.app().prefs();
        if (!prefs.HasKey(key))
            return r.Fail("pref " + key + " = " + value, "the key is not stored");
        std::string stored = prefs.TextOf(key);
        float a = 0, b = 0;
        bool same = stored == value ||
                    (ParseNumber(stored, a) && ParseNumber(value, b) && std::fabs(a - b) < 1e-4f);
        return same ? kRan : r.Fail("pref " + key + " = " + value, key + " = " + stored);
    }
    if (what == "timescale") {
        float v = 0;
        if (!ParseNumber(rest, v)) return r.UsageError("expect timescale needs a number");
        return std::fabs(Time::timeScale() - v) < 1e-4f
                   ? kRan
                   : r.Fail("time scale " + rest, FloatToString(Time::timeScale()));
    }
    if (what == "log") {
        if (rest.empty()) return r.UsageError("expect log needs a text");
        const auto& lines = r.app().log().lines();
        for (size_t i = r.logMark; i < lines.size(); ++i)
            if (lines[i].text.find(rest) != std::string::npos) {
                r.logMark = i + 1;
                return kRan;
            }
        return r.Fail("a log line containing \"" + rest + "\"", "none since the last matched line");
    }
    if (what == "no") {
        std::string text;
        std::string kind = FirstWord(rest, text);
        if (kind != "log" || text.empty()) return r.UsageError("expect no log needs a text");
        for (const auto& l : r.app().log().lines())
            if (l.text.find(text) != std::string::npos)
                return r.Fail("no log line containing \"" + text + "\"", l.text);
        return kRan;
    }
    if (what == "event") {
        if (rest.empty()) return r.UsageError("expect event needs an event name");
        const auto& events = Analytics::backend().events();
        for (size_t i = r.eventMark; i < events.size(); ++i)
            if (events[i].name == rest) {
                r.eventMark = i + 1;
                return kRan;
            }
        std::string sent;
        for (size_t i = r.eventMark; i < events.size(); ++i)
            sent += (sent.empty() ? "" : ", ") + events[i].name;
        return r.Fail("analytics event \"" + rest + "\"",
                      sent.empty() ? "no events since the last matched one" : sent);
    }
    return r.UsageError("unknown expectation \"" + what + "\"");
}

int Network(Runner& r, const std::string& args) {
    if (args == "online")
        r.app().device().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    else if (args == "offline")
        r.app().device().reachability = NetworkReachability::NotReachable;
    else
        return r.UsageError("network needs online or offline");
    return kRan;
}

int Focus(Runner& r, const std::string& args) {
    if (args == "on")
        r.app().SetFocus(true);
    else if (args == "off")
        r.app().SetFocus(false);
    else
        return r.UsageError("focus needs on or off");
    r.StepFrames(1);
    return kRan;
}

}  // namespace

void AddCoreCommands(Runner& runner) {
    runner.AddCommand("tap", Tap);
    runner.AddCommand("wait", WaitCmd);
    runner.AddCommand("state", State);
    runner.AddCommand("expect", Expect);
    runner.AddCommand("network", Network);
    runner.AddCommand("focus", Focus);
    runner.AddCommand("restart", [](Runner& r, const std::string&) {
        r.Restart();
        return static_cast<int>(kRan);
    });
    runner.AddCommand("quit", [](Runner& r, const std::string&) {
        r.app().device().quitRequested = true;
        return static_cast<int>(kRan);
    });
}

}  // namespace runner

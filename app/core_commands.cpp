// Script verbs for time, buttons, inspection, network, focus and the session's end.
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/services/mediation.hpp"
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

// What a bound operation takes, when it is one of a component's.
CallArgKind Takes(const EventBinding& binding) {
    auto* behaviour = dynamic_cast<Behaviour*>(binding.target.get());
    const MethodEntry* entry =
        behaviour ? behaviour->GetMethodTable().Find(binding.method) : nullptr;
    return entry ? entry->takes : CallArgKind::String;
}

// The typed argument a tap passes in place of the bound ones: it must suit every operation of
// the button, so "abc" or "1.5" never reaches one that takes a whole number as 0 or 1.
bool TypedArgument(const Button* b, const std::string& arg, CallArg& value, std::string& why) {
    value = arg;
    for (const auto& binding : b->onClick.bindings()) {
        const char* needs = nullptr;
        switch (Takes(binding)) {
            case CallArgKind::Int: {
                int i = 0;
                auto res = std::from_chars(arg.data(), arg.data() + arg.size(), i);
                if (res.ec == std::errc() && res.ptr == arg.data() + arg.size())
                    value = i;
                else
                    needs = "a whole number";
                break;
            }
            case CallArgKind::Float: {
                float f = 0;
                if (ParseNumber(arg, f))
                    value = f;
                else
                    needs = "a number";
                break;
            }
            case CallArgKind::Bool:
                if (arg == "true" || arg == "false")
                    value = arg == "true";
                else
                    needs = "true or false";
                break;
            default:
                break;
        }
        if (needs) {
            why = binding.method + " takes " + needs + ", not \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

// The first pressable button named `name` or bound to it, in scene order; one bound with the
// very argument `arg` wins over an earlier one that would take `arg` in place of its own
// (`overrideArg` then tells so).
Button* FindButton(const std::string& name, const std::string& arg, bool& overrideArg) {
    Button* chosen = nullptr;
    overrideArg = false;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!b->Pressable() || !IsButtonFor(b, name)) continue;
        if (arg.empty() || HasArg(b, arg)) {
            overrideArg = false;
            return b;
        }
        if (!chosen) {
            chosen = b;
            overrideArg = true;
        }
    }
    return chosen;
}

int Tap(Runner& r, const std::string& args) {
    std::string arg;
    std::string name = FirstWord(args, arg);
    if (name.empty()) return r.UsageError("tap needs a button name");
    name = Unquoted(name);
    arg = Unquoted(arg);
    bool overrideArg = false;
    Button* chosen = nullptr;
    // A button named by the whole line, spaces and all ("tap Save and Exit"), wins over the
    // first word with the rest as its argument.
    if (const std::string whole = Unquoted(args); whole != name) {
        if ((chosen = FindButton(whole, "", overrideArg))) {
            name = whole;
            arg.clear();
        }
    }
    if (!chosen) chosen = FindButton(name, arg, overrideArg);
    if (!chosen) return r.Fail("a pressable button \"" + name + "\"", PressableButtons());
    Ref<Button> target(chosen);
    CallArg value;
    std::string why;
    if (overrideArg && !TypedArgument(chosen, arg, value, why))
        return r.UsageError("tap " + name + ": " + why);
    // Interface presses are delivered in the next frame, before its Update calls.
    InputState().RunBeforeUpdate([target, value, overrideArg] {
        if (Button* b = target.get()) b->Press(overrideArg ? &value : nullptr);
    });
    r.StepFrames(1);
    return kRan;
}

int WaitCmd(Runner& r, const std::string& args) {
    float s = 0;
    if (!ParseNumber(args, s) || s < 0 || s > ScriptBounds::kMaxSeconds)
        return r.UsageError("wait needs a number of seconds from 0 to 86400 (a day)");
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

int State(Runner& r, const std::string& name) {
    if (!name.empty()) return PrintObject(r, name);
    r.out() << "scene \"" << SceneManager::GetActiveScene().name() << "\", time scale "
            << FloatToString(Time::timeScale()) << ", time " << FloatToString(Time::time()) << "\n";
    for (Scene* s : {r.app().scenes().activeScene(), r.app().scenes().keptScene()}) {
        if (!s) continue;
        for (GameObject* root : s->GetRootGameObjects())
            PrintTree(r, root, 0);
    }
    for (const auto& d : ImmediateGuiState().drawn())
        if (d.kind == ImmediateGuiModule::Drawn::Kind::Button)
            r.out() << "  gui \"" << d.label << "\"\n";
    auto& plays = AudioState().plays;
    size_t from = plays.size() > 5 ? plays.size() - 5 : 0;
    for (size_t i = from; i < plays.size(); ++i)
        r.out() << "  sound \"" << plays[i].clip << "\" on " << plays[i].source
                << (plays[i].muted ? " (muted)" : "") << "\n";
    PrintWorld(r);
    return kRan;
}

// Loads a scene of the build as the game would; the kept objects (the ad manager ...) stay.
int Load(Runner& r, const std::string& name) {
    if (name.empty()) return r.UsageError("load needs a scene name");
    if (r.app().scenes().BuildIndexOf(name) < 0)
        return r.UsageError("load: no scene \"" + name + "\" in the build");
    SceneManager::LoadScene(name);
    r.StepFrames(1);
    return kRan;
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

// How the player ends the simulated rewarded videos from now on.
int Rewarded(Runner& r, const std::string& args) {
    if (args == "watch")
        MediationState().settings.ending = AdEnding::Watched;
    else if (args == "close")
        MediationState().settings.ending = AdEnding::ClosedEarly;
    else
        return r.UsageError("rewarded needs watch or close");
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
    runner.AddCommand("load", Load);
    runner.AddCommand("network", Network);
    runner.AddCommand("rewarded", Rewarded);
    runner.AddCommand("focus", Focus);
    runner.AddCommand("restart", [](Runner& r, const std::string&) {
        r.Restart();
        return static_cast<int>(kRan);
    });
    runner.AddCommand("help", [](Runner& r, const std::string&) {
        r.out() << ScriptLinesText();
        return static_cast<int>(kRan);
    });
    runner.AddCommand("quit", [](Runner& r, const std::string&) {
        r.app().device().quitRequested = true;
        return static_cast<int>(kRan);
    });
}

}  // namespace runner

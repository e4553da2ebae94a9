// The world of a 3D scene as scripts and people see it: the objects with their poses and
// agents in `state`, one object's components and fields in `state NAME`, where things stand
// in `expect near` and `expect position`, `walk`, which sends an object's navigation agent
// somewhere, and `deactivate`, which takes an object out of play.
#include <cmath>
#include <sstream>
#include <vector>

#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

// Centimetres are enough to tell where things stand.
std::string Place(Vector3 v) {
    auto cm = [](float f) { return FloatToString(std::round(f * 100) / 100 + 0.0f); };
    return "(" + cm(v.x) + ", " + cm(v.y) + ", " + cm(v.z) + ")";
}

std::string Degrees(float d) {
    return FloatToString(std::round(d * 10) / 10 + 0.0f);
}

bool IsInterface(const GameObject* g) {
    return g->GetComponent<Graphic>() || g->GetComponent<Button>() || g->GetComponent<Slider>() ||
           g->GetComponent<RectTransform>();
}

// Part of the world: nothing in its tree belongs to the interface.
bool IsWorld(const GameObject* g) {
    bool ui = false;
    g->VisitTree(false, [&](const GameObject* o) {
        ui = IsInterface(o);
        return !ui;
    });
    return !ui;
}

void PrintWorldTree(Runner& r, GameObject* g, int depth) {
    if (!g->activeInHierarchy() || !IsWorld(g)) return;
    const Transform* t = g->transform();
    r.out() << std::string(static_cast<size_t>(depth * 2 + 2), ' ') << g->name() << " "
            << Place(t->position()) << " facing " << Degrees(t->eulerAngles().y);
    if (auto* a = g->GetComponent<NavMeshAgent>(); a && a->isActiveAndEnabled()) {
        r.out() << " [agent";
        if (a->hasPath())
            r.out() << " to " << Place(a->destination()) << ", remaining "
                    << FloatToString(std::round(a->remainingDistance() * 100) / 100);
        r.out() << ", speed " << FloatToString(std::round(a->velocity().magnitude() * 100) / 100)
                << " of " << FloatToString(a->speed) << "]";
    }
    r.out() << "\n";
    for (Transform* c : t->children())
        PrintWorldTree(r, c->gameObject(), depth + 1);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Numbers at the end of `text`, at most `most` of them, leaving at least its first word;
// `rest` gets what stands before them.
std::vector<float> TrailingNumbers(const std::string& text, size_t most, std::string& rest) {
    std::vector<std::string> words = Words(text);
    std::vector<float> numbers;
    size_t end = words.size();
    while (end > 1 && numbers.size() < most) {
        float v = 0;
        if (!ParseNumber(words[end - 1], v)) break;
        numbers.insert(numbers.begin(), v);
        --end;
    }
    rest.clear();
    for (size_t i = 0; i < end; ++i)
        rest += (i ? " " : "") + words[i];
    return numbers;
}

int Walk(Runner& r, const std::string& args) {
    std::string rest;
    std::string name = FirstWord(args, rest);
    if (name.empty() || rest.empty())
        return r.UsageError("walk needs an object name and a place (X Y Z or an object's name)");
    GameObject* g = FindAnyObject(name);
    NavMeshAgent* agent = g ? g->GetComponent<NavMeshAgent>() : nullptr;
    if (!agent)
        return r.Fail("a navigation agent on \"" + name + "\"",
                      g ? "the object has none" : "no object of that name");
    Vector3 to;
    std::vector<std::string> words = Words(rest);
    float xyz[3];
    if (words.size() == 3 && ParseNumber(words[0], xyz[0]) && ParseNumber(words[1], xyz[1]) &&
        ParseNumber(words[2], xyz[2])) {
        to = {xyz[0], xyz[1], xyz[2]};
    } else if (GameObject* target = FindAnyObject(rest)) {
        to = target->transform()->position();
    } else {
        return r.Fail("a place \"" + rest + "\" (X Y Z or an object's name)",
                      "no object of that name");
    }
    // An inactive test agent is woken by being sent somewhere.
    if (!g->activeSelf()) g->SetActive(true);
    if (!agent->enabled()) agent->SetEnabled(true);
    if (!agent->SetDestination(to))
        return r.Fail(name + " sent to " + Place(to), "no navigation mesh near either end");
    return kRan;
}

// Takes an object out of play as the scene's own code would (SetActive(false)): a session
// about the quest sets the mother aside this way. The game may show it again (a respawn does).
int Deactivate(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("deactivate needs an object name");
    GameObject* g = FindAnyObject(args);
    if (!g) return r.Fail("an object \"" + args + "\"", "no object of that name");
    g->SetActive(false);
    return kRan;
}

}  // namespace

void PrintWorld(Runner& r) {
    bool header = false;
    for (Scene* s : {r.app().scenes().activeScene(), r.app().scenes().keptScene()}) {
        if (!s) continue;
        for (GameObject* root : s->GetRootGameObjects()) {
            if (!root->activeInHierarchy() || !IsWorld(root)) continue;
            if (!header) r.out() << "world:\n";
            header = true;
            PrintWorldTree(r, root, 0);
        }
    }
}

int PrintObject(Runner& r, const std::string& name) {
    GameObject* g = FindAnyObject(name);
    if (!g) return r.Fail("an object \"" + name + "\"", "no object of that name");
    r.out() << "object \"" << g->name() << "\" in \"" << (g->scene() ? g->scene()->name() : "")
            << "\", " << (g->activeInHierarchy() ? "active" : "inactive") << ", tag " << g->tag()
            << ", layer " << g->layer() << (g->navigationStatic() ? ", navigation-static" : "")
            << "\n";
    for (const auto& c : g->components()) {
        r.out() << "  " << c->className();
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled())
            r.out() << " (disabled)";
        FieldList fields;
        c->ListFields(fields);
        for (const FieldList::Field& f : fields.fields())
            r.out() << "\n    " << f.name << " " << f.value;
        r.out() << "\n";
    }
    return kRan;
}

int ExpectNear(Runner& r, const std::string& args) {
    std::string rest;
    std::string first = FirstWord(args, rest);
    std::string second;
    std::vector<float> metres = TrailingNumbers(rest, 1, second);
    if (first.empty() || second.empty() || metres.size() != 1 || metres[0] < 0)
        return r.UsageError("expect near needs NAME NAME METRES");
    GameObject* a = FindAnyObject(first);
    GameObject* b = FindAnyObject(second);
    if (!a || !b)
        return r.Fail("objects \"" + first + "\" and \"" + second + "\"",
                      "no object named \"" + (a ? second : first) + "\"");
    Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    float d = Vector3::Distance(pa, pb);
    if (d <= metres[0]) return kRan;
    return r.Fail(first + " within " + FloatToString(metres[0]) + " m of " + second,
                  FloatToString(std::round(d * 1000) / 1000) + " m: " + first + " at " + Place(pa) +
                      ", " + second + " at " + Place(pb));
}

int ExpectPosition(Runner& r, const std::string& args) {
    std::string name;
    std::vector<float> n = TrailingNumbers(args, 4, name);
    // Three numbers are the point; a fourth is the tolerance (1 cm when it is left out).
    if (name.empty() || n.size() < 3 || (n.size() == 4 && n[3] < 0))
        return r.UsageError("expect position needs NAME X Y Z [TOLERANCE]");
    float tolerance = n.size() == 4 ? n[3] : 0.01f;
    GameObject* g = FindAnyObject(name);
    if (!g) return r.Fail("an object \"" + name + "\"", "no object of that name");
    Vector3 want(n[0], n[1], n[2]), at = g->transform()->position();
    if (Vector3::Distance(want, at) <= tolerance) return kRan;
    return r.Fail(name + " at " + Place(want) + " within " + FloatToString(tolerance) + " m",
                  "at " + Place(at));
}

void AddWorldCommands(Runner& runner) {
    runner.AddCommand("walk", Walk);
    runner.AddCommand("deactivate", Deactivate);
}

}  // namespace runner

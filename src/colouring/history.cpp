/*
 * Keeps a linear list of drawing actions and steps back and forth through it. The pointer is the
 * index of the latest action still in effect, or -1 when none is; entries above it are undone ones
 * that redo can bring back. Undoing hides an object or recolours a part from its earlier entry,
 * and redoing reapplies the entry itself. Each change to the list or pointer ends by refreshing
 * the two buttons.
 */
#include "colouring/history.hpp"

#include "colouring/shape_part.hpp"

namespace game {

using namespace platform;

const MethodTable& History::Methods() {
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {
            {"UnDo", &History::UnDo},
            {"Redo", &History::Redo},
            {"RemoveLastElement", &History::RemoveLastElement},
            {"CleanPool", &History::CleanPool},
            {"CheckUnDoRedoButtonsStatus", &History::CheckUnDoRedoButtonsStatus},
        });
    return t;
}

namespace {
// The part behind a colour element, or null (with a line) when it has gone or lost its part.
ShapePart* PartOf(const History::Element& e) {
    GameObject* g = e.transform.get();
    ShapePart* part = g ? g->GetComponent<ShapePart>() : nullptr;
    if (!part) Debug::Log("The history refers to a part that has no ShapePart");
    return part;
}
}  // namespace

void History::AddToPool(const Element& element) {
    // A new action drops the undone entries, since redo can no longer reach them: with five
    // entries and the pointer at 2, entries 4 and 3 go and the new one lands at index 3. Working
    // from the back keeps the lower indices valid.
    for (int i = static_cast<int>(pool.size()) - 1; i >= pointer + 1; --i) {
        const Element& e = pool[static_cast<size_t>(i)];
        // Undone strokes and stamps are destroyed with their entries; a colour entry refers to a
        // part of the picture, which must stay.
        if (e.type == EType::Object) Object::Destroy(e.transform);
        pool.erase(pool.begin() + i);
    }
    pointer = static_cast<int>(pool.size());
    pool.push_back(element);
    CheckUnDoRedoButtonsStatus();
}

void History::UnDo() {
    if (pointer < 0) return;
    const Element e = pool[static_cast<size_t>(pointer)];
    if (e.type == EType::Color) {
        if (ShapePart* part = PartOf(e)) {
            // A colour entry stores only the new colour, so the old one comes from the same part's
            // nearest earlier entry. With red on A, a stroke, then blue on A, undoing the blue
            // skips the stroke and restores red.
            if (const Element* previous = getPreviousElementOf(e, pointer - 1)) {
                part->targetColor = previous->color;
                SetSortingOrder(e.transform.get(), previous->sortingOrder);
            } else {
                // With no earlier entry the part was never coloured within this history, so it
                // returns to white and its initial order.
                part->targetColor = Color::white();
                SetSortingOrder(e.transform.get(), part->initialSortingOrder);
            }
        }
    } else if (GameObject* g = e.transform.get()) {
        if (g->activeSelf()) g->SetActive(false);
        SetSortingOrder(g, e.sortingOrder);
    }
    // The step counts even when the object or part has gone, so a dead entry cannot block the ones
    // before it.
    pointer -= 1;
    CheckUnDoRedoButtonsStatus();
}

void History::Redo() {
    if (pointer + 1 >= static_cast<int>(pool.size())) return;
    pointer += 1;
    const Element e = pool[static_cast<size_t>(pointer)];
    if (e.type == EType::Color) {
        if (ShapePart* part = PartOf(e)) {
            part->targetColor = e.color;
            SetSortingOrder(e.transform.get(), e.sortingOrder);
        }
    } else if (GameObject* g = e.transform.get()) {
        g->SetActive(!g->activeSelf());
        SetSortingOrder(g, e.sortingOrder);
    }
    CheckUnDoRedoButtonsStatus();
}

void History::RemoveLastElement() {
    if (pool.empty()) return;
    pool.pop_back();
    // The pointer moves back with the removed element, and never past the end of the pool.
    const int last = static_cast<int>(pool.size()) - 1;
    if (pointer > last) pointer = last;
    CheckUnDoRedoButtonsStatus();
}

// Forgets the entries without destroying their objects; removing those is left to the caller.
void History::CleanPool() {
    pool.clear();
    pointer = -1;
    CheckUnDoRedoButtonsStatus();
}

// The result points into the pool, so it holds only until the pool next changes.
const History::Element* History::GetLastElement() const {
    return pool.empty() ? nullptr : &pool.back();
}

const History::Element* History::getPreviousElementOf(const Element& element, int index) const {
    if (index < 0 || index >= static_cast<int>(pool.size())) return nullptr;
    for (int i = index; i >= 0; --i) {
        const Element& e = pool[static_cast<size_t>(i)];
        if (e.type == element.type && e.transform == element.transform && e.transform) return &e;
    }
    return nullptr;
}

void History::SetSortingOrder(GameObject* target, int sortingOrder) {
    if (!target) return;
    if (SpriteRenderer* s = target->GetComponent<SpriteRenderer>())
        s->sortingOrder = sortingOrder;
    else if (LineRenderer* l = target->GetComponent<LineRenderer>())
        l->sortingOrder = sortingOrder;
}

void History::CheckUnDoRedoButtonsStatus() {
    // The buttons are looked up on first need and kept; a failed lookup is tried again at the next
    // check.
    if (!undoBtn)
        if (GameObject* g = GameObject::Find("UndoButton")) undoBtn = g->GetComponent<Button>();
    if (!redoBtn)
        if (GameObject* g = GameObject::Find("RedoButton")) redoBtn = g->GetComponent<Button>();
    if (!undoBtn || !redoBtn) {
        Debug::LogError("Undefined Undo/Redo references");
        return;
    }
    const int count = static_cast<int>(pool.size());
    if (count == 0) {
        DisableButton(undoBtn.get());
        DisableButton(redoBtn.get());
    } else if (pointer == count - 1) {
        EnableButton(undoBtn.get());
        DisableButton(redoBtn.get());
    } else {
        if (pointer == -1)
            DisableButton(undoBtn.get());
        else
            EnableButton(undoBtn.get());
        EnableButton(redoBtn.get());
    }
}

void History::EnableButton(Button* btn) {
    if (btn) btn->interactable = true;
}

void History::DisableButton(Button* btn) {
    if (btn) btn->interactable = false;
}

}  // namespace game

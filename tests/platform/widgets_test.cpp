// Sliders and toggles: their values and the change events that scene bindings and run-time
// listeners hear.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Sets values on a slider and a toggle and compares what their listeners recorded. Volume hears
// the slider through a binding made by method name, as a scene would make it, while lambdas are
// added at run time. SetUp makes the binding before a test sets a value, so Volume's list covers
// every notified change of that test.
class Volume : public Behaviour {
    PLATFORM_COMPONENT(Volume)
    std::vector<float> heard;
    void OnVolume(float v) { heard.push_back(v); }
};

const MethodTable& Volume::Methods() {
    // Bind finds the method by this text, so it must match the name given in SetUp. The base table
    // is chained in, and the static is built once, on the first call.
    static const MethodTable t(ClassName, &Behaviour::Methods(), {{"OnVolume", &Volume::OnVolume}});
    return t;
}

class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([&](Scene&) {
            GameObject* g = GameObject::New("Slider");
            slider = g->AddComponent<Slider>();
            volume = g->AddComponent<Volume>();
            slider->minValue = 0;
            slider->maxValue = 10;
            slider->onValueChanged.Bind(volume, "OnVolume");
        });
    }
    TestWorld w;
    Ref<Slider> slider;
    Ref<Volume> volume;
};

TEST_F(SliderTest, ChangesAreClampedAndHeardOnceEach) {
    std::vector<float> listened;
    slider->onValueChanged.AddListener([&](float v) { listened.push_back(v); });
    // Each pair is the value set and the value then read, in a range of 0 to 10: 25 becomes 10 and
    // -3 becomes 0. The second 4 changes nothing, so four sets give three events.
    const std::pair<float, float> steps[] = {{4, 4}, {4, 4}, {25, 10}, {-3, 0}};
    for (auto [set, now] : steps) {
        slider->SetValue(set);
        EXPECT_EQ(slider->value(), now) << "set " << set;
    }
    EXPECT_EQ(volume->heard, (std::vector<float>{4, 10, 0})) << "an unchanged value is not heard";
    EXPECT_EQ(listened, volume->heard);
    // The value changes but the list stays at three entries.
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(volume->heard.size(), 3u);
    slider->wholeNumbers = true;
    slider->SetValue(2.6f);
    EXPECT_EQ(slider->value(), 3);
}

TEST_F(SliderTest, ListenersAddedOrFailingDuringAChangeLeaveTheOthersAlone) {
    std::vector<std::string> calls;
    slider->onValueChanged.AddListener([&](float) {
        calls.push_back("first");
        // Added while the change is heard: it hears the next change, not this one.
        slider->onValueChanged.AddListener([&](float) { calls.push_back("added"); });
    });
    // Placed between two others, so "last" is heard only if the exception does not stop the round.
    slider->onValueChanged.AddListener([](float) { throw std::runtime_error("listener broke"); });
    slider->onValueChanged.AddListener([&](float) { calls.push_back("last"); });
    w.ExpectErrorContaining("listener broke");
    EXPECT_NO_THROW(slider->SetValue(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(w.LogContains("Exception in an event listener: listener broke"));
    calls.clear();
    // "added" from the first change comes after "last", as it joined at the end. This round adds
    // another one, which stays silent until the next.
    slider->SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "added"}));
    slider->onValueChanged.RemoveAllListeners();
    slider->SetValue(3);
    EXPECT_EQ(volume->heard, (std::vector<float>{1, 2, 3})) << "scene bindings stay";
}

TEST(ToggleTest, OnlyAChangeIsHeard) {
    TestWorld w;
    Ref<Toggle> toggle;
    w.LoadFixture([&](Scene&) { toggle = GameObject::New("Toggle")->AddComponent<Toggle>(); });
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    // The first true is heard because the toggle starts off; the repeated true is not.
    for (bool v : {true, true, false})
        toggle->SetIsOn(v);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace

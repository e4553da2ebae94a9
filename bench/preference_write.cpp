// The preference store's write: the whole write with its two syncs at 10, 100 and 1,000 keys,
// and the store's serialise of 1,000 keys against pugixml's serialise of the same document.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "platform/prefs/player_prefs.hpp"
#include "ratio_main.hpp"

using namespace platform;

namespace {

// Keys and values of the kinds the game stores.
void Fill(PreferenceStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        std::string key = "ShovelUnlocked" + std::to_string(i);
        switch (i % 3) {
            case 0:
                store.SetInt(key, i * 37);
                break;
            case 1:
                store.SetFloat(key, 0.1f * static_cast<float>(i));
                break;
            default:
                store.SetString(key, "School Env <" + std::to_string(i) + ">");
        }
    }
}

struct TempFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench_prefs_" + std::to_string(::getpid()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// One changed value, then the write: temporary file, sync, rename, folder sync.
void Write(benchmark::State& state) {
    TempFolder folder;
    PreferenceStore store(folder.path / "prefs.xml");
    Fill(store, static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        store.SetInt("Cash", ++i);
        if (!store.Save()) state.SkipWithError("the write failed");
    }
}
BENCHMARK(Write)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

constexpr int kKeys = 1000;

void StoreSerialise(benchmark::State& state) {
    PreferenceStore store({});
    Fill(store, kKeys);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Serialise());
}
BENCHMARK(StoreSerialise);

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// The same entries as a pugixml document, built once; only its save into a string is timed.
void PugixmlSerialise(benchmark::State& state) {
    PreferenceStore store({});
    Fill(store, kKeys);
    pugi::xml_document doc;
    doc.load_string(store.Serialise().c_str());
    for (auto _ : state) {
        StringWriter out;
        doc.save(out, "  ");
        benchmark::DoNotOptimize(out.text);
    }
}
BENCHMARK(PugixmlSerialise);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"StoreSerialise", {"PugixmlSerialise", 1.2}}});
}

// Snapshots of the colouring screen with a few strokes drawn: rendering and encoding at 1080p,
// the encoding against libpng alone on the same pixels with the same settings, and the peak
// memory of a 4K snapshot.
#include <png.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "colouring_screen.hpp"
#include "platform/render/rasterizer.hpp"
#include "ratio_main.hpp"

using namespace platform;

namespace {

// One frame of the first finger at `p`.
void Finger(Application& app, Vector2 p, Vector2 delta, TouchPhase phase) {
    bench::Finger(p, delta, phase);
    app.Step(bench::kFrame);
}

void Drag(Application& app, Vector2 from, Vector2 to, int frames) {
    Finger(app, from, {}, TouchPhase::Began);
    Vector2 last = from;
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames);
        Finger(app, p, p - last, TouchPhase::Moved);
        last = p;
    }
    Finger(app, to, {}, TouchPhase::Ended);
    app.Step(bench::kFrame);
}

// The colouring screen with three strokes on the picture.
std::unique_ptr<Application> ScreenWithStrokes() {
    auto app = bench::ColouringScreen();
    Drag(*app, {500, 300}, {1400, 700}, 30);
    Drag(*app, {600, 800}, {1300, 250}, 30);
    Drag(*app, {700, 500}, {1200, 520}, 20);
    return app;
}

void Snapshot1080p(benchmark::State& state) {
    auto app = ScreenWithStrokes();
    for (auto _ : state) {
        RgbaImage image = RenderScreen(1920, 1080);
        benchmark::DoNotOptimize(EncodePng(image));
    }
}
BENCHMARK(Snapshot1080p)->Unit(benchmark::kMillisecond);

void Render1080p(benchmark::State& state) {
    auto app = ScreenWithStrokes();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderScreen(1920, 1080));
}
BENCHMARK(Render1080p)->Unit(benchmark::kMillisecond);

RgbaImage& Pixels() {
    static RgbaImage image = [] {
        auto app = ScreenWithStrokes();
        return RenderScreen(1920, 1080);
    }();
    return image;
}

void Encode1080p(benchmark::State& state) {
    const RgbaImage& image = Pixels();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodePng(image));
}
BENCHMARK(Encode1080p)->Unit(benchmark::kMillisecond);

void LibpngAlone(benchmark::State& state) {
    const RgbaImage& image = Pixels();
    for (auto _ : state) {
        std::string out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep bytes, png_size_t n) {
                static_cast<std::string*>(png_get_io_ptr(p))
                    ->append(reinterpret_cast<char*>(bytes), n);
            },
            nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                     static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        const size_t row = static_cast<size_t>(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y)
            png_write_row(
                png, const_cast<png_bytep>(image.bytes().data()) + static_cast<size_t>(y) * row);
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(LibpngAlone)->Unit(benchmark::kMillisecond);

}  // namespace

// Every allocation of the program is counted, so the benchmark can tell the peak of the bytes
// in use while it works (libpng's and zlib's own buffers, a few hundred KiB, are not).
namespace {
std::atomic<size_t> g_inUse{0}, g_peak{0};
void Count(void* p) {
    size_t now = g_inUse += malloc_usable_size(p);
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

void* operator new(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Count(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_inUse -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}

namespace {

double g_peakMiB = -1;

// What a 4K snapshot adds to the resident memory at its peak, rendering and encoding.
void Snapshot4kPeakMemory(benchmark::State& state) {
    auto app = ScreenWithStrokes();
    for (auto _ : state) {
        size_t before = g_inUse.load();
        g_peak = before;
        {
            RgbaImage image = RenderScreen(3840, 2160);
            benchmark::DoNotOptimize(EncodePng(image));
        }
        g_peakMiB = static_cast<double>(g_peak.load() - before) / (1024.0 * 1024.0);
    }
    state.counters["peak_MiB"] = g_peakMiB;
}
BENCHMARK(Snapshot4kPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    int rc = bench::RunWithRatios(argc, argv, {{"Encode1080p", {"LibpngAlone", 1.5}}},
                                  {{"Snapshot1080p", 100, "ms"}});
    if (g_peakMiB >= 0)
        std::printf("peak Snapshot4kPeakMemory: %.1f MiB (goal: at most 100.0)%s\n", g_peakMiB,
                    g_peakMiB <= 100 ? "" : "  MISSED");
    return rc;
}

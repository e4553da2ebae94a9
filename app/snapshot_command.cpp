// Script verb `snapshot [map|screen] FILE.png`: writes a picture as a PNG file. A relative
// path is taken inside the app's data folder. In a scene with a navigation mesh (a level one
// walks in) it is the top-down map of the level; elsewhere, or with "screen", it is what the
// screen shows (the cameras by depth, then the interface). "map" asks for the map in any scene.
#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

std::filesystem::path InDataFolder(const std::string& file) {
    std::filesystem::path path(file);
    if (path.is_relative()) path = std::filesystem::path(Application::persistentDataPath()) / path;
    return path;
}

int Write(Runner& r, const std::filesystem::path& path, const RgbaImage& image, const char* what) {
    std::string error;
    if (!WritePng(path, image, &error))
        return r.Fail("the snapshot written to " + path.string(), error);
    r.out() << "snapshot " << path.string() << " (" << what << ", " << image.width() << "x"
            << image.height() << ")\n";
    return kRan;
}

int SnapshotScreen(Runner& r, const std::string& file) {
    if (!Camera::main()) return r.Fail("a main camera to take the snapshot with", "none");
    return Write(r, InDataFolder(file), RenderScreen(), "screen");
}

int SnapshotMap(Runner& r, const std::string& file) {
    return Write(r, InDataFolder(file), RenderLevelMap(), "level map");
}

int Snapshot(Runner& r, const std::string& args) {
    std::string file;
    std::string first = FirstWord(args, file);
    if (first == "map" && !file.empty()) return SnapshotMap(r, file);
    if (first == "screen" && !file.empty()) return SnapshotScreen(r, file);
    if (args.empty()) return r.UsageError("snapshot needs a file name ([map|screen] FILE.png)");
    return NavMesh::IsBaked() ? SnapshotMap(r, args) : SnapshotScreen(r, args);
}

}  // namespace

void AddSnapshotCommands(Runner& runner) {
    runner.AddCommand("snapshot", Snapshot);
}

}  // namespace runner

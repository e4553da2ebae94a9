// Script verb `snapshot FILE.png`: writes what the screen shows (the cameras by depth, then the
// interface) as a PNG file. A relative path is taken inside the app's data folder.
#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

int Snapshot(Runner& r, const std::string& args) {
    if (args.empty()) return r.UsageError("snapshot needs a file name (FILE.png)");
    std::filesystem::path path(args);
    if (path.is_relative()) path = std::filesystem::path(Application::persistentDataPath()) / path;
    if (!Camera::main()) return r.Fail("a main camera to take the snapshot with", "none");
    RgbaImage image = RenderScreen();
    std::string error;
    if (!WritePng(path, image, &error))
        return r.Fail("the snapshot written to " + path.string(), error);
    r.out() << "snapshot " << path.string() << " (" << image.width() << "x" << image.height()
            << ")\n";
    return kRan;
}

}  // namespace

void AddSnapshotCommands(Runner& runner) {
    runner.AddCommand("snapshot", Snapshot);
}

}  // namespace runner

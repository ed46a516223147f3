#include "support/ClassicEngine.h"

#include <fstream>

#include "platform/db/FirebirdApi.h"
#include "support/TestDatabase.h"

namespace pm::test {

namespace fs = std::filesystem;

namespace {

class ClassicRoot {
public:
    ClassicRoot() : folder_(MakeTempFolder()) {
        const fs::path installed = fb::Master()->getConfigManager()->getRootDirectory();
        for (const auto& entry : fs::directory_iterator(installed))
            if (entry.path().filename() != "firebird.conf")
                fs::create_symlink(entry.path(), folder_ / entry.path().filename());
        std::ofstream(folder_ / "firebird.conf") << "ServerMode = Classic\n";
    }
    ~ClassicRoot() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
};

}  // namespace

fs::path ClassicEngineRoot() {
    static const ClassicRoot root;
    return root.Folder();
}

}  // namespace pm::test

#pragma once
// A folder of one test's own under the system's temporary folder: made by mkdtemp, so no other
// process, running now or long gone with the same process id, can have left files in it, and
// removed with everything in it when the test is done, even when an assertion ends the test early.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::testing {

class TempDir {
  public:
    // `prefix` names the folder for whoever finds one left behind by a killed run.
    explicit TempDir(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // A test cannot go on without its folder; the exception fails it with the reason.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(),
                                    "could not make a folder from " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing

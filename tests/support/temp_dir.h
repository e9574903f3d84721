#pragma once

#include <string>
#include <string_view>

namespace quodex::testing {

// A fresh folder under the system's temp folder, removed with everything in it at the end of
// the test. Path() ends with the separator.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }

  private:
    std::string path_;
};

// Whole-file helpers for fixtures.
void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// Sets QUODEX_HOME to a fresh folder for the lifetime of the object, so the program folder,
// config.ini and temp/ of a test never touch the real ones.
class ScopedProgramHome {
  public:
    ScopedProgramHome();
    ~ScopedProgramHome();
    const std::string& Path() const { return dir_.Path(); }

  private:
    TempDir dir_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace quodex::testing

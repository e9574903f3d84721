#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "lines/line_ends.h"
#include "options/ini_file.h"
#include "options/keystroke_map.h"
#include "options/option_controls.h"

namespace quodex {

// The configuration holder: created once at start-up from the program folder, it loads
// config.ini into the options window's controls and answers every other part's questions
// from them. Other parts read and write keys of their own through the raw access, which goes
// to the file itself.
class Tfopts {
  public:
    // programFolder ends with the separator; the settings file is programFolder + "config.ini".
    // Loads the settings; a missing or unreadable file leaves every control at its default.
    explicit Tfopts(std::string programFolder);

    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& ConfigPath() const { return file_.Path(); }

    // The controls the queries answer from. The options window edits a copy and, on OK,
    // puts it back here and calls SaveSettings; on Cancel it drops the copy.
    const OptionControls& Controls() const { return controls_; }
    OptionControls& Controls() { return controls_; }

    // Reads every persisted control from the file, its current value as the default.
    void LoadSettings();
    // Writes every highlighter filter and persisted control; stops at the first refused write,
    // the keys before it staying written.
    Status SaveSettings();

    // Opened whole (true) or in blocks: a file whose size is known and not above the
    // small-file limit opens whole; an empty or missing file follows cbDefSmall.
    bool OpenAsSmall(const std::string& fileName) const;
    bool EditSmallFiles() const { return controls_.cbEditSmall; }
    // Lines per block of a large file; 1000 when the text is not a positive number.
    int DefaultLineFetch() const;
    // Number of kept prior blocks; 5 when the text is not a number or below 0.
    int BackBufferCount() const;
    bool CRtoCRLF() const { return controls_.cbCRtoCRLF; }
    // The line-ends setting; Auto when the text is none of its values.
    LineEndsChoice LineEndSetting() const {
        return ParseLineEndsChoice(controls_.LineEnds).value_or(LineEndsChoice::Auto);
    }
    bool StartMaximized() const { return controls_.cbMax; }
    void SetStartMaximized(bool maximized) { controls_.cbMax = maximized; }
    bool PromptForReplacementTags() const { return controls_.cbTagReplaceCode; }
    // The code repository root, ending with the separator unless empty.
    std::string RepositoryDirectory() const;
    // Whether the file's extension (with its dot) appears, case-sensitively, in the list of
    // extensions that switch word wrap on. A name without extension never matches.
    bool AutoWordWrap(const std::string& fileName) const;
    // The folder of the user highlighters; when not set, ProgramFolder() + "Highlighters",
    // which is then written to the file.
    Result<std::string> HighlighterDirectory();

    // Raw access for the keys of other parts; every write has reached the file on return.
    std::string ReadSetting(std::string_view section, std::string_view key,
                            std::string_view defaultValue) const;
    Status WriteSetting(std::string_view section, std::string_view key, std::string_view value);
    bool ReadSettingBool(std::string_view section, std::string_view key, bool defaultValue) const;
    Status WriteSettingBool(std::string_view section, std::string_view key, bool value);
    int ReadSettingInt(std::string_view section, std::string_view key, int defaultValue) const;
    Status WriteSettingInt(std::string_view section, std::string_view key, int value);

    // The additional help entries: display name and file or URL. Out-of-range indexes
    // answer an empty entry.
    int HelpEntryCount() const;
    NameValueRow HelpEntry(int index) const;
    std::string HelpEntryTarget(int index) const;

    // The keystroke map, loaded at creation from KeystrokePath() (written there with the default
    // map when missing). The Keystrokes page edits and saves it; the editor takes it with the
    // other editor settings.
    const KeystrokeMap& Keystrokes() const { return keystrokes_; }
    KeystrokeMap& Keystrokes() { return keystrokes_; }
    std::string KeystrokePath() const { return programFolder_ + kKeystrokeFileName; }
    // The actions the Keystrokes page offers: the command names of the map as it was loaded.
    const std::vector<std::string>& KeystrokeActions() const { return keystrokeActions_; }

  private:
    std::string programFolder_;
    IniFile file_;
    KeystrokeMap keystrokes_;
    std::vector<std::string> keystrokeActions_;
    OptionControls controls_;
};

}  // namespace quodex

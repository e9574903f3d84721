/*
 * Builds a record without opening its file, describes the input being read, and tracks a line
 * width that only grows here.
 */
#include "engine/document_record.h"

#include <utility>

namespace quodex {

TQXFile::TQXFile(UserInteraction& ui, const DocumentSettings& settings, std::string fileName)
    : ui_(ui),
      filename_(std::move(fileName)),
      tempFolder_(settings.tempFolder),
      crOnly_(settings.crOnly),
      lineEndSetting_(settings.lineEndSetting),
      trimTrailingSpaces_(settings.trimTrailingSpaces),
      ringSize_(settings.ringSize) {}

TQXFile::~TQXFile() = default;

std::optional<TQXFile::InputSource> TQXFile::Input() const {
    if (!inputOpen_ || !reader_.IsOpen())
        return std::nullopt;
    // Held by value, so the description outlives the reader's closing.
    return InputSource{reader_.Path(), reader_.Identity(), reader_.Rule()};
}

void TQXFile::UpdateMaxLineWidth(std::string_view line) {
    const auto width = static_cast<std::int64_t>(line.size()) + 15;
    if (width > maxLineWidth_)
        maxLineWidth_ = width;
}

// Starts from the present maximum, so shortened lines don't reduce it.
void TQXFile::RecalcMaxLineWidth() {
    for (std::size_t i = 0; i < lines_.Count(); ++i)
        UpdateMaxLineWidth(lines_[i]);
}

// From the initial 80, a longest line of 100 gives 110, while 60 gives 70 and changes nothing.
void TQXFile::NoteWidth(std::size_t longestLine) {
    const auto width = static_cast<std::int64_t>(longestLine) + 10;
    if (width > maxLineWidth_)
        maxLineWidth_ = width;
}

}  // namespace quodex

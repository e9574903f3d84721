#pragma once

#include <QObject>

#include "app/command_context.h"
#include "datatools/text_sort.h"

namespace quodex::gui {

// The commands that rewrite the editor's selection (or its whole text): sorting with and
// without duplicates, letter case, Base64, the character and number inserts, and the two
// look-ups between characters and their codes.
class TextToolCommands : public QObject {
    Q_OBJECT
  public:
    explicit TextToolCommands(const CommandContext& context);
    void Install();

    void Sort(SortAction action);
    void ConvertCase(bool upper);
    void EncodeBase64();
    void InsertAsciiCode();
    void InsertNumCount();
    void GetAsciiCode();
    void GetCharacter();

  private:
    bool CanEdit() const;

    CommandContext context_;
};

}  // namespace quodex::gui

#pragma once

#include <QObject>
#include <string>

#include "app/command_context.h"
#include "datatools/field_delimiter.h"

namespace quodex::gui {

// "Delete Field" of the Action menu: the dialog, the run over the document's file, the question
// to open the output, and the final Next.
class FieldDeletionCommands : public QObject {
    Q_OBJECT
  public:
    explicit FieldDeletionCommands(const CommandContext& context);
    void Install();
    void DeleteFieldCommand();

  private:
    void RunDeletion(const FieldDelimiter& delimiter, int fieldIndex, const std::string& output,
                     int expected);

    CommandContext context_;
};

}  // namespace quodex::gui

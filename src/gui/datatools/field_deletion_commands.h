#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "datatools/field_delimiter.h"

namespace quodex::gui {

class TdlgDelField;
class TfQXEdit;

// "Delete Field" of the Action menu: the dialog, the run over the document's file, the question
// to open the output, and the final Next.
class FieldDeletionCommands : public QObject {
    Q_OBJECT
  public:
    // Shows the dialog (already filled) and answers whether it closed with OK.
    using DialogStep = std::function<bool(TdlgDelField&)>;

    explicit FieldDeletionCommands(TfQXEdit& window);
    void Install();
    void DeleteFieldCommand();

    // Tests answer the dialog instead of a modal loop.
    void SetDialogStep(DialogStep step) { dialogStep_ = std::move(step); }

  private:
    void RunDeletion(const FieldDelimiter& delimiter, int fieldIndex, const std::string& output,
                     int expected);

    TfQXEdit& window_;
    DialogStep dialogStep_;
};

}  // namespace quodex::gui

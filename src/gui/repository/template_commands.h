#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

// File > "New (Template)..." and "Save As Template...": new documents made from the text files
// kept under the program folder's "templates", and the editor's text kept there.
class TemplateCommands : public QObject {
    Q_OBJECT
  public:
    explicit TemplateCommands(const CommandContext& context);
    void Install();

    void NewFromTemplate();
    void SaveAsTemplate();

  signals:
    // A new document was made from the template file: it is coloured as that file would be.
    void madeFromTemplate(const std::string& templatePath);

  private:
    std::string Root() const;

    CommandContext context_;
};

}  // namespace quodex::gui

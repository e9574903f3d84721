/*
 * Runs a dialog in a modal loop and treats any close other than acceptance as false.
 */
#include "app/dialog_runner.h"

#include <QDialog>

namespace quodex::gui {

bool ModalDialogRunner::Run(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace quodex::gui

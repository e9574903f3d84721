/*
 * Reads a file's details once, when the dialog is built, and lays them out as labelled rows with
 * an OK button; later changes to the file don't show.
 */
#include "app/properties_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>

namespace quodex::gui {
namespace {

// Builds the nine letters in the order owner, group, others, with a dash for a right not given:
// mode 644 owned by root gives "rw-r--r--  (root:root)".
QString Permissions(const QFileInfo& info) {
    const QFile::Permissions p = info.permissions();
    QString text;
    for (auto [read, write, exec] :
         {std::tuple{QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner},
          std::tuple{QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup},
          std::tuple{QFile::ReadOther, QFile::WriteOther, QFile::ExeOther}}) {
        text += p.testFlag(read) ? 'r' : '-';
        text += p.testFlag(write) ? 'w' : '-';
        text += p.testFlag(exec) ? 'x' : '-';
    }
    return text + "  (" + info.owner() + ":" + info.group() + ")";
}

}  // namespace

PropertiesDialog::PropertiesDialog(const QString& fileName, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Properties");
    const QFileInfo info(fileName);
    const QLocale locale;
    // Has no parent until addLayout below places it in the dialog's layout, which then owns it.
    auto* form = new QFormLayout;
    auto add = [&](const QString& label, const QString& value) {
        auto* field = new QLabel(value, this);
        // Lets the user select and copy a value, which a plain label doesn't allow.
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, field);
    };
    add("Name:", info.fileName());
    add("Folder:", info.absolutePath());
    add("Size:", locale.toString(info.size()) + " bytes");
    add("Modified:", locale.toString(info.lastModified(), QLocale::LongFormat));
    add("Accessed:", locale.toString(info.lastRead(), QLocale::LongFormat));
    add("Permissions:", Permissions(info));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

}  // namespace quodex::gui

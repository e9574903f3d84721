/*
 * Turns a toolbar's buttons into actions on a QToolBar and finds the action of a given button
 * again. The two functions are linked by a property holding the button's address, so a bar must be
 * filled again or dropped once its buttons are gone.
 */
#include "toolbars/user_toolbar_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QImageReader>
#include <QToolBar>

#include "toolbars/user_toolbar.h"

namespace quodex::gui {
namespace {

constexpr char kButtonProperty[] = "quodexButton";

Result<QIcon> ButtonIcon(const THWToolbar& toolbar, const THWButton& button) {
    // The quote after the button's name is left open, and each message closes it: "run.png" and
    // "Run" give: The icon "run.png" of the button "Run" cannot be loaded.
    const std::string named = "The icon \"" + button.Image + "\" of the button \"" + button.Name;
    const std::optional<std::string> path = toolbar.IconPath(button);
    if (!path)
        return Failure{named + "\" is outside the toolbar's folder " + toolbar.Folder()};
    // QIcon reports no error for a bad file, so a reader tests it first.
    QImageReader reader(QString::fromStdString(*path));
    if (!reader.canRead())
        return Failure{named + "\" cannot be loaded: " + reader.errorString().toStdString()};
    return QIcon(QString::fromStdString(*path));
}

}  // namespace

Status FillUserToolbar(QToolBar& bar, THWToolbar& toolbar, bool radioGroup,
                       const ButtonHandler& handler) {
    // QToolBar::clear only takes actions off the bar, so those it is parent of are deleted here.
    // actions() returns a copy, which makes deleting inside the loop possible.
    for (QAction* old : bar.actions())
        if (old->parent() == &bar)
            delete old;
    bar.clear();
    // The group of an earlier fill is a child of the bar and would otherwise pile up with each
    // refill.
    delete bar.findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
    bar.setWindowTitle(QString::fromStdString(toolbar.Name()));
    bar.setToolButtonStyle(toolbar.ShowCaptions() ? Qt::ToolButtonTextBesideIcon
                                                  : Qt::ToolButtonIconOnly);
    QActionGroup* group = radioGroup ? new QActionGroup(&bar) : nullptr;
    for (int i = 0; i < toolbar.ButtonCount(); ++i) {
        THWButton& button = toolbar.ButtonAt(i);
        auto* action = new QAction(QString::fromStdString(button.Name), &bar);
        action->setObjectName(QString::fromStdString("userButton_" + button.Name));
        action->setToolTip(QString::fromStdString(button.Hint));
        action->setProperty(kButtonProperty, QVariant::fromValue<void*>(&button));
        if (!button.Image.empty()) {
            Result<QIcon> icon = ButtonIcon(toolbar, button);
            // One bad icon empties the bar, so the caller never gets a partly filled one.
            if (!icon) {
                bar.clear();
                return icon.failure();
            }
            action->setIcon(icon.value());
        }
        if (group) {
            action->setCheckable(true);
            group->addAction(action);
        }
        // The handler is copied because the action outlives this call, while the button is held by
        // reference.
        QObject::connect(action, &QAction::triggered, &bar,
                         [handler, &button] { handler(button); });
        bar.addAction(action);
    }
    return Succeeded();
}

QAction* ButtonAction(const QToolBar& bar, const THWButton& button) {
    // An action without the property yields a null pointer, which equals no button's address.
    for (QAction* action : bar.actions())
        if (action->property(kButtonProperty).value<void*>() == &button)
            return action;
    return nullptr;
}

}  // namespace quodex::gui

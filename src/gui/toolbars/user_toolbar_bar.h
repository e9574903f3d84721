#pragma once

#include <functional>
#include <string>

#include "common/result.h"

class QAction;
class QToolBar;

namespace quodex {
class THWButton;
class THWToolbar;
}  // namespace quodex

namespace quodex::gui {

using ButtonHandler = std::function<void(THWButton&)>;

// Fills bar with the toolbar's buttons, dropping what it held: one action per button (caption,
// tool tip, icon from the toolbar's folder) that calls handler; captions as the toolbar says.
// With radioGroup the buttons are checkable and one at a time is checked (the options window's
// preview). An icon that cannot be loaded, or that lies outside the toolbar's folder, fails the
// whole toolbar, naming the icon and the button.
Status FillUserToolbar(QToolBar& bar, THWToolbar& toolbar, bool radioGroup,
                       const ButtonHandler& handler);

// The action of button in a bar FillUserToolbar filled; nullptr when it has none.
QAction* ButtonAction(const QToolBar& bar, const THWButton& button);

}  // namespace quodex::gui

#pragma once

class QSplitter;
class QWidget;

namespace quodex::gui {

// The pane beside the editor shows one viewer at a time: the hex view or a viewer plug-in.
// Each viewer is a child of the pane; showing one hides the others, so the last one chosen is
// the one seen, whoever showed it.
void ShowInViewerPane(QSplitter& splitter, QWidget& pane, QWidget& viewer);

// The pane's width, on whichever side of the editor it is; the editor takes the rest.
void SetViewerPaneWidth(QSplitter& splitter, QWidget& pane, int width);

// Puts the pane on the left of the editor, or on its right.
void SetViewerPaneSide(QSplitter& splitter, QWidget& pane, bool left);

}  // namespace quodex::gui

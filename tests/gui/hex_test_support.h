#pragma once

#include <QtGlobal>
#include <string>

#include "app/command_ids.h"
#include "gui_fixture.h"
#include "hex/hex_window.h"

namespace quodex::testing {

// Opens file in the main window and shows it in the "Hex View" pane.
inline gui::HexWindow& ShowHex(Harness& h, const std::string& file) {
    if (!h.Window().OpenDocument(file, false))
        qFatal("%s did not open", file.c_str());
    h.Trigger(gui::cmd::kHexView);
    auto* hex = h.Window().findChild<gui::HexWindow*>("TfHexEdit");
    if (!hex)
        qFatal("no hex window");
    return *hex;
}

}  // namespace quodex::testing

// The layouts of the preferences window and its three panes, built in code.
#pragma once

namespace PreferencesLayouts {

/// Registers "preferences" (the window controller, its window, toolbar and panes) and the panes'
/// view layouts; a layout already registered is left as it is.
void registerPreferencesLayouts();

/// Width of every pane, in points.
constexpr double kPaneWidth = 560;

}  // namespace PreferencesLayouts

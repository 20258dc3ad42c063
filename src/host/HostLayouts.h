// The layouts of the host's windows, built in code and registered by name.
#pragma once

namespace HostLayouts {

/// Registers every layout of the host ("NotifyWindow", "preferences" and its panes, the
/// user-dictionary editor and its sheets); the program entry and the tests call it.
/// A layout already registered is left as it is, so calling it again changes nothing.
void registerHostLayouts();

/// The notice window's size in points, and how much narrower than the window its message field is.
constexpr double kNotifyWindowWidth = 280;
constexpr double kNotifyWindowHeight = 64;
constexpr double kNotifyFieldInset = 20;

}  // namespace HostLayouts

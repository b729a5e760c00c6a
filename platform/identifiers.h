#pragma once

// The two reverse-DNS names of the system. They name the preferences files and the folders under
// the data location; nothing else may spell them out.
namespace Identifiers {
// This application.
inline constexpr const char* application = "org.kelvor.Kelvor";
// The application whose preferences and "Session" folder are imported once, read-only.
inline constexpr const char* predecessor = "org.kelvor.KelvorLegacy";
} // namespace Identifiers

#pragma once

#include <string>

// The engine's error domain; also the name of the worker thread that owns the engine.
inline constexpr const char* kEngineDomain = "org.kelvor.Kelvor.engine";

// One failure of an engine operation. Errors the engine raises itself carry kEngineDomain and a
// code below; file-system and JSON errors pass through with their own domain, code and text.
struct EngineError {
    std::string domain;
    int code = 0;
    std::string description;
};

namespace EngineErrorCode {
inline constexpr int RelativeStateDirectory = 1;
inline constexpr int SessionSetup = 2;
inline constexpr int Closed = 3;
inline constexpr int Destination = 4;
inline constexpr int Duplicate = 5;
inline constexpr int AddRefused = 6;
inline constexpr int Magnet = 7;
inline constexpr int TorrentFile = 8;
inline constexpr int Unavailable = 9;
inline constexpr int Pause = 10;
inline constexpr int Remove = 11;
inline constexpr int Recheck = 12;
inline constexpr int SpeedLimit = 13;
inline constexpr int Snapshot = 14;
inline constexpr int Save = 15;
inline constexpr int Peer = 16;
inline constexpr int FileSelection = 17;
inline constexpr int Creation = 18;
inline constexpr int CreationCancelled = 19;
inline constexpr int Tracker = 20;
inline constexpr int Details = 21;
inline constexpr int DownloadOrder = 22;
inline constexpr int Move = 23;
inline constexpr int SeedingGoal = 24;
inline constexpr int Queue = 25;
inline constexpr int Network = 26;
} // namespace EngineErrorCode

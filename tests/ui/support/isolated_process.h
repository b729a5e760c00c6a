#pragma once

class QTemporaryDir;

// Keeps a test program from reaching beyond loopback or touching the real user's folders, even
// before a fixture points them somewhere of its own: the engine runs offline, Qt on `platform`,
// and the home, configuration, data and runtime folders are all `root`.
void isolateTestProcess(const QTemporaryDir& root, const char* platform);

#pragma once

#include "engine/engine_error.h"

#include <QString>

// The text the views show for an engine failure, in the user's language. The engine speaks
// English only (it has no Qt); its own failures are recognised by their code and English text and
// translated here, the variable parts (a folder, a file system's reason) carried over as they are.
// Anything else (libtorrent's and the file system's own reasons) is shown as the engine gave it.
QString engineErrorText(const EngineError& error);

// The same for a text the engine reports in its snapshot, which comes without a code: the
// session's warnings and a transfer's own error.
QString engineReportText(const QString& english);

// A transfer's name as the views show it: the engine names a magnet link that came without a name
// by an English placeholder until its metadata arrives, which is shown in the user's language.
// Any other name is the transfer's own and stays as it is.
QString engineNameText(const QString& name);

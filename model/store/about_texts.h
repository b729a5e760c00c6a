#pragma once

#include <QString>
#include <QStringList>

// What Kelvor says about itself: its version, its licence and the libraries it runs on, for
// `--version` and the About window.

// The version, e.g. "1.0.0".
QString kelvorVersion();
// The licence's SPDX name and its title.
QString kelvorLicense();
QString kelvorLicenseTitle();
// "libtorrent 2.0.8", "Qt 6.4.2", …: the loaded library's version where it can tell, else the one
// Kelvor was built with.
QStringList libraryVersionLines();
// The text of `program --version`: the program and its version on the first line, then the
// libraries and the licence.
QString versionReport(const QString& program);

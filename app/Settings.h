#pragma once

#include <QSettings>
#include <memory>

// The program's settings (the user's, kept between runs).
std::unique_ptr<QSettings> ProgramSettings();

#pragma once

class QLineEdit;
class QString;

// Makes a masked field just wide enough for its longest text, sample.
void FitFieldWidth(QLineEdit& edit, const QString& sample);

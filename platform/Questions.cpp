#include "Questions.h"

#include <QDialog>

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace pf {
namespace {

class MessageBoxQuestions final : public Questions {
public:
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), text, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        QPushButton* cancel = box.addButton(QStringLiteral("&Abbruch"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == yes)
            return Answer::Yes;
        if (box.clickedButton() == no)
            return Answer::No;
        return Answer::Cancel;
    }

    void ShowError(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text, QMessageBox::NoButton, parent);
        box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
        box.exec();
    }

    QString AskSaveFileName(QWidget* parent, const QString& suggested) override
    {
        return QFileDialog::getSaveFileName(parent, QString(), suggested, DiagramFileFilter());
    }

    QStringList AskOpenFileNames(QWidget* parent, const QString& folder) override
    {
        return QFileDialog::getOpenFileNames(parent, QString(), folder, OpenFileFilter());
    }

    void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(QStringLiteral("Seitenansicht"));
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&paint](QPrinter* p) { paint(*p); });
        if (parent)
            preview.resize(parent->size() * 4 / 5);
        preview.exec();
    }

    QStringList AskImportFileNames(QWidget* parent) override
    {
        return QFileDialog::getOpenFileNames(parent, QStringLiteral("Importieren"), QString(), ImportFileFilter());
    }

    QString AskExportFileName(QWidget* parent, const QString& suggested, const QString& filter) override
    {
        QString chosenFilter = filter.section(QStringLiteral(";;"), 0, 0);
        QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Exportieren"), suggested, filter,
                                                    &chosenFilter);
        if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
            return path;
        static const QRegularExpression extension(QStringLiteral(R"(\(\*\.([^ )]+))"));
        const QRegularExpressionMatch m = extension.match(chosenFilter);
        return m.hasMatch() ? path + QLatin1Char('.') + m.captured(1) : path;
    }

    std::optional<int> AskResolution(QWidget* parent, int suggested, int minimum, int maximum) override
    {
        bool ok = false;
        const int dpi = QInputDialog::getInt(parent, QStringLiteral("Auflösung"),
                                             QStringLiteral("Auflösung des Bildes in Punkten pro Zoll (dpi):"),
                                             suggested, minimum, maximum, 50, &ok);
        return ok ? std::optional<int>(dpi) : std::nullopt;
    }

    void ShowNote(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Hinweis"), text, QMessageBox::NoButton, parent);
        box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
        box.exec();
    }
};

Questions* g_installed = nullptr;

} // namespace

QString Questions::AskSaveFileName(QWidget*, const QString&) { return QString(); }

QStringList Questions::AskOpenFileNames(QWidget*, const QString&) { return {}; }

void Questions::ShowPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) {}

int Questions::RunDialog(QDialog& dialog) { return dialog.exec(); }

QStringList Questions::AskImportFileNames(QWidget*) { return {}; }

void Questions::ShowNote(QWidget*, const QString&) {}

QString Questions::AskExportFileName(QWidget*, const QString&, const QString&) { return QString(); }

std::optional<int> Questions::AskResolution(QWidget*, int suggested, int, int) { return suggested; }

QString DiagramFileFilter() { return QStringLiteral("Struktogramme (*.STR *.str);;Alle Dateien (*)"); }

QString OpenFileFilter()
{
    return QStringLiteral("Struktogramme (*.STR *.str);;"
                          "Diagramme anderer Editoren (*.nsd *.json);;Alle Dateien (*)");
}

QString ImportFileFilter() { return QStringLiteral("Python-Programme (*.py);;Alle Dateien (*)"); }

Questions& UserQuestions()
{
    if (g_installed)
        return *g_installed;
    static MessageBoxQuestions boxes;
    return boxes;
}

void SetUserQuestions(Questions* q) { g_installed = q; }

} // namespace pf

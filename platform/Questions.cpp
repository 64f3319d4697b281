#include "Questions.h"

#include <QFileDialog>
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
        return QFileDialog::getOpenFileNames(parent, QString(), folder, DiagramFileFilter());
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
};

Questions* g_installed = nullptr;

} // namespace

QString Questions::AskSaveFileName(QWidget*, const QString&) { return QString(); }

QStringList Questions::AskOpenFileNames(QWidget*, const QString&) { return {}; }

void Questions::ShowPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) {}

QString DiagramFileFilter() { return QStringLiteral("Struktogramme (*.STR *.str);;Alle Dateien (*)"); }

Questions& UserQuestions()
{
    if (g_installed)
        return *g_installed;
    static MessageBoxQuestions boxes;
    return boxes;
}

void SetUserQuestions(Questions* q) { g_installed = q; }

} // namespace pf

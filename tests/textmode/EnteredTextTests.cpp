#include "TextModeSupport.h"

#include "app/CaseEditDialog.h"
#include "app/FormatStrukDialog.h"
#include "persist/DocumentFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace {

// Text with characters outside code page 1252 and a line too long for a
// file, typed into every dialog that gives a diagram text: each dialog names
// the loss before it closes, and the window then holds what its file holds.
struct EnteredText : TextMode {
    const QString omega = QString::fromUtf8("Ω");
    const QString long300 = QString(300, QLatin1Char('x'));

    // The document as written to a file and read back.
    static std::unique_ptr<TDocument> AsTheFileHoldsIt(TDocument& doc)
    {
        auto read = std::make_unique<TDocument>();
        ReadDocument(WriteDocument(doc), *read);
        return read;
    }

    static void ExpectNamed(const QLabel& label, const QString& character)
    {
        EXPECT_TRUE(label.isVisible()) << label.window()->isVisible() << label.text().toStdString();
        EXPECT_TRUE(label.text().contains(character)) << label.text().toStdString();
        EXPECT_TRUE(label.text().contains(QStringLiteral("mehr als 255 Zeichen"))) << label.text().toStdString();
    }
};

TEST_F(EnteredText, TitleAndCommentInTheDiagramFormat)
{
    TMDIChild& w = NewWindow();
    TFormatStrukDlg& dlg = *forms.FormatStrukDlg;
    bool namedBeforeOk = false;
    QTimer::singleShot(0, [&] {
        dlg.TitelEdit->setText(omega + QStringLiteral(" ≤ ") + long300);
        dlg.KommMemo->setPlainText(QString::fromUtf8("漢字\n") + long300 + QStringLiteral("\nEnde"));
        ExpectNamed(*dlg.LossLabel, omega);
        ExpectNamed(*dlg.LossLabel, QString::fromUtf8("漢"));
        namedBeforeOk = dlg.LossLabel->isVisible();
        dlg.OKBtn->click();
    });
    form.FormatDiagram(w);
    EXPECT_TRUE(namedBeforeOk);

    TDocument& doc = w.Document();
    EXPECT_EQ(doc.Title, QStringLiteral("? ? ") + long300.left(251));
    EXPECT_EQ(doc.Comment, (QStringList{"??", long300.left(255), "Ende"}));
    const auto file = AsTheFileHoldsIt(doc);
    EXPECT_EQ(file->Title, doc.Title);
    EXPECT_EQ(file->Comment, doc.Comment);

    // Opened again on text a file keeps, there is nothing to name.
    bool named = true;
    QTimer::singleShot(0, [&] {
        named = dlg.LossLabel->isVisible();
        dlg.CancelBtn->click();
    });
    form.FormatDiagram(w);
    EXPECT_FALSE(named);
}

TEST_F(EnteredText, CaseLabelsInTheLabelDialog)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("davor"));
    TCase& kase = AddCase(w, 3, true);
    OpenText(w, kase);
    TCaseEditDlg& labels = *forms.CaseEditDlg;
    bool namedWhileTyping = false;
    QTimer::singleShot(0, [&] {
        // The first label typed into its cell, the second one set.
        labels.CaseGrid->setCurrentCell(0, 1);
        labels.CaseGrid->editItem(labels.CaseGrid->item(0, 1));
        auto* editor = labels.CaseGrid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("a "));
        editor->insert(omega); // as an input method gives it
        namedWhileTyping = labels.LossLabel->isVisible() && labels.LossLabel->text().contains(omega);
        labels.CaseGrid->item(1, 1)->setText(long300);
        ExpectNamed(*labels.LossLabel, omega);
        labels.OKBtn->click();
    });
    QTest::mouseClick(Dlg().AbfragenBtn, Qt::LeftButton);
    EXPECT_TRUE(namedWhileTyping);
    EXPECT_EQ(kase.Labels, (QStringList{"a ?", long300.left(255), "sonst"}));
    QTest::mouseClick(Dlg().OKBtn, Qt::LeftButton);

    const auto file = AsTheFileHoldsIt(w.Document());
    const auto& read = static_cast<const TCase&>(file->Struktogramm->At(1));
    EXPECT_EQ(read.Labels, kase.Labels);
}

} // namespace

#include "DialogSupport.h"
#include "app/FormatStrukDialog.h"
#include "app/MeasureEdit.h"
#include "app/ZoomSpinBox.h"
#include "model/Document.h"
#include "support/TestContext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct FormatStruk : ::testing::Test {
    TestContext t;
    TDocument doc;
    TFormatStrukDlg dlg;
};

TEST_F(FormatStruk, NewDocumentShowsItsPageSettings)
{
    dlg.Fill(doc);
    EXPECT_EQ(dlg.HorzPosEdit->MaskedText(), " 3,00 cm");
    EXPECT_EQ(dlg.VertPosEdit->MaskedText(), " 4,00 cm");
    EXPECT_EQ(dlg.FrameThickEdit->MaskedText(), " 0,40 mm");
    EXPECT_EQ(dlg.ZoomEdit->value(), 100);
    EXPECT_TRUE(dlg.FrameShowCheckBox->isChecked());
    EXPECT_FALSE(dlg.HorzZentrCheckBox->isChecked());
    EXPECT_TRUE(dlg.HorzPosEdit->isEnabled());
    EXPECT_EQ(dlg.TitleFontCopy, doc.TitleFont);
    EXPECT_EQ(dlg.CommentFontCopy, doc.CommentFont);
}

TEST_F(FormatStruk, OkWithoutChangeKeepsEverythingAndTakesAnUndoSnapshot)
{
    doc.Title = "Übersicht";
    doc.Comment = QStringList{"eins", "", "drei\tvier", ""};
    doc.TitleFont = FontRec{"Courier New", 16, FontRec::Underline};
    doc.CommentFont = FontRec{"Times New Roman", 9, FontRec::Italic};
    doc.DiagramLeft = 1234;
    doc.DiagramTop = 5;
    doc.CenterVert = true;
    doc.FrameWidth = 12;
    doc.FrameVisible = false;
    doc.Scale = 0.75;
    ASSERT_FALSE(doc.IsModified());

    dlg.Fill(doc);
    EXPECT_EQ(dlg.VertPosEdit->MaskedText(), " 0,05 cm");
    EXPECT_FALSE(dlg.VertPosEdit->isEnabled());
    dlg.Apply(doc);

    EXPECT_EQ(doc.Title, "Übersicht");
    EXPECT_EQ(doc.Comment, (QStringList{"eins", "", "drei\tvier", ""}));
    EXPECT_EQ(doc.TitleFont, (FontRec{"Courier New", 16, FontRec::Underline}));
    EXPECT_EQ(doc.CommentFont, (FontRec{"Times New Roman", 9, FontRec::Italic}));
    EXPECT_EQ(doc.DiagramLeft, 1234);
    EXPECT_EQ(doc.DiagramTop, 5);
    EXPECT_TRUE(doc.CenterVert);
    EXPECT_FALSE(doc.CenterHorz);
    EXPECT_EQ(doc.FrameWidth, 12);
    EXPECT_FALSE(doc.FrameVisible);
    EXPECT_DOUBLE_EQ(doc.Scale, 0.75);
    EXPECT_TRUE(doc.History.CanUndo());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FormatStruk, TypedValuesReachTheDocument)
{
    dlg.Fill(doc);
    ASSERT_TRUE(ShowActive(dlg));
    dlg.Notebook->setCurrentIndex(2);
    TypeInto(dlg.HorzPosEdit, "2,5");
    TypeInto(dlg.VertPosEdit, "12,34");
    dlg.Notebook->setCurrentIndex(3);
    TypeInto(dlg.FrameThickEdit, "1,25");
    dlg.FrameShowCheckBox->click();
    dlg.Notebook->setCurrentIndex(0);
    TypeInto(dlg.TitelEdit, "Neuer Titel");
    dlg.Notebook->setCurrentIndex(1);
    dlg.KommMemo->setFocus();
    QTest::keyClicks(dlg.KommMemo, "Zeile 1");
    QTest::keyClick(dlg.KommMemo, Qt::Key_Return);
    QTest::keyClicks(dlg.KommMemo, "Zeile\t2");
    dlg.Apply(doc);

    EXPECT_EQ(doc.DiagramLeft, 250);
    EXPECT_EQ(doc.DiagramTop, 1234);
    EXPECT_EQ(doc.FrameWidth, 12);
    EXPECT_FALSE(doc.FrameVisible);
    EXPECT_EQ(doc.Title, "Neuer Titel");
    EXPECT_EQ(doc.Comment, (QStringList{"Zeile 1", "Zeile\t2"}));
}

TEST_F(FormatStruk, ZoomIsBroughtIntoRangeWhenTheFieldIsLeft)
{
    struct Case {
        const char* typed;
        int expected;
    };
    const Case cases[] = {{"3", 5}, {"999", 400}, {"", 5}, {"250", 250}, {"x7", 7}};
    dlg.Fill(doc);
    ASSERT_TRUE(ShowActive(dlg));
    dlg.Notebook->setCurrentIndex(2);
    for (const Case& c : cases) {
        TypeInto(dlg.ZoomEdit, c.typed);
        dlg.OKBtn->setFocus();
        EXPECT_EQ(dlg.ZoomEdit->value(), c.expected) << c.typed;
        EXPECT_EQ(dlg.ZoomEdit->text(), QString::number(c.expected)) << c.typed;
    }
    TypeInto(dlg.ZoomEdit, "1000");
    dlg.Apply(doc); // still in the field
    EXPECT_DOUBLE_EQ(doc.Scale, 4.0);
}

TEST_F(FormatStruk, ScaleShowsAsPercentWithinTheFieldsRange)
{
    const std::pair<double, int> cases[] = {{1.0, 100}, {0.754, 75}, {1.25, 125}, {0.02, 5}, {10.0, 400}};
    for (const auto& [scale, shown] : cases) {
        doc.Scale = scale;
        dlg.Fill(doc);
        EXPECT_EQ(dlg.ZoomEdit->value(), shown) << scale;
    }
}

TEST_F(FormatStruk, CentringDisablesThePositionAndIgnoresItsText)
{
    dlg.Fill(doc);
    dlg.HorzZentrCheckBox->click();
    EXPECT_FALSE(dlg.HorzPosEdit->isEnabled());
    dlg.HorzPosEdit->SetMeasureText("7,00 cm");
    dlg.VertZentrCheckBox->click();
    EXPECT_FALSE(dlg.VertPosEdit->isEnabled());
    dlg.VertZentrCheckBox->click();
    EXPECT_TRUE(dlg.VertPosEdit->isEnabled());
    dlg.VertPosEdit->SetMeasureText("9,50 cm");
    dlg.Apply(doc);

    EXPECT_TRUE(doc.CenterHorz);
    EXPECT_EQ(doc.DiagramLeft, 300) << "kept while centred";
    EXPECT_FALSE(doc.CenterVert);
    EXPECT_EQ(doc.DiagramTop, 950);
}

TEST_F(FormatStruk, PositionsOutsideTheMaskShowAtItsLimits)
{
    doc.DiagramLeft = -20;
    doc.DiagramTop = 12345;
    doc.FrameWidth = 1000;
    dlg.Fill(doc);
    EXPECT_EQ(dlg.HorzPosEdit->MaskedText(), " 0,00 cm");
    EXPECT_EQ(dlg.VertPosEdit->MaskedText(), "99,99 cm");
    EXPECT_EQ(dlg.FrameThickEdit->MaskedText(), "99,90 mm");
}

TEST_F(FormatStruk, FontButtonsEditTheCopiesAndTheTypeface)
{
    doc.TitleFont = FontRec{"Courier New", 16, FontRec::Underline};
    dlg.Fill(doc);
    FontRec offered;
    int largest = 0;
    std::optional<FontRec> answer = FontRec{"Times New Roman", 20, FontRec::Bold | FontRec::StrikeOut};
    dlg.ChooseFont = [&](const FontRec& initial, int largestSize, QWidget*) {
        offered = initial;
        largest = largestSize;
        return answer;
    };

    dlg.SelectTitelFontBtn->click();
    EXPECT_EQ(offered, (FontRec{"Courier New", 16, FontRec::Underline}));
    EXPECT_EQ(largest, 200);
    EXPECT_EQ(dlg.TitleFontCopy, (FontRec{"Times New Roman", 20, FontRec::Bold | FontRec::StrikeOut}));
    EXPECT_EQ(dlg.TitelEdit->font().family(), "Times New Roman");
    EXPECT_FALSE(dlg.TitelEdit->font().bold()) << "only the name reaches the field";

    answer.reset(); // cancelled
    dlg.SelectKommFontBtn->click();
    EXPECT_EQ(dlg.CommentFontCopy, doc.CommentFont);

    dlg.Apply(doc);
    EXPECT_EQ(doc.TitleFont, (FontRec{"Times New Roman", 20, FontRec::Bold | FontRec::StrikeOut}));
}

TEST_F(FormatStruk, FontOkUnchangedKeepsTheRecordsByteForByte)
{
    doc.TitleFont = FontRec{"Arial", 18, FontRec::Bold};
    doc.CommentFont = FontRec{"Times New Roman", 0, FontRec::Italic | FontRec::StrikeOut};
    dlg.ChooseFont = [](const FontRec& initial, int largestSize, QWidget* parent) -> std::optional<FontRec> {
        FontChooserDialog chooser(initial, largestSize, parent);
        return chooser.Chosen();
    };
    dlg.Fill(doc);
    dlg.SelectTitelFontBtn->click();
    dlg.SelectKommFontBtn->click();
    const FontRecData title = FontRecToBytes(doc.TitleFont);
    const FontRecData comment = FontRecToBytes(doc.CommentFont);
    dlg.Apply(doc);
    EXPECT_EQ(FontRecToBytes(doc.TitleFont), title);
    EXPECT_EQ(FontRecToBytes(doc.CommentFont), comment);
}

TEST_F(FormatStruk, ShowingSetsTheTypefacesOfTheFontsBeingEdited)
{
    doc.CommentFont = FontRec{"Courier New", 8, FontRec::Bold};
    dlg.Fill(doc);
    dlg.show();
    EXPECT_EQ(dlg.KommMemo->font().family(), "Courier New");
    EXPECT_EQ(dlg.TitelEdit->font().family(), doc.TitleFont.Name);
    EXPECT_FALSE(dlg.KommMemo->font().bold());
}

TEST_F(FormatStruk, CancelChangesNothingAndOkApplies)
{
    dlg.Fill(doc);
    QTimer::singleShot(0, &dlg, [this] {
        dlg.TitelEdit->setText("verworfen");
        dlg.CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Edit(doc));
    EXPECT_EQ(doc.Title, "");
    EXPECT_FALSE(doc.History.CanUndo());
    EXPECT_FALSE(doc.IsModified());

    QTimer::singleShot(0, &dlg, [this] {
        dlg.TitelEdit->setText("behalten");
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(dlg.Edit(doc));
    EXPECT_EQ(doc.Title, "behalten");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FormatStruk, OpensOnTheOtherPageFirstAndThenOnThePageShownLast)
{
    ASSERT_EQ(dlg.Notebook->count(), 4);
    const QStringList tabs{"Titel", "Kommentar", "Format", "Sonstiges"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dlg.Notebook->tabText(i), tabs[i]);

    dlg.Fill(doc);
    dlg.show();
    EXPECT_EQ(dlg.Notebook->currentIndex(), 3);
    dlg.Notebook->setCurrentIndex(1);
    dlg.reject();
    dlg.Fill(doc);
    dlg.show();
    EXPECT_EQ(dlg.Notebook->currentIndex(), 1);
}

TEST_F(FormatStruk, HelpButtonAsksForItsTopic)
{
    QSignalSpy spy(&dlg, &TFormatStrukDlg::HelpRequested);
    dlg.HelpBtn->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "format_strukt");
}

} // namespace

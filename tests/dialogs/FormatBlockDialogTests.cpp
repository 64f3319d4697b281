#include "DialogSupport.h"
#include "app/ClearableRadioButton.h"
#include "app/FormatBlockDialog.h"
#include "model/Document.h"
#include "support/TestContext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A point on a radio button's indicator.
QPoint OnIndicator(const QWidget* w) { return QPoint(6, w->height() / 2); }

// A double click as the window system delivers it: press, release, press,
// double click, release.
void DoubleClick(QWidget* w)
{
    QWidget* top = w->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, OnIndicator(w)));
}

struct FormatBlock : ::testing::Test {
    TestContext t;
    TDocument doc;
    TFormatBlockDlg dlg;
    TElement* upper = nullptr;
    TElement* lower = nullptr;

    // Two selected statements: the upper one centred at the top with a 0,4 mm
    // border in bold Courier New, the lower one right-aligned at the bottom.
    void SetUp() override
    {
        TStruktogramm& s = *doc.Struktogramm;
        s.Clear();
        for (int i = 0; i < 2; ++i) {
            auto e = CreateElement(ElementKind::Block);
            e->Lines = QStringList{QStringLiteral("Zeile %1").arg(i)};
            s.Append(std::move(e));
        }
        upper = &s.At(0);
        lower = &s.At(1);
        upper->HAlign = 2;
        upper->VAlign = 1;
        upper->BorderLineWidth = 4;
        upper->ContentLineWidth = 3;
        upper->SetFont(FontRec{"Courier New", 12, FontRec::Bold});
        lower->HAlign = 3;
        lower->VAlign = 3;
        lower->BorderLineWidth = 8;
        lower->ContentLineWidth = 5;
        upper->SetSelected(true);
        lower->SetSelected(true);
        s.Layout();
        s.Modified = false;
    }
};

TEST_F(FormatBlock, ShowsTheFirstSelectedElement)
{
    ASSERT_TRUE(dlg.Fill(doc));
    dlg.show();
    EXPECT_TRUE(dlg.HCenterButton->isChecked());
    EXPECT_FALSE(dlg.RightButton->isChecked());
    EXPECT_TRUE(dlg.TopButton->isChecked());
    EXPECT_EQ(dlg.UmrandungEdit->displayText(), "0,4 mm");
    EXPECT_EQ(dlg.BlockInhaltEdit->displayText(), "0,3 mm");
    EXPECT_EQ(dlg.FontNameEdit->text(), "Courier New");
    EXPECT_EQ(dlg.FontSizeEdit->displayText(), "12 pt");
    EXPECT_TRUE(dlg.BoldBox->isChecked());
    EXPECT_FALSE(dlg.ItalicBox->isChecked());
}

TEST_F(FormatBlock, ClearedAlignmentLeavesEachElementsOwn)
{
    ASSERT_TRUE(dlg.Fill(doc));
    ASSERT_TRUE(ShowActive(dlg));
    dlg.Notebook->setCurrentIndex(0);
    DoubleClick(dlg.HCenterButton);
    EXPECT_FALSE(dlg.LeftButton->isChecked());
    EXPECT_FALSE(dlg.HCenterButton->isChecked());
    EXPECT_FALSE(dlg.RightButton->isChecked());
    EXPECT_TRUE(dlg.TopButton->isChecked());
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.BlockFormat.HAlign, 0);
    dlg.Apply(doc);

    EXPECT_EQ(upper->HAlign, 2);
    EXPECT_EQ(lower->HAlign, 3);
    for (const TElement* e : {upper, lower}) {
        EXPECT_EQ(e->VAlign, 1);
        EXPECT_EQ(e->BorderLineWidth, 4);
        EXPECT_EQ(e->ContentLineWidth, 3);
        EXPECT_EQ(e->Font, (FontRec{"Courier New", 12, FontRec::Bold}));
    }
    EXPECT_TRUE(doc.History.CanUndo());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FormatBlock, DoubleClickClearsAnyButtonAndAClickChoosesAgain)
{
    dlg.BlockFormat.HAlign = 1;
    dlg.BlockFormat.VAlign = 2;
    ASSERT_TRUE(ShowActive(dlg));
    dlg.Notebook->setCurrentIndex(0);
    DoubleClick(dlg.RightButton); // not the chosen one
    EXPECT_FALSE(dlg.LeftButton->isChecked());
    EXPECT_FALSE(dlg.RightButton->isChecked());
    DoubleClick(dlg.VCenterButton);
    EXPECT_EQ(dlg.VertGroup->checkedButton(), nullptr);

    QTest::mouseClick(dlg.BottomButton, Qt::LeftButton, {}, OnIndicator(dlg.BottomButton));
    EXPECT_TRUE(dlg.BottomButton->isChecked());
    QTest::mouseClick(dlg.TopButton, Qt::LeftButton, {}, OnIndicator(dlg.TopButton));
    EXPECT_TRUE(dlg.TopButton->isChecked());
    EXPECT_FALSE(dlg.BottomButton->isChecked()) << "the group is exclusive again";
}

TEST_F(FormatBlock, UnchangedAlignmentShowsNoChoice)
{
    dlg.BlockFormat.HAlign = 3;
    dlg.FormShow();
    ASSERT_TRUE(dlg.RightButton->isChecked());
    dlg.BlockFormat = FormatRec{};
    dlg.FormShow();
    for (auto* b : {dlg.LeftButton, dlg.HCenterButton, dlg.RightButton, dlg.TopButton, dlg.VCenterButton,
                    dlg.BottomButton})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(dlg.FontNameEdit->text(), "");
    EXPECT_EQ(dlg.UmrandungEdit->displayText(), " ,  mm");
}

TEST_F(FormatBlock, TypedLineWidthsAndSizeAreRead)
{
    struct Case {
        const char* typed;
        int expected;
    };
    const Case cases[] = {{"2", 20}, {"25", 25}, {"2,5", 25}, {"", 0}, {"0,7", 7}};
    ASSERT_TRUE(dlg.Fill(doc));
    ASSERT_TRUE(ShowActive(dlg));
    dlg.Notebook->setCurrentIndex(1);
    for (const Case& c : cases) {
        TypeInto(dlg.UmrandungEdit, c.typed);
        TypeInto(dlg.BlockInhaltEdit, c.typed);
        dlg.OKBtnClick();
        EXPECT_EQ(dlg.BlockFormat.BorderLineWidth, c.expected) << c.typed;
        EXPECT_EQ(dlg.BlockFormat.ContentLineWidth, c.expected) << c.typed;
    }

    dlg.Notebook->setCurrentIndex(2);
    TypeInto(dlg.FontSizeEdit, "");
    TypeInto(dlg.FontNameEdit, "Arial");
    dlg.ItalicBox->click();
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.BlockFormat.Font, (FontRec{"Arial", 0, FontRec::Bold | FontRec::Italic}));
}

TEST_F(FormatBlock, SelectFontStartsFromTheFieldsAndFillsThem)
{
    dlg.BlockFormat.Font = FontRec{"Courier New", 11, FontRec::Underline};
    dlg.FormShow();
    FontRec offered;
    int largest = 0;
    const FontRec answer{"Times New Roman", 14, FontRec::Italic | FontRec::StrikeOut};
    dlg.ChooseFont = [&](const FontRec& initial, int largestSize, QWidget*) -> std::optional<FontRec> {
        offered = initial;
        largest = largestSize;
        return answer;
    };
    dlg.SelectFontBtn->click();
    EXPECT_EQ(offered, (FontRec{"Courier New", 11, FontRec::Underline}));
    EXPECT_EQ(largest, 99) << "what the size field holds";
    EXPECT_EQ(dlg.FontNameEdit->text(), "Times New Roman");
    EXPECT_EQ(dlg.FontSizeEdit->displayText(), "14 pt");
    EXPECT_FALSE(dlg.UnderlineBox->isChecked());
    EXPECT_TRUE(dlg.ItalicBox->isChecked());
    EXPECT_TRUE(dlg.StrikeOutBox->isChecked());

    dlg.ChooseFont = [](const FontRec&, int, QWidget*) -> std::optional<FontRec> { return std::nullopt; };
    dlg.SelectFontBtn->click();
    EXPECT_EQ(dlg.FontNameEdit->text(), "Times New Roman") << "cancelled";
}

TEST_F(FormatBlock, FontOkUnchangedKeepsTheRecordByteForByte)
{
    // The chooser as the user leaves it: OK without touching anything.
    dlg.ChooseFont = [](const FontRec& initial, int largestSize, QWidget* parent) -> std::optional<FontRec> {
        FontChooserDialog chooser(initial, largestSize, parent);
        return chooser.Chosen();
    };
    for (const FontRec& font : {FontRec{"Arial", 12, FontRec::Bold}, FontRec{"Arial", 150, FontRec::Italic}}) {
        SCOPED_TRACE(font.Size);
        upper->SetFont(font);
        ASSERT_TRUE(dlg.Fill(doc));
        dlg.FormShow();
        dlg.SelectFontBtn->click();
        dlg.OKBtnClick();
        EXPECT_EQ(FontRecToBytes(dlg.BlockFormat.Font), FontRecToBytes(font));
    }
    // Once the size field is edited, it is what it shows.
    dlg.FormShow();
    TypeInto(dlg.FontSizeEdit, "14");
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.BlockFormat.Font.Size, 14);
}

TEST_F(FormatBlock, CommandDoesNothingWithoutSelectionOrAfterCancel)
{
    doc.Struktogramm->DeselectAll();
    dlg.BlockFormat.HAlign = 3;
    EXPECT_FALSE(dlg.Edit(doc)) << "no dialog without a selection";
    EXPECT_EQ(dlg.BlockFormat.HAlign, 3);

    upper->SetSelected(true);
    QTimer::singleShot(0, &dlg, [this] {
        dlg.RightButton->setChecked(true);
        dlg.CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Edit(doc));
    EXPECT_EQ(upper->HAlign, 2);
    EXPECT_FALSE(doc.History.CanUndo());
    EXPECT_FALSE(doc.IsModified());

    QTimer::singleShot(0, &dlg, [this] {
        dlg.RightButton->setChecked(true);
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(dlg.Edit(doc));
    EXPECT_EQ(upper->HAlign, 3);
    EXPECT_EQ(lower->VAlign, 3) << "not selected";
}

TEST_F(FormatBlock, OpensOnTheFontPageFirstAndThenOnThePageShownLast)
{
    const QStringList tabs{"Ausrichtung", "Linien", "Schriftart"};
    ASSERT_EQ(dlg.Notebook->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dlg.Notebook->tabText(i), tabs[i]);
    dlg.show();
    EXPECT_EQ(dlg.Notebook->currentIndex(), 2);
    dlg.Notebook->setCurrentIndex(0);
    dlg.reject();
    dlg.show();
    EXPECT_EQ(dlg.Notebook->currentIndex(), 0);
}

TEST_F(FormatBlock, HelpButtonAsksForItsTopic)
{
    QSignalSpy spy(&dlg, &TFormatBlockDlg::HelpRequested);
    dlg.HelpBtn->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "format_block");
}

} // namespace

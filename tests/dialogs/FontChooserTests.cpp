#include "DialogSupport.h"
#include "window/FontChooser.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

std::string Describe(const FontRec& r)
{
    return r.Name.toStdString() + " " + std::to_string(r.Size) + " " + std::to_string(r.Style);
}

TEST(FontChooser, OpensOnTheRecordAndOkUnchangedGivesItBackByteForByte)
{
    struct Case {
        FontRec rec;
        int shownSize;
    };
    const Case cases[] = {
        {{"Arial", 12, FontRec::Bold}, 12}, // an alias, not a family of its own
        {{"Liberation Serif", 9, FontRec::Italic | FontRec::Underline | FontRec::StrikeOut}, 9},
        {{"Keine solche Schrift", 0, 0}, 10}, // size 0 is drawn at 10 points
        {{"DejaVu Sans", 300, FontRec::StrikeOut}, 200}, // from a file, beyond what is offered
        {{"", 0, 0}, 10},                              // a format record's "leave the font"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.rec));
        FontChooserDialog dlg(c.rec, LargestChosenSize);
        if (!c.rec.Name.isEmpty()) {
            ASSERT_NE(dlg.NameList->currentItem(), nullptr);
            EXPECT_EQ(dlg.NameList->currentItem()->text(), c.rec.Name);
        }
        EXPECT_EQ(dlg.SizeEdit->value(), c.shownSize);
        EXPECT_EQ(dlg.BoldBox->isChecked(), (c.rec.Style & FontRec::Bold) != 0);
        EXPECT_EQ(dlg.ItalicBox->isChecked(), (c.rec.Style & FontRec::Italic) != 0);
        EXPECT_EQ(dlg.UnderlineBox->isChecked(), (c.rec.Style & FontRec::Underline) != 0);
        EXPECT_EQ(dlg.StrikeOutBox->isChecked(), (c.rec.Style & FontRec::StrikeOut) != 0);
        EXPECT_EQ(FontRecToBytes(dlg.Chosen()), FontRecToBytes(c.rec));
    }
}

TEST(FontChooser, GivesTheChosenNameSizeAndStyle)
{
    FontChooserDialog dlg(FontRec{"Arial", 12, FontRec::Bold}, LargestChosenSize);
    ASSERT_TRUE(ShowActive(dlg));
    const QList<QListWidgetItem*> serif = dlg.NameList->findItems("DejaVu Serif", Qt::MatchExactly);
    ASSERT_FALSE(serif.isEmpty());
    dlg.NameList->setCurrentItem(serif.first());
    TypeInto(dlg.SizeEdit, "150");
    dlg.BoldBox->click();
    dlg.UnderlineBox->click();
    EXPECT_EQ(dlg.Chosen(), (FontRec{"DejaVu Serif", 150, FontRec::Underline}));

    // Sizes from 1 to the largest offered.
    for (const auto& [asked, size] : {std::pair{0, 1}, {1, 1}, {200, 200}, {999, 200}}) {
        SCOPED_TRACE(asked);
        dlg.SizeEdit->setValue(asked);
        EXPECT_EQ(dlg.Chosen().Size, size);
    }
    FontChooserDialog narrow(FontRec{"Arial", 12, 0}, 99);
    EXPECT_EQ(narrow.SizeEdit->maximum(), 99);
    EXPECT_EQ(narrow.SizeEdit->minimum(), 1);
}

} // namespace

// The sheet as the main window shows and prints it: a diagram beyond the
// sheet, fitting it to the sheet, the print preview and the operator symbols.
#include "AppSupport.h"

#include "app/Settings.h"
#include "model/Document.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>

namespace {

struct Sheet : ::testing::Test, AppScene {
    QAction& Item(const char* name) { return *form.findChild<QAction*>(QLatin1String(name)); }
    QString StatusLine() { return form.findChild<QLabel*>(QStringLiteral("StatusLine"))->text(); }

    // A statement of so many lines that the diagram runs off the bottom of the sheet.
    TElement& MakeTall(TMDIChild& w)
    {
        TElement& e = AddBlock(w, QStringLiteral("x"));
        QStringList lines;
        for (int i = 0; i < 90; ++i)
            lines << QStringLiteral("Zeile %1").arg(i);
        e.Lines = lines;
        w.Struktogramm().Layout();
        w.viewport()->repaint();
        return e;
    }

    static QColor PixelAt(TMDIChild& w, QPoint p) { return w.viewport()->grab().toImage().pixelColor(p); }
};

TEST_F(Sheet, ADiagramBeyondTheSheetIsMarkedUntilItIsFitted)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("a"));
    w.viewport()->repaint();
    EXPECT_TRUE(StatusLine().isEmpty());

    MakeTall(w);
    EXPECT_EQ(StatusLine(), SheetOverflowMessage());
    // The sheet's bottom edge is red where it cuts the diagram; the top edge is not.
    w.SetZoom(0.1);
    const TDocument& doc = w.Document();
    const QPoint bottom = w.PageToClient(doc.PageWidthMM * 5, doc.PageHeightMM * 10);
    const QPoint top = w.PageToClient(doc.PageWidthMM * 5, 0);
    EXPECT_EQ(PixelAt(w, bottom), QColor(Qt::red));
    EXPECT_NE(PixelAt(w, top), QColor(Qt::red));

    // A hint shown over it goes, the note comes back at rest.
    form.ShowHint(QStringLiteral("Kurz|Lang"));
    EXPECT_EQ(StatusLine(), QStringLiteral("Lang"));
    form.ShowHint(QString());
    EXPECT_EQ(StatusLine(), SheetOverflowMessage());

    w.Struktogramm().Modified = false;
    Item("FormatFitPageItem").trigger();
    EXPECT_LT(w.Document().Scale, 1.0);
    EXPECT_EQ(w.Document().Scale, w.Document().FitScalePercent() / 100.0);
    EXPECT_FALSE(w.Document().Overflow().Any());
    EXPECT_TRUE(w.Document().IsModified());
    EXPECT_TRUE(StatusLine().isEmpty());
    EXPECT_NE(PixelAt(w, w.PageToClient(doc.PageWidthMM * 5, doc.PageHeightMM * 10)), QColor(Qt::red));

    // One undo step brings the scale back, and the note with it.
    form.EditUndo();
    w.viewport()->repaint();
    EXPECT_EQ(w.Document().Scale, 1.0);
    EXPECT_EQ(StatusLine(), SheetOverflowMessage());
}

TEST_F(Sheet, FittingADiagramThatFitsAt100PercentGivesItThat)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("a"));
    w.Document().Scale = 0.5;
    w.Document().LayoutPage();
    Item("FormatFitPageItem").trigger();
    EXPECT_EQ(w.Document().Scale, 1.0);
}

TEST_F(Sheet, PrintingADiagramBeyondTheSheetAsksFirst)
{
    TMDIChild& w = NewWindow();
    MakeTall(w);

    questions.Answers = {pf::Answer::Cancel};
    Item("FilePrintItem").trigger();
    ASSERT_EQ(questions.Asked.size(), 1u);
    EXPECT_EQ(questions.Asked.back(), PrintOverflowQuestion());
    EXPECT_EQ(w.Document().Scale, 1.0);

    // "Ja" fits it before the print dialog comes (closed here unanswered).
    questions.Answers = {pf::Answer::Yes};
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    Item("FilePrintItem").trigger();
    EXPECT_EQ(questions.Asked.size(), 2u);
    EXPECT_LT(w.Document().Scale, 1.0);
    EXPECT_FALSE(w.Document().Overflow().Any());
}

// Shows the preview by drawing it into a PDF, as the preview's print button would.
struct PdfPreviewQuestions : AppQuestions {
    void ShowPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>& paint) override
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(File);
        paint(pdf);
        ++Shown;
    }
    QString File;
    int Shown = 0;
};

TEST(SheetPreview, ShowsThePrintedPageWithoutTheSelection)
{
    QTemporaryDir dir;
    PdfPreviewQuestions preview;
    {
        AppScene scene; // installs its own questions; ours come after
        pf::SetUserQuestions(&preview);
        preview.File = dir.filePath(QStringLiteral("vorschau.pdf"));
        TMDIChild& w = scene.NewWindow();
        const TElement& e = scene.AddBlock(w, QStringLiteral("a"));
        scene.SelectByClick(w, e);
        ASSERT_NE(w.SelectionSequence, nullptr);

        QAction* item = scene.form.findChild<QAction*>(QStringLiteral("FilePreviewItem"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Seiten&ansicht"));
        item->trigger();
        EXPECT_EQ(preview.Shown, 1);
        EXPECT_EQ(w.SelectionSequence, nullptr);
        EXPECT_FALSE(e.Selected);
        QFile pdf(preview.File);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        pf::SetUserQuestions(nullptr);
    }
}

TEST_F(Sheet, OperatorSymbolsAreASettingKeptAcrossStarts)
{
    QAction& item = Item("FormatOperatorSymbolsItem");
    EXPECT_TRUE(item.isCheckable());
    EXPECT_FALSE(item.isChecked());
    EXPECT_FALSE(OperatorSymbols);

    item.trigger();
    EXPECT_TRUE(OperatorSymbols);
    EXPECT_TRUE(ProgramSettings()->value(QLatin1String(SettingOperatorSymbols)).toBool());
    {
        TMainForm second;
        EXPECT_TRUE(second.findChild<QAction*>(QStringLiteral("FormatOperatorSymbolsItem"))->isChecked());
    }
    item.trigger();
    EXPECT_FALSE(OperatorSymbols);
    EXPECT_FALSE(ProgramSettings()->value(QLatin1String(SettingOperatorSymbols)).toBool());
}

} // namespace

namespace {

struct Output : ::testing::Test, AppScene {
    QAction& Item(const char* name) { return *form.findChild<QAction*>(QLatin1String(name)); }
};

TEST_F(Output, TheSelectionPictureHoldsOnlyTheSelectedElementsWithTheirWholeOutlines)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("erster"));
    TElement& second = AddBlock(w, QStringLiteral("zweiter"));
    SelectByClick(w, second);
    ASSERT_TRUE(Item("EditCopySelectionPictureItem").isEnabled());
    QApplication::clipboard()->clear();

    Item("EditCopySelectionPictureItem").trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(second.Selected); // still there for cut and copy

    // The view box is the element's rectangle with half its 4-unit pen on every side.
    const QString svg = QString::fromUtf8(data->data(QStringLiteral("image/svg+xml")));
    const QString box = QStringLiteral("viewBox=\"%1 %2 %3 %4\"")
                            .arg(second.Left - 2)
                            .arg(second.Top - 2)
                            .arg(second.Width + 4)
                            .arg(second.Height + 4);
    EXPECT_TRUE(svg.contains(box)) << svg.left(600).toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("zweiter")));
    EXPECT_FALSE(svg.contains(QStringLiteral("erster")));
}

TEST_F(Output, ExportFromTheMenuWritesEveryFormat)
{
    QTemporaryDir dir;
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("i <- 1"));
    struct Case {
        const char* file;
        QByteArray holds;
    };
    const Case cases[] = {
        {"a.pdf", "%PDF-"},
        {"a.svg", "<svg"},
        {"a.png", "PNG"},
        {"a.tex", "\\begin{struktogramm}"},
        {"a.typ", "#import"},
        {"a.py", "i = 1"},
        {"a.c", "i = 1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QLatin1String(c.file));
        questions.ExportNames = {path};
        Item("FileExportItem").trigger();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(c.holds));
    }
    EXPECT_TRUE(questions.Errors.empty());
    EXPECT_EQ(questions.ResolutionSuggested, std::vector<int>{300}); // asked for the PNG only
    EXPECT_FALSE(questions.ExportFilter.contains(QStringLiteral("*.STR")));
    EXPECT_TRUE(questions.ExportFilter.contains(QStringLiteral("(*.tex)")));

    // The resolution chosen is the picture's; cancelling it writes nothing.
    questions.ExportNames = {dir.filePath(QStringLiteral("b.png"))};
    questions.Resolutions = {150};
    Item("FileExportItem").trigger();
    EXPECT_NEAR(QImage(dir.filePath(QStringLiteral("b.png"))).dotsPerMeterX(), 150 / 0.0254, 1);
    questions.ExportNames = {dir.filePath(QStringLiteral("c.png"))};
    questions.Resolutions = {std::nullopt};
    Item("FileExportItem").trigger();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("c.png"))));

    // A name without a format is refused with a message, an unwritable place too.
    questions.ExportNames = {dir.filePath(QStringLiteral("d.xyz")), QStringLiteral("/nicht/da/e.pdf")};
    Item("FileExportItem").trigger();
    Item("FileExportItem").trigger();
    EXPECT_EQ(questions.Errors.size(), 2u);
}

} // namespace

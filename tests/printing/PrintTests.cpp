#include "app/PrintCancelDialog.h"
#include "platform/PrinterObject.h"
#include "app/PrintPage.h"
#include "model/Element.h"
#include "platform/RecordingSurface.h"
#include "support/PdfRender.h"
#include "support/TestContext.h"
#include "window/WindowSupport.h"
#include "window/DiagramWindow.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The pen the frame is drawn with: the pen in force at the first rectangle
// or line of the frame's corner.
pf::Pen FramePen(const pf::RecordingSurface& rec, const TDocument& doc)
{
    pf::Pen pen;
    for (const pf::RecordedOp& op : rec.ops()) {
        if (op.kind == pf::RecordedOp::Kind::SetPen)
            pen = op.pen;
        const bool frameCorner = op.v[0] == doc.DiagramLeft && op.v[1] == doc.DiagramTop;
        if (frameCorner && (op.kind == pf::RecordedOp::Kind::Rectangle || op.kind == pf::RecordedOp::Kind::MoveTo))
            return pen;
    }
    ADD_FAILURE() << "no frame drawn";
    return pen;
}

} // namespace

TEST(PrintJobName, IsCutToThirtyOneCharacters)
{
    EXPECT_EQ(PrintJobName(QStringLiteral("A.STR")), QStringLiteral("Quelbrix : A.STR"));
    const QString name = PrintJobName(QStringLiteral("EIN_SEHR_LANGER_DATEINAME_1234.STR"));
    EXPECT_EQ(name.size(), MaxPrintJobNameLength);
    EXPECT_EQ(name, QStringLiteral("Quelbrix : EIN_SEHR_LANGER_DATE"));
}

TEST(PrintPage, MapsTheSheetOntoThePrintableAreaAndScalesTheFramePen)
{
    TestContext ctx;
    TDocument doc;
    doc.FrameWidth = 4;
    doc.Scale = 1.5;
    doc.LayoutPage();

    pf::RecordingSurface rec;
    PrintPage(doc, rec, QSize(600, 600));

    EXPECT_EQ(FramePen(rec, doc).width, 6);
    std::vector<std::pair<pf::RecordedOp::Kind, std::pair<int, int>>> mapping;
    for (const pf::RecordedOp& op : rec.ops()) {
        if (op.kind == pf::RecordedOp::Kind::SetWindowExt || op.kind == pf::RecordedOp::Kind::SetViewportExt)
            mapping.push_back({op.kind, {op.v[0], op.v[1]}});
    }
    ASSERT_EQ(mapping.size(), 2u);
    EXPECT_EQ(mapping[0].second, std::make_pair(2100, 2970));
    EXPECT_EQ(mapping[1].second, std::make_pair(4961, 7016)); // 210 x 297 mm at 600 dpi
}

TEST(PrintRoutine, PrintsOnePageIntoAPdfWithNothingSelectedAfterwards)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeHost host;
    TMDIChild window(host);
    window.resize(600, 400);
    window.show();
    window.FormActivate();

    TDocument& doc = window.Document();
    doc.FileName = QStringLiteral("DRUCK.STR");
    doc.Struktogramm->InsertElement(CreateElement(ElementKind::Block), pf::Point{400, 500}, 1);
    ASSERT_TRUE(doc.Struktogramm->SelectAt(pf::Point{doc.Struktogramm->Left + 10, doc.Struktogramm->Top + 10}));
    window.SelectionSequence = doc.Struktogramm.get();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("druck.pdf"));
    printer.setOutputFileName(pdf);

    TPrintCancelDlg dialog;
    EXPECT_TRUE(dialog.Print(window, printer));
    EXPECT_FALSE(dialog.Printing);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.FileNameLabel->text(), QStringLiteral("DRUCK.STR"));
    EXPECT_EQ(window.SelectionSequence, nullptr);
    EXPECT_FALSE(doc.Struktogramm->At(0).Selected);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(file.readAll());
    EXPECT_EQ(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s])"))), 1);
    EXPECT_EQ(printer.docName(), QStringLiteral("Quelbrix : DRUCK.STR"));
}

// The program's printer without a print server is the PDF printer, whose
// printable area is smaller than its paper: the sheet must be that area, the
// frame printed at its nominal size, and landscape must turn the sheet.
TEST(PrintRoutine, PrintsTheFrameAtItsNominalSizeInPortraitAndLandscape)
{
    if (!CanRenderPdf())
        GTEST_SKIP() << "pdftoppm (poppler-utils, scripts/install-deps.sh) is needed to measure the print";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter& printer = pf::PrinterObject();
    const QPageLayout::Orientation previous = printer.pageLayout().orientation();

    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        const QString pdf = dir.filePath(QStringLiteral("seite%1.pdf").arg(int(orientation)));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(orientation);

        FakeHost host;
        TMDIChild window(host);
        window.resize(600, 400);
        window.show();
        window.FormActivate();
        window.UpdatePageSize();
        TDocument& doc = window.Document();
        const bool landscape = orientation == QPageLayout::Landscape;
        EXPECT_EQ(doc.PageWidthMM > doc.PageHeightMM, landscape);
        doc.FrameWidth = 10;
        doc.Struktogramm->InsertElement(CreateElement(ElementKind::Block), pf::Point{400, 500}, 1);
        doc.Struktogramm->SetCoord(CoordWidth, 1500);
        doc.LayoutPage(); // as the window's paint leaves it
        ASSERT_GT(doc.DiagramWidth, 1500);

        TPrintCancelDlg dialog;
        ASSERT_TRUE(dialog.Print(window, printer));

        // At 254 dpi a pixel is a page unit; the frame's line lies half
        // outside its rectangle.
        const QImage page = RenderPdfPage(pdf, 254);
        ASSERT_FALSE(page.isNull()) << "the print could not be rendered";
        EXPECT_EQ(page.width() > page.height(), landscape);
        const QRect ink = DarkBox(page);
        const double width = doc.DiagramWidth + doc.FrameWidth;
        const double height = doc.DiagramHeight + doc.FrameWidth;
        EXPECT_NEAR(ink.width(), width, width * 0.005);
        EXPECT_NEAR(ink.height(), height, height * 0.005);
    }
    printer.setPageOrientation(previous);
    printer.setOutputFileName(QString());
}

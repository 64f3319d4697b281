#include "app/PrintCancelDialog.h"
#include "app/PrintPage.h"
#include "model/Element.h"
#include "platform/RecordingSurface.h"
#include "support/TestContext.h"
#include "window/WindowSupport.h"
#include "window/DiagramWindow.h"

#include <QFile>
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
    PrintPage(doc, rec, QSize(4960, 7016));

    EXPECT_EQ(FramePen(rec, doc).width, 6);
    std::vector<std::pair<pf::RecordedOp::Kind, std::pair<int, int>>> mapping;
    for (const pf::RecordedOp& op : rec.ops()) {
        if (op.kind == pf::RecordedOp::Kind::SetWindowExt || op.kind == pf::RecordedOp::Kind::SetViewportExt)
            mapping.push_back({op.kind, {op.v[0], op.v[1]}});
    }
    ASSERT_EQ(mapping.size(), 2u);
    EXPECT_EQ(mapping[0].second, std::make_pair(2100, 2970));
    EXPECT_EQ(mapping[1].second, std::make_pair(4960, 7016));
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

#include "FilesSupport.h"

#include "app/CommandTable.h"
#include "export/Export.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// The picture as the clipboard holds it.
struct Picture {
    QRectF ViewBox;
    QSizeF SizeMM;
    QImage Image;
};

double Millimetres(const QString& length)
{
    EXPECT_TRUE(length.endsWith(QLatin1String("mm"))) << length.toStdString();
    return length.chopped(2).toDouble();
}

Picture ClipboardPicture()
{
    Picture p;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) {
        ADD_FAILURE() << "the clipboard is empty";
        return p;
    }
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    QXmlStreamReader xml(data->data(QStringLiteral("image/svg+xml")));
    while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))) {
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QXmlStreamAttributes a = xml.attributes();
    const QStringList box = a.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (box.size() == 4)
        p.ViewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    else
        ADD_FAILURE() << "no view box";
    p.SizeMM = QSizeF(Millimetres(a.value(QLatin1String("width")).toString()),
                      Millimetres(a.value(QLatin1String("height")).toString()));
    p.Image = qvariant_cast<QImage>(data->imageData());
    return p;
}

int PixelsAt300Dpi(double mm) { return static_cast<int>(std::lround(mm / 25.4 * 300.0)); }

struct PictureCopy : ::testing::Test, FilesScene {
    // A title, a comment line and three statements.
    TMDIChild& Diagram()
    {
        TMDIChild& w = NewWindow();
        w.Document().Comment = QStringList{QStringLiteral("Ein Kommentar unter dem Titel")};
        for (const char* text : {"Eingabe", "Verarbeitung", "Ausgabe"})
            AddBlock(w, QString::fromLatin1(text));
        Repaint(w);
        return w;
    }

    static void Repaint(TMDIChild& w)
    {
        w.viewport()->repaint();
        QApplication::processEvents();
    }

    static QRectF Frame(const TDocument& d)
    {
        return QRectF(d.DiagramLeft, d.DiagramTop, d.DiagramWidth, d.DiagramHeight);
    }
    // The picture box at the current layout: the frame with its whole line.
    static QRectF Box(const TDocument& d)
    {
        const pf::Rect b = d.PictureBox();
        return QRectF(b.left, b.top, b.right - b.left, b.bottom - b.top);
    }

    void CopyPicture() { form.CommandAction(Command::GraphCopy).trigger(); }
};

TEST_F(PictureCopy, HoldsTheFrameAtItsNominalSizeWhateverTheZoomAndScale)
{
    struct Case {
        double zoom;
        double scale;
        bool frameVisible;
    };
    const Case cases[] = {{1.0, 1.0, true}, {2.0, 0.5, true}, {0.5, 2.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", scale " << c.scale);
        TMDIChild& w = Diagram();
        TDocument& doc = w.Document();
        doc.FrameVisible = c.frameVisible;
        const QRectF nominal = Box(doc);
        doc.Scale = c.scale;
        w.SetZoom(c.zoom);
        Repaint(w);
        const QRectF shown = Frame(doc);

        CopyPicture();

        EXPECT_TRUE(questions.Errors.empty());
        const Picture p = ClipboardPicture();
        EXPECT_EQ(p.ViewBox, nominal);
        EXPECT_NEAR(p.SizeMM.width(), nominal.width() / 10.0, 1e-6);
        EXPECT_NEAR(p.SizeMM.height(), nominal.height() / 10.0, 1e-6);
        ASSERT_FALSE(p.Image.isNull());
        EXPECT_EQ(p.Image.size(),
                  QSize(PixelsAt300Dpi(nominal.width() / 10.0), PixelsAt300Dpi(nominal.height() / 10.0)));
        // The frame's top edge: its whole 0,4 mm pen (4.7 pixels) lies inside the picture.
        for (const int row : {0, 1, 3}) {
            const bool edgeDark = qGray(p.Image.pixel(p.Image.width() / 2, row)) < 128;
            EXPECT_EQ(edgeDark, c.frameVisible) << "row " << row;
        }

        // The window shows the diagram as before.
        EXPECT_EQ(doc.Scale, c.scale);
        EXPECT_EQ(w.Zoom, c.zoom);
        Repaint(w);
        EXPECT_EQ(Frame(doc), shown);
    }
}

TEST_F(PictureCopy, LeavesNoMarksButKeepsTheSelectionForCutAndCopy)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    form.GraphCopyItemClick(); // no window: nothing happens
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));

    const QString path = WriteDiagram(QStringLiteral("BILD.STR"), QStringLiteral("Bild"), {"a", "b"});
    ASSERT_EQ(form.OpenFiles({path}), 1);
    TMDIChild& w = *form.ActiveDiagramWindow();
    w.parentWidget()->resize(620, 480);
    Repaint(w);
    TStruktogramm& top = w.Struktogramm();
    SelectByClick(w, top.At(1));
    ASSERT_TRUE(top.At(1).Selected);
    ASSERT_NE(w.SelectionSequence, nullptr);

    CopyPicture();

    EXPECT_FALSE(top.At(0).Selected);
    EXPECT_FALSE(top.At(1).Selected);
    EXPECT_EQ(w.SelectionSequence, &top);
    EXPECT_TRUE(form.CommandAction(Command::EditCut).isEnabled());
    EXPECT_TRUE(form.CommandAction(Command::EditCopy).isEnabled());
    EXPECT_FALSE(w.Document().IsModified()); // a copy is no edit
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText()); // what the clipboard held is gone
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(data->hasImage());

    // Copying now takes no element along: a paste inserts nothing.
    form.EditCopy();
    form.EditPaste();
    QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, Middle(w, top.At(0)));
    EXPECT_EQ(Texts(top), (QStringList{"a", "b"}));
}

// A title far too wide for a picture at 300 dpi: the image is made at a
// lower resolution within the bounds, and the status line says so.
TEST_F(PictureCopy, HugeTitleGivesAnImageWithinTheBoundsAndSaysSo)
{
    TMDIChild& w = Diagram();
    TDocument& doc = w.Document();
    doc.Title = QString(255, QLatin1Char('W'));
    doc.TitleFont.Size = 200;
    Repaint(w);

    CopyPicture();

    EXPECT_TRUE(questions.Errors.empty());
    const Picture p = ClipboardPicture();
    ASSERT_FALSE(p.Image.isNull());
    EXPECT_LE(p.Image.width(), MaxRasterSide);
    EXPECT_LE(p.Image.height(), MaxRasterSide);
    EXPECT_LE(static_cast<long long>(p.Image.width()) * p.Image.height(), MaxRasterPixels);
    EXPECT_GT(p.Image.width(), MaxRasterSide * 0.95); // no lower than it must be
    EXPECT_TRUE(form.StatusLine().text().contains(QStringLiteral("statt 300 dpi")))
        << form.StatusLine().text().toStdString();
}

} // namespace

#include "ControlSupport.h"

#include "model/PictureBox.h"
#include "platform/QtSurface.h"

#include <QImage>
#include <QPainter>

namespace {

using Kind = pf::RecordedOp::Kind;

struct ControlDraw : ControlFixture {
    pf::RecordingSurface s{t.measurer};

    void SetUp() override
    {
        ControlFixture::SetUp();
        DrawScale = 1.0;
        DrawOriginX = 0;
        DrawOriginY = 0;
    }
    void TearDown() override
    {
        DrawScale = 1.0;
        DrawOriginX = 0;
        DrawOriginY = 0;
    }

    // What the element draws itself, between its own outline and the first
    // outline of its content: "M x,y" move, "L x,y" line, "P x,y x,y x,y"
    // polygon, "T<align> x,y text" text, joined by "; ".
    std::string Own(TElement& e)
    {
        s.clear();
        e.Draw(s);
        std::string out;
        int rectangles = 0;
        int align = 0;
        for (const auto& op : s.ops()) {
            auto xy = [&](int i) { return std::to_string(op.v[i]) + "," + std::to_string(op.v[i + 1]); };
            std::string item;
            switch (op.kind) {
            case Kind::Rectangle: ++rectangles; break;
            case Kind::SetTextAlign: align = op.v[0]; break;
            case Kind::MoveTo: item = "M " + xy(0); break;
            case Kind::LineTo: item = "L " + xy(0); break;
            case Kind::Polygon: item = "P " + xy(0) + " " + xy(2) + " " + xy(4); break;
            case Kind::TextOut: item = "T" + std::to_string(align) + " " + xy(0) + " " + op.text.toStdString(); break;
            default: break;
            }
            if (rectangles > 1)
                break;
            if (!item.empty())
                out += (out.empty() ? "" : "; ") + item;
        }
        return out;
    }
};

TEST_F(ControlDraw, DecisionHeadDiagonalsAndLabels)
{
    TIf& d = PlaceNew<TIf>(); // 300/400, 300 wide, head 120, meeting line at 450
    d.Lines = QStringList{"abc"};
    d.HAlign = 1;
    top.Layout();
    EXPECT_EQ(Own(d), "T0 435,420 abc; "                   // centred on the meeting line
                      "M 300,400; L 450,520; L 600,400; " // the diagonals
                      "M 300,520; L 600,520; "            // the head's bottom line
                      "T0 320,460 ja; T2 580,460 nein");
    EXPECT_EQ(d.HAlign, 2);
    FormatRec rec;
    d.Selected = true;
    ASSERT_TRUE(d.GetFormat(rec));
    EXPECT_EQ(rec.HAlign, 2);

    // Every point goes through the drawing transform.
    DrawScale = 0.5;
    DrawOriginX = 300;
    DrawOriginY = 400;
    const std::string scaled = Own(d);
    EXPECT_NE(scaled.find("M 300,400; L 375,460; L 450,400; M 300,460; L 450,460; T0 310,430 ja; T2 440,430 nein"),
              std::string::npos)
        << scaled;
}

TEST_F(ControlDraw, LoopTextInHeadOrFootAndNoneForTheEndlessLoop)
{
    struct Row {
        ElementKind kind;
        std::uint8_t align;
        const char* own;
    };
    // The loop at 300/400 is 150 wide and 160 high, its band 80; "w" is 10 wide.
    const Row rows[] = {
        {ElementKind::While, 1, "T0 350,420 w"},
        {ElementKind::While, 2, "T0 370,420 w"},
        {ElementKind::While, 3, "T0 390,420 w"},
        {ElementKind::Repeat, 1, "T0 350,500 w"},
        {ElementKind::Repeat, 3, "T0 390,500 w"},
        {ElementKind::Endlos, 1, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(KindName(r.kind)) + " " + std::to_string(r.align));
        top.Clear();
        TElement& loop = Prepend(CreateElement(r.kind));
        loop.Lines = QStringList{"w"};
        loop.HAlign = r.align;
        top.Layout();
        EXPECT_EQ(Own(loop), r.own);
    }
}

TEST_F(ControlDraw, CaseTriangleSeparatorsSelectorAndLabels)
{
    struct Row {
        bool otherwise;
        std::uint8_t align;
        const char* own;
    };
    // Head 120 high; the label row's bottom at 510. With "sonst" the columns
    // are 160, 160, 150 (right edge 770); without, three of 160 (780).
    const Row rows[] = {
        {true, 2,
         "M 460,400; L 460,520; M 620,400; L 620,520; "
         "P 300,400 620,480 770,400; "
         "T0 615,420 s; "
         "M 300,520; L 770,520; "
         "T8 320,510 Fall 1; T8 480,510 Fall 2; T10 750,510 sonst"},
        {false, 3,
         "M 460,400; L 460,520; M 620,400; L 620,520; "
         "P 300,400 780,480 780,400; "
         "T0 720,420 s; "
         "M 300,520; L 780,520; "
         "T8 320,510 Fall 1; T8 480,510 Fall 2; T8 640,510 Fall 3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.otherwise);
        top.Clear();
        TCase& c = PlaceNew<TCase>(3, r.otherwise);
        c.Lines = QStringList{"s"};
        top.Layout();
        EXPECT_EQ(Own(c), r.own);
        EXPECT_EQ(c.HAlign, r.align);
    }
}

// The dark pixels of an element drawn at two pixels a unit stay within its
// outline's line: the heads' diagonals meet the outline at acute corners,
// where a mitred join would stick out.
TEST_F(ControlDraw, NoLineReachesBeyondTheOutline)
{
    struct Row {
        const char* name;
        std::function<TElement&()> make;
    };
    const Row rows[] = {
        {"case with otherwise", [&]() -> TElement& { return PlaceNew<TCase>(3, true); }},
        {"case without otherwise", [&]() -> TElement& { return PlaceNew<TCase>(4, false); }},
        {"decision", [&]() -> TElement& { return Prepend(CreateElement(ElementKind::If)); }},
    };
    constexpr int kPixelsPerUnit = 2;
    constexpr Coord kRoom = 20;
    for (const Row& r : rows) {
        for (const Coord width : {500, 2000}) {
            SCOPED_TRACE(testing::Message() << r.name << ", width " << width);
            top.Clear();
            TElement& e = r.make();
            top.SetCoord(CoordWidth, width);
            top.Layout();
            const pf::Rect outline = OutlineBox(e);
            QImage image((e.Width + 2 * kRoom) * kPixelsPerUnit, (e.Height + 2 * kRoom) * kPixelsPerUnit,
                         QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                pf::QtSurface surface(painter, pf::QtSurface::CapsOf(image, pf::TechRasterPrinter));
                surface.setMapMode(pf::MapMode::Anisotropic);
                surface.setWindowOrg(e.Left - kRoom, e.Top - kRoom);
                surface.setWindowExt(1, 1);
                surface.setViewportExt(kPixelsPerUnit, kPixelsPerUnit);
                e.Draw(surface);
            }
            QRect dark;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        dark |= QRect(x, y, 1, 1);
            const QRect allowed(QPoint((outline.left - e.Left + kRoom) * kPixelsPerUnit,
                                       (outline.top - e.Top + kRoom) * kPixelsPerUnit),
                                QPoint((outline.right - e.Left + kRoom) * kPixelsPerUnit - 1,
                                       (outline.bottom - e.Top + kRoom) * kPixelsPerUnit - 1));
            EXPECT_TRUE(allowed.contains(dark)) << "dark " << dark.left() << "," << dark.top() << " to "
                                                << dark.right() << "," << dark.bottom() << "; outline "
                                                << allowed.left() << "," << allowed.top() << " to "
                                                << allowed.right() << "," << allowed.bottom();
        }
    }
}

} // namespace

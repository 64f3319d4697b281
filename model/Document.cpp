#include "Document.h"

#include "MeasuringContext.h"
#include "PictureBox.h"
#include "Text.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"

#include <algorithm>

using pf::RoundHalfEven;

namespace {

constexpr Coord kFrameMargin = 50;      // round title, comment and diagram inside the frame
constexpr Coord kFrameExtraWidth = 100; // the frame is this much wider than the diagram

// The mapping page texts are measured in: the view mapping at 100 % without
// scrolling and without the margin round the sheet, so sizes come out in
// unscaled page units.
void ApplyLayoutMeasuringMapping(MeasuringContext& ctx, pf::Surface& s)
{
    const int cw = ctx.ClientWidth();
    const int ch = ctx.ClientHeight();
    s.setMapMode(pf::MapMode::Isotropic);
    s.setWindowOrg(0, 0);
    s.setWindowExt(RoundHalfEven(cw * ctx.UnitsPerPixelX()), RoundHalfEven(ch * ctx.UnitsPerPixelY()));
    s.setViewportOrg(0, 0);
    s.setViewportExt(cw, ch);
}

// Sets the element model's drawing transform for one drawing and puts the
// previous one back afterwards.
class DrawTransformScope {
public:
    DrawTransformScope(double scale, Coord originX, Coord originY)
        : scale_(DrawScale)
        , x_(DrawOriginX)
        , y_(DrawOriginY)
    {
        DrawScale = scale;
        DrawOriginX = originX;
        DrawOriginY = originY;
    }
    ~DrawTransformScope()
    {
        DrawScale = scale_;
        DrawOriginX = x_;
        DrawOriginY = y_;
    }
    DrawTransformScope(const DrawTransformScope&) = delete;
    DrawTransformScope& operator=(const DrawTransformScope&) = delete;

private:
    double scale_;
    Coord x_;
    Coord y_;
};

} // namespace

TDocument::TDocument()
    : Struktogramm(std::make_unique<TStruktogramm>(300, 400, 0, 0))
    , TitleFont(DefaultFont(14, FontRec::Bold))
    , CommentFont(DefaultFont())
    , BlockFont(DefaultFont())
{
    Struktogramm->Modified = false;
}

TDocument::~TDocument() = default;

void TDocument::LayoutPage()
{
    TitleLeft = DiagramLeft + RoundHalfEven(Scale * kFrameMargin);
    TitleTop = DiagramTop + RoundHalfEven(Scale * kFrameMargin);

    MeasuringContext& ctx = ActiveContext();
    pf::Surface& canvas = ctx.CanvasSurface();
    ApplyLayoutMeasuringMapping(ctx, canvas);
    const pf::FontRequest previous = canvas.font();

    canvas.setFont(FontToLogFont(TitleFont));
    const pf::Size title = canvas.textExtent(Title);
    TitleHeight = title.cy;
    Coord widest = title.cx;

    canvas.setFont(FontToLogFont(CommentFont));
    CommentLineHeight = canvas.textExtent(QStringLiteral("\u00C4g")).cy;
    for (const QString& line : Comment)
        widest = std::max(widest, canvas.tabbedTextExtent(line, TabWidth));

    TStruktogramm& seq = *Struktogramm;
    if (seq.Width < widest)
        seq.SetCoord(CoordWidth, widest);
    const Coord n = static_cast<Coord>(Comment.size());
    seq.SetCoord(CoordLeft, TitleLeft);
    seq.SetCoord(CoordTop, TitleTop + RoundHalfEven((TitleHeight + 2 * LineSpacing
                                                     + n * (LineSpacing + CommentLineHeight)) * Scale));

    DiagramWidth = RoundHalfEven((seq.Width + kFrameExtraWidth) * Scale);
    DiagramHeight = seq.Top + RoundHalfEven((seq.Height + kFrameMargin) * Scale) - DiagramTop;

    canvas.setFont(previous);
}

void TDocument::CenterOnSheet()
{
    if (CenterHorz)
        DiagramLeft = pf::Div(PageWidthMM * 10 - DiagramWidth, 2);
    if (CenterVert)
        DiagramTop = pf::Div(PageHeightMM * 10 - DiagramHeight, 2);
    if (CenterHorz || CenterVert)
        LayoutPage();
}

pf::Rect TDocument::FrameOnSheet() const
{
    return pf::Rect{DiagramLeft, DiagramTop, DiagramLeft + DiagramWidth, DiagramTop + DiagramHeight};
}

SheetOverflow TDocument::Overflow() const
{
    const pf::Rect f = FrameOnSheet();
    SheetOverflow o;
    o.left = f.left < 0;
    o.top = f.top < 0;
    o.right = f.right > PageWidthMM * 10;
    o.bottom = f.bottom > PageHeightMM * 10;
    return o;
}

int TDocument::FitScalePercent()
{
    const double savedScale = Scale;
    const Coord savedLeft = DiagramLeft;
    const Coord savedTop = DiagramTop;

    // The frame grows with the scale, so the first scale from the top that
    // fits is the largest one.
    int fit = MinFitPercent;
    for (int percent = MaxFitPercent; percent > MinFitPercent; --percent) {
        Scale = percent / 100.0;
        DiagramLeft = savedLeft;
        DiagramTop = savedTop;
        LayoutPage();
        CenterOnSheet();
        if (!Overflow().Any()) {
            fit = percent;
            break;
        }
    }

    Scale = savedScale;
    DiagramLeft = savedLeft;
    DiagramTop = savedTop;
    LayoutPage();
    return fit;
}

void TDocument::DrawSheet(pf::Surface& surface) const
{
    const Coord right = PageWidthMM * 10;
    const Coord bottom = PageHeightMM * 10;
    surface.setPen(pf::Pen{pf::PenStyle::Solid, 2, pf::Grey});
    surface.setBrush(pf::Brush::SolidOf(pf::White));
    surface.rectangle(0, 0, right, bottom);
    surface.intersectClipRect(0, 0, right, bottom);
    surface.setPen(pf::Pen{pf::PenStyle::Solid, 1, pf::Black});
}

void TDocument::DrawTitleAndComment(pf::Surface& surface) const
{
    const pf::FontRequest previous = surface.font();

    surface.setFont(ScaledFont(TitleFont, Scale));
    surface.setTextAlign(pf::TextAlign::LeftTop);
    DrawTextLine(surface, TitleLeft, TitleTop, Title, RoundHalfEven(TabWidth * Scale), 1, TitleFont, Scale);

    Coord y = TitleTop + RoundHalfEven((TitleHeight + 2 * LineSpacing) * Scale);
    surface.setFont(ScaledFont(CommentFont, Scale));
    const Coord step = RoundHalfEven((LineSpacing + CommentLineHeight) * Scale);
    for (const QString& line : Comment) {
        // The comment's tab stops keep their nominal distance at every scale.
        DrawTextLine(surface, TitleLeft, y, line, TabWidth, 1, CommentFont, Scale);
        y += step;
    }

    surface.setFont(previous);
}

void TDocument::DrawFrame(pf::Surface& surface, Coord penWidth) const
{
    if (!FrameVisible)
        return;
    surface.setPen(pf::Pen{pf::PenStyle::Solid, penWidth, pf::Black});
    surface.setBrush(pf::Brush::HollowBrush());
    surface.rectangle(DiagramLeft, DiagramTop, DiagramLeft + DiagramWidth, DiagramTop + DiagramHeight);
}

void TDocument::DrawDiagram(pf::Surface& surface, double scale)
{
    const DrawTransformScope transform(scale, Struktogramm->Left, Struktogramm->Top);
    Struktogramm->Draw(surface);
}

void TDocument::DrawContent(pf::Surface& surface, Coord framePenWidth, double scale)
{
    // Title and comment in the background mode the surface has; the frame
    // and the diagram never fill behind their lines.
    DrawTitleAndComment(surface);
    surface.setBackgroundTransparent(true);
    DrawFrame(surface, framePenWidth);

    StartElementDrawing(surface);
    DrawDiagram(surface, scale);
}

void TDocument::StartElementDrawing(pf::Surface& surface)
{
    // The elements set their own pens, brushes and fonts; they start from a
    // known state.
    surface.setPen(pf::Pen{pf::PenStyle::Solid, 4, pf::Black});
    surface.setBrush(pf::Brush::SolidOf(pf::Black));
    pf::FontRequest start;
    start.height = 60;
    start.weight = pf::FwNormal;
    start.faceName = QStringLiteral("Arial");
    surface.setFont(start);
}

void TDocument::DrawPageContent(pf::Surface& surface)
{
    // The surface's pen, brush and font are given back as they were.
    const pf::Pen pen = surface.pen();
    const pf::Brush brush = surface.brush();
    const pf::FontRequest font = surface.font();

    DrawContent(surface, RoundHalfEven(FrameWidth * Scale), Scale);

    surface.setPen(pen);
    surface.setBrush(brush);
    surface.setFont(font);
}

pf::Rect TDocument::PictureBox() const
{
    pf::Rect box{DiagramLeft, DiagramTop, DiagramLeft + DiagramWidth, DiagramTop + DiagramHeight};
    if (FrameVisible)
        box = WidenedByPen(box, RoundHalfEven(FrameWidth * Scale));
    const DrawTransformScope transform(Scale, Struktogramm->Left, Struktogramm->Top);
    std::vector<const TElement*> elements;
    for (int i = 0; i < Struktogramm->Count(); ++i)
        elements.push_back(&Struktogramm->At(i));
    if (const std::optional<pf::Rect> outlines = OutlineBoxOf(elements))
        box = Union(box, *outlines);
    return box;
}

namespace {

// An empty picture whose window is the box, drawn without filling behind lines.
std::unique_ptr<pf::RecordingSurface> NewPicture(const pf::Rect& box)
{
    auto picture = std::make_unique<pf::RecordingSurface>();
    picture->setMapMode(pf::MapMode::Anisotropic);
    picture->setWindowOrg(box.left, box.top);
    picture->setWindowExt(box.right - box.left, box.bottom - box.top);
    picture->setBackgroundTransparent(true);
    return picture;
}

} // namespace

std::unique_ptr<pf::RecordingSurface> TDocument::RecordPicture(pf::Rect* box)
{
    Struktogramm->DeselectAll();
    const double savedScale = Scale;
    Scale = 1.0;
    LayoutPage();
    const pf::Rect pictureBox = PictureBox();
    if (box)
        *box = pictureBox;

    auto picture = NewPicture(pictureBox);
    DrawContent(*picture, FrameWidth, 1.0); // Scale is 1.0 here
    picture->setPen(pf::Pen{}); // the stock black pen

    Scale = savedScale;
    LayoutPage();
    return picture;
}

std::unique_ptr<pf::RecordingSurface> TDocument::RecordSelectionPicture(TStruktogramm& sequence, pf::Rect* box)
{
    std::vector<TElement*> selected;
    for (int i = 0; i < sequence.Count(); ++i) {
        TElement& e = sequence.At(i);
        if (e.Selected)
            selected.push_back(&e);
    }
    if (selected.empty())
        return nullptr;

    const double savedScale = Scale;
    Scale = 1.0;
    LayoutPage();
    const DrawTransformScope transform(1.0, Struktogramm->Left, Struktogramm->Top);
    const std::vector<const TElement*> outlines(selected.begin(), selected.end());
    const pf::Rect pictureBox = *OutlineBoxOf(outlines);
    if (box)
        *box = pictureBox;

    auto picture = NewPicture(pictureBox);
    StartElementDrawing(*picture);
    for (TElement* e : selected) {
        // Drawn as printed, without the selection's marks.
        e->SetSelected(false);
        e->Draw(*picture);
        e->SetSelected(true);
    }
    picture->setPen(pf::Pen{});

    Scale = savedScale;
    LayoutPage();
    return picture;
}

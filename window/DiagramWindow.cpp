#include "DiagramWindow.h"

#include "BlockTextDialog.h"

#include "ScreenMetrics.h"
#include "model/ModelGlobals.h"
#include "model/Text.h"
#include "persist/TransferStream.h"
#include "platform/PrinterObject.h"
#include "platform/QtSurface.h"
#include "platform/Questions.h"
#include "platform/Rounding.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineIncrement = 8;                  // pixels per arrow key
constexpr int kPageIncrement = 8 * kLineIncrement; // pixels per page key or Ctrl+arrow
constexpr int kSheetMarginMM = 10;                 // room round the sheet in the scroll range

} // namespace

TMDIChild::TMDIChild(DiagramHost& host, QWidget* parent)
    : QAbstractScrollArea(parent)
    , host_(host)
    , doc_(std::make_unique<TDocument>())
    , canvas_(std::make_unique<pf::QtSurface>())
{
    caption_ = QStringLiteral("Untergeordnetes MDI"); // replaced by the caption
    setWindowTitle(caption_);
    setFocusPolicy(Qt::StrongFocus);
    // The paint fills what it repaints with white itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(kLineIncrement);
    verticalScrollBar()->setSingleStep(kLineIncrement);

    Painting = false;
    SetToolCursor(host_.CurrentTool());
    // A new document: no name, scale 1.0 without centring, the diagram's
    // corner at (300, 400), a visible frame 4 units wide, no comment.
    Zoom = 1.0;
    DownPoint = pf::Point{};
    MovePoint = pf::Point{};
    RubberBandShown = false;
    MouseIsDown = false;

    screenCaps_ = ScreenCaps(screen());
    unitsPerPixelX_ = ::UnitsPerPixelX(screenCaps_);
    unitsPerPixelY_ = ::UnitsPerPixelY(screenCaps_);
    const QSize page = pf::PrintablePageMM();
    doc_->PageWidthMM = page.width();
    doc_->PageHeightMM = page.height();

    SetViewMapping(*canvas_);
    blockLineHeight_ = LineHeightOn(*canvas_, doc_->BlockFont);
    doc_->History.Clear();
    doc_->Struktogramm->Modified = false;
    UpdateScrollRanges();
}

TMDIChild::~TMDIChild()
{
    if (markedWindow_ && markedWindow_ != this)
        markedWindow_->ShowDropMarker(std::nullopt);
    if (&ActiveContext() == static_cast<MeasuringContext*>(this))
        SetActiveContext(nullptr);
    // The selection bookkeeping may point into this window's diagram.
    ForgetElementPointers();
    SelectionOwner = nullptr;
}

// ---- measuring context and mapping --------------------------------------------

pf::Surface& TMDIChild::CanvasSurface() { return *canvas_; }

void TMDIChild::SetViewMapping(pf::Surface& surface)
{
    const ViewMapping m = CurrentViewMapping();
    if (&surface != canvas_.get()) {
        m.ApplyTo(surface);
        return;
    }
    if (CanvasStillMapped(m))
        return;
    m.ApplyTo(surface);
    RememberCanvasMapping(m);
}

namespace {

bool SameFigures(const ViewMapping& a, const ViewMapping& b)
{
    return a.Zoom == b.Zoom && a.UnitsPerPixelX == b.UnitsPerPixelX && a.UnitsPerPixelY == b.UnitsPerPixelY
        && a.ClientWidth == b.ClientWidth && a.ClientHeight == b.ClientHeight
        && a.HorzScrollPos == b.HorzScrollPos && a.VertScrollPos == b.VertScrollPos;
}

} // namespace

bool TMDIChild::CanvasStillMapped(const ViewMapping& m) const
{
    const pf::QtSurface& c = *canvas_;
    return canvasMapping_ && SameFigures(canvasMapping_->from, m) && c.mapMode() == canvasMapping_->mode
        && c.windowOrg() == canvasMapping_->windowOrg && c.windowExt() == canvasMapping_->windowExt
        && c.viewportOrg() == canvasMapping_->viewportOrg && c.effectiveViewportExt() == canvasMapping_->viewportExt;
}

void TMDIChild::RememberCanvasMapping(const ViewMapping& m)
{
    const pf::QtSurface& c = *canvas_;
    canvasMapping_ = CanvasMapping{m, c.mapMode(), c.windowOrg(), c.windowExt(), c.viewportOrg(),
                                   c.effectiveViewportExt()};
}

int TMDIChild::ClientWidth() const { return viewport()->width(); }
int TMDIChild::ClientHeight() const { return viewport()->height(); }
int TMDIChild::HorzScrollPos() const { return horizontalScrollBar()->value(); }
int TMDIChild::VertScrollPos() const { return verticalScrollBar()->value(); }

ViewMapping TMDIChild::CurrentViewMapping() const
{
    ViewMapping m;
    m.Zoom = Zoom;
    m.UnitsPerPixelX = unitsPerPixelX_;
    m.UnitsPerPixelY = unitsPerPixelY_;
    m.ClientWidth = ClientWidth();
    m.ClientHeight = ClientHeight();
    m.HorzScrollPos = HorzScrollPos();
    m.VertScrollPos = VertScrollPos();
    return m;
}

namespace {

// How far from the origin a converted point may lie: differences of two
// such points and sums with an element's size still fit a Coord.
constexpr double kFarthestCoord = 1.0e9;

// A page coordinate to unscaled diagram units: the inverse of the diagram's
// scale about the sequence's corner, rounded, in arithmetic that cannot
// overflow, and bounded whatever the zoom and scale.
Coord Unscaled(Coord page, Coord corner, double scale)
{
    const double unscaled = corner + std::nearbyint((static_cast<double>(page) - corner) / scale);
    if (std::isnan(unscaled))
        return corner;
    return static_cast<Coord>(std::clamp(unscaled, -kFarthestCoord, kFarthestCoord));
}

} // namespace

pf::Point TMDIChild::ClientToDiagram(int x, int y, int scrollX, int scrollY) const
{
    ViewMapping m = CurrentViewMapping();
    m.HorzScrollPos = scrollX;
    m.VertScrollPos = scrollY;
    const pf::Point page = m.ClientToPage(x, y);
    const TStruktogramm& seq = *doc_->Struktogramm;
    return pf::Point{Unscaled(page.x, seq.Left, doc_->Scale), Unscaled(page.y, seq.Top, doc_->Scale)};
}

QPoint TMDIChild::DiagramToClient(pf::Point p) const
{
    const TStruktogramm& seq = *doc_->Struktogramm;
    const double pageX = seq.Left + (p.x - seq.Left) * doc_->Scale;
    const double pageY = seq.Top + (p.y - seq.Top) * doc_->Scale;
    return PageToClient(pageX, pageY);
}

QPoint TMDIChild::PageToClient(double pageX, double pageY) const
{
    return QPoint(pf::RoundHalfEven((pageX + 100) * Zoom / unitsPerPixelX_) - HorzScrollPos(),
                  pf::RoundHalfEven((pageY + 100) * Zoom / unitsPerPixelY_) - VertScrollPos());
}

void TMDIChild::UpdateScrollRanges()
{
    using pf::RoundHalfEven;
    const int width = RoundHalfEven(Zoom * (doc_->PageWidthMM + 2 * kSheetMarginMM) * 10 / unitsPerPixelX_);
    const int height = RoundHalfEven(Zoom * (doc_->PageHeightMM + 2 * kSheetMarginMM) * 10 / unitsPerPixelY_);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setPageStep(viewport()->width());
    v->setPageStep(viewport()->height());
    // want: the scroll position that puts the fit's centre into the middle.
    auto setRange = [this](QScrollBar* bar, int extent, int client, std::optional<int> want) {
        if (!want)
            bar->setRange(0, std::max(0, extent - client));
        else if (extent <= client)
            bar->setRange(*want, *want);
        else
            bar->setRange(std::min(0, *want), std::max(extent - client, *want));
    };
    std::optional<int> wantX;
    std::optional<int> wantY;
    if (anchor_) {
        wantX = RoundHalfEven((anchor_->Page.x() + 100) * Zoom / unitsPerPixelX_)
            - RoundHalfEven(anchor_->Client.x() * viewport()->width());
        wantY = RoundHalfEven((anchor_->Page.y() + 100) * Zoom / unitsPerPixelY_)
            - RoundHalfEven(anchor_->Client.y() * viewport()->height());
    }
    setRange(h, width, viewport()->width(), wantX);
    setRange(v, height, viewport()->height(), wantY);
}

// ---- view ---------------------------------------------------------------------

void TMDIChild::FormActivate()
{
    SetActiveContext(this);
    host_.WindowActivated(*this);
    UpdateCaption();
}

void TMDIChild::SetZoom(double zoom)
{
    if (!(zoom > 0.0))
        return;
    Zoom = zoom;
    anchor_.reset();
    UpdateScrollRanges();
    viewport()->repaint();
}

void TMDIChild::UpdatePageSize()
{
    const QSize page = pf::PrintablePageMM();
    doc_->PageWidthMM = page.width();
    doc_->PageHeightMM = page.height();
    UpdateScrollRanges();
    viewport()->repaint();
}

void TMDIChild::UpdateCaption()
{
    QString current = QDir::currentPath();
    if (!current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    SetCaption(doc_->FileDir == current ? doc_->FileName : doc_->FileDir + doc_->FileName);
}

void TMDIChild::SetCaption(const QString& caption)
{
    caption_ = caption;
    ShowModifiedMark();
}

void TMDIChild::ShowModifiedMark()
{
    setWindowTitle(doc_->IsModified() ? caption_ + QStringLiteral(" *") : caption_);
}

void TMDIChild::LoseFile()
{
    // As a new diagram: the name alone, no folder.
    doc_->HasFileName = false;
    doc_->FileDir.clear();
    doc_->Struktogramm->Modified = true;
    UpdateCaption();
}

void TMDIChild::resizeEvent(QResizeEvent*)
{
    UpdateScrollRanges();
    viewport()->update();
}

void TMDIChild::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TMDIChild::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (&ActiveContext() != static_cast<MeasuringContext*>(this))
        FormActivate();
}

bool TMDIChild::viewportEvent(QEvent* event) { return QAbstractScrollArea::viewportEvent(event); }

// ---- closing ------------------------------------------------------------------

bool TMDIChild::QueryClose()
{
    // The question is about the document with everything typed into it.
    host_.StorePendingText();
    if (!doc_->IsModified())
        return true;
    const QString question = QStringLiteral("Änderungen in ") + doc_->FileName + QStringLiteral(" speichern?");
    switch (pf::UserQuestions().AskYesNoCancel(this, question)) {
    case pf::Answer::Cancel:
        return false;
    case pf::Answer::Yes:
        host_.SaveDocument(*this);
        return !doc_->IsModified();
    case pf::Answer::No:
        break;
    }
    return true;
}

void TMDIChild::closeEvent(QCloseEvent* event)
{
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    ForgetElementPointers();
    event->accept();
}

// ---- edit operations ------------------------------------------------------------

void TMDIChild::ForgetElementPointers()
{
    // What shows selected is what the commands can reach. Nothing shows
    // selected without a selection sequence (every selection starts by
    // clearing all marks), so a diagram without one is not walked.
    if (SelectionSequence && doc_ && doc_->Struktogramm)
        doc_->Struktogramm->DeselectAll();
    SelectionSequence = nullptr;
    TextElement = nullptr;
    // The element the block text dialog edited may be gone: text mode ends
    // without touching it.
    if (TextMode) {
        TextMode = false;
        if (TEditDlg* dialog = host_.BlockTextDialog())
            dialog->hide();
    }
}

void TMDIChild::SetTextMode(bool on) { SwitchTextMode(on, true); }

void TMDIChild::SwitchTextMode(bool on, bool takeSnapshot)
{
    if (on == TextMode || !TextElement)
        return;
    TextMode = on;
    TEditDlg* dialog = host_.BlockTextDialog();
    if (on) {
        // One dialog for all windows: it must never hold one window's text
        // while another window still counts it as editing its element.
        host_.TextModeStarting(*this);
        doc_->Struktogramm->DeselectAll();
        SelectionSequence = nullptr;
        // Undo afterwards brings back the text as it was before the dialog.
        // A new element's text needs none: the insertion's step stands for
        // it, and leaving text mode unchanged takes no step back of its own.
        if (takeSnapshot)
            TakeUndoSnapshot(*doc_);
        textModeRecord_ = takeSnapshot ? doc_->History.Records() : 0;
        if (dialog) {
            if (dialog->isVisible())
                dialog->FormShow(); // it edits another element now
            else
                dialog->show();
            dialog->raise();
            dialog->activateWindow();
        }
        host_.UpdateCommandStates();
    } else {
        if (dialog)
            dialog->hide();
        TextElement = nullptr;
        doc_->Struktogramm->Layout();
        host_.UpdateCommandStates();
    }
}

void TMDIChild::StoreTextAndEndTextMode()
{
    if (!TextMode)
        return;
    if (TEditDlg* dialog = host_.BlockTextDialog(); dialog && TextElement)
        dialog->StoreInto(*TextElement);
    SetTextMode(false);
    viewport()->update();
}

void TMDIChild::LeaveUnchangedTextMode()
{
    if (!TextMode)
        return;
    SetTextMode(false);
    if (doc_->History.Records() == textModeRecord_ && RestoreUndoSnapshot(*doc_))
        doc_->History.ForgetNewestRedo();
    ForgetElementPointers();
    viewport()->update();
}

void TMDIChild::SelectAll()
{
    ResetSelectionGlobals();
    TStruktogramm& seq = *doc_->Struktogramm;
    seq.DeselectAll();
    for (int i = 0; i < seq.Count(); ++i)
        seq.At(i).SetSelected(true);
    SelectionSequence = seq.IsEmpty() ? nullptr : &seq;
    SelectionOwner = SelectionSequence;
    host_.UpdateCommandStates();
    viewport()->update();
}

void TMDIChild::DeleteSelection()
{
    if (SelectionSequence)
        TakeUndoSnapshot(*doc_);
    if (doc_->Struktogramm->DeleteSelected()) {
        ForgetElementPointers();
        viewport()->update();
    }
    host_.UpdateCommandStates();
}

void TMDIChild::Undo()
{
    if (!RestoreUndoSnapshot(*doc_))
        return;
    AfterHistoryStep();
}

void TMDIChild::Redo()
{
    if (!RestoreRedoSnapshot(*doc_))
        return;
    AfterHistoryStep();
}

void TMDIChild::AfterHistoryStep()
{
    ForgetElementPointers(); // the diagram is another tree now
    viewport()->repaint();
    host_.UpdateCommandStates();
}

void TMDIChild::CutSelection()
{
    if (::CutSelection(*doc_, SelectionSequence, host_.TransferStream())) {
        ForgetElementPointers();
        viewport()->repaint();
    }
    host_.UpdateCommandStates();
}

void TMDIChild::CopySelection()
{
    ::CopySelection(SelectionSequence, host_.TransferStream());
    host_.UpdateCommandStates();
}

// ---- paste mode and cursors -------------------------------------------------------

void TMDIChild::SetPasteMode(bool on)
{
    if (!on) {
        SetToolCursor(host_.CurrentTool());
        return;
    }
    pasteMode_ = true;
    viewport()->setCursor(Qt::DragMoveCursor);
}

void TMDIChild::SetToolCursor(int tool)
{
    pasteMode_ = false;
    viewport()->setCursor(tool == ToolText ? Qt::IBeamCursor : Qt::ArrowCursor);
}

// ---- keys ---------------------------------------------------------------------------

void TMDIChild::keyPressEvent(QKeyEvent* event)
{
    // Esc lets a dragged selection go where it was.
    if (dragging_ && event->key() == Qt::Key_Escape) {
        EndDrag();
        MouseIsDown = false;
        event->accept();
        return;
    }
    // Keys do nothing while a rubber band is being dragged.
    if (RubberBandShown) {
        event->accept();
        return;
    }
    // Exactly Ctrl; Ctrl with Shift or Alt counts as without.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Plus and Ctrl+Minus zoom about the middle of the window (Plus
    // may need Shift on the keyboard).
    if ((mods & ~Qt::ShiftModifier) == Qt::ControlModifier
        && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        event->accept();
        if (!MouseIsDown)
            ZoomStep(event->key() == Qt::Key_Plus ? 1 : -1, QPoint(ClientWidth() / 2, ClientHeight() / 2));
        return;
    }
    if (!HandleKey(event->key(), mods == Qt::ControlModifier)) {
        event->ignore(); // the main window's short-cuts and the rest
        return;
    }
    event->accept();
    viewport()->repaint();
}

bool TMDIChild::HandleKey(int key, bool ctrl)
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const int step = ctrl ? kPageIncrement : kLineIncrement;
    switch (key) {
    case Qt::Key_Escape:
        if (InPasteMode())
            host_.LeavePasteMode();
        return true;
    case Qt::Key_PageUp:
        v->setValue(ctrl ? 0 : v->value() - kPageIncrement);
        return true;
    case Qt::Key_PageDown:
        v->setValue(ctrl ? v->maximum() : v->value() + kPageIncrement);
        return true;
    case Qt::Key_End:
        h->setValue(h->maximum());
        if (ctrl)
            v->setValue(v->maximum());
        return true;
    case Qt::Key_Home:
        h->setValue(0);
        if (ctrl)
            v->setValue(0);
        return true;
    case Qt::Key_Left:
        h->setValue(h->value() - step);
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - step);
        return true;
    case Qt::Key_Right:
        h->setValue(h->value() + step);
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + step);
        return true;
    case Qt::Key_Delete:
        DeleteSelection();
        return true;
    default:
        return false;
    }
}

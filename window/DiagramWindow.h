#pragma once

#include "DiagramHost.h"
#include "model/Document.h"
#include "model/MeasuringContext.h"
#include "platform/Geometry.h"

#include <QAbstractScrollArea>
#include <QPointF>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>

class MemoryStream;
class QPainter;
class TElement;
class TStruktogramm;

namespace pf {
class QtSurface;
}

// The window of one diagram inside the main window's MDI area. The document
// (TDocument) is the diagram with its page; the window adds the view (zoom,
// scroll position, the screen's units per pixel) and the interaction state
// of mouse, keys and text mode. While it is the active diagram window it is
// the element model's measuring context.
//
// The client area is the scroll area's viewport; scroll positions are the
// scroll bars' values in pixels.
class TMDIChild : public QAbstractScrollArea, public MeasuringContext {
    Q_OBJECT
public:
    explicit TMDIChild(DiagramHost& host, QWidget* parent = nullptr);
    ~TMDIChild() override;

    TDocument& Document() { return *doc_; }
    const TDocument& Document() const { return *doc_; }
    TStruktogramm& Struktogramm() { return *doc_->Struktogramm; }

    // View and interaction state.
    pf::Point DownPoint;        // client pixels while a button is down, then unscaled page units
    pf::Point MovePoint;        // last drag position in client pixels; after release the release point in page units
    double Zoom = 1.0;          // 1.0 = 100 %
    bool RubberBandShown = false;
    bool SheetOverflowShown = false; // the last paint marked the sheet's edge as cutting the diagram
    bool MouseIsDown = false;
    int DownScrollX = 0;
    int DownScrollY = 0;
    bool TextMode = false;
    bool Painting = false;
    // The innermost sequence holding the selection; nullptr = nothing
    // selected. Reset by every change that may delete sequences (delete, cut,
    // undo, paste, insertion), so it never outlives what it points to.
    TStruktogramm* SelectionSequence = nullptr;
    // The element the block text dialog edits; reset like SelectionSequence.
    TElement* TextElement = nullptr;

    // MeasuringContext: the window's canvas in its view mapping.
    pf::Surface& CanvasSurface() override;
    void SetViewMapping(pf::Surface& surface) override;
    FontRec BlockFont() const override { return doc_->BlockFont; }
    Coord BlockLineHeight() const override { return blockLineHeight_; }
    double UnitsPerPixelX() const override { return unitsPerPixelX_; }
    double UnitsPerPixelY() const override { return unitsPerPixelY_; }
    int ClientWidth() const override;
    int ClientHeight() const override;
    int HorzScrollPos() const override;
    int VertScrollPos() const override;

    // The view mapping of the current zoom, client size and scroll position.
    ViewMapping CurrentViewMapping() const;
    // Client pixel to unscaled diagram units (inverse view mapping, then the
    // inverse of Scale about the sequence's corner), at the given scroll position.
    pf::Point ClientToDiagram(int x, int y, int scrollX, int scrollY) const;
    // The other way: where an unscaled diagram point appears in client pixels now.
    QPoint DiagramToClient(pf::Point p) const;
    // Where a point of the sheet (page units) appears in client pixels now.
    QPoint PageToClient(double pageX, double pageY) const;

    // The window became the active diagram window (the main window calls it
    // when the MDI area activates it): it becomes the measuring context, the
    // host's zoom box shows its zoom, the caption is brought up to date.
    void FormActivate();

    // Zoom := zoom, repaint at once.
    void SetZoom(double zoom);
    // The zoom as a whole percentage, as the zoom box shows it.
    int ZoomPercent() const;
    // Zooms to the next multiple of 10 % up (steps > 0) or down, by as many
    // steps, within 10 to 400 %, keeping the sheet's point under the client
    // point where it is.
    void ZoomStep(int steps, QPoint anchor);
    // What a fit zoom fits into the client area.
    enum class Fit { SheetWidth, WholeSheet, Frame };
    // The zoom that fits the sheet's width, the whole sheet (each with the
    // 10 mm round it) or the outer frame into the client area, the fitted
    // part centred in it.
    void ZoomToFit(Fit fit);
    // Reads the printable page size of the default printer again (A4 portrait
    // when there is none) and repaints.
    void UpdatePageSize();
    // The caption: FileName alone when FileDir is the current directory, else FileDir + FileName.
    void UpdateCaption();
    // Another window wrote its diagram into this document's file: the
    // document no longer has a file of its own and counts as modified.
    void LoseFile();
    // The caption, followed by " *" while the document has unsaved changes.
    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    // Brings the " *" up to date with the document's Modified.
    void ShowModifiedMark();

    // Selection by press and release point (unscaled page units).
    void SelectByMouse(pf::Point p1, pf::Point p2);
    // Deletes the selected elements (undo snapshot first); repaints.
    void DeleteSelection();
    // Text mode on: the block text dialog edits TextElement (set it first);
    // the selection is cleared and an undo snapshot taken. Off: the dialog
    // hides, TextElement is forgotten and the diagram laid out. Nothing
    // happens when the mode is already so or there is no TextElement.
    void SetTextMode(bool on);
    // The text the block text dialog holds goes into TextElement as OK
    // stores it, and text mode ends: for a release with the text tool, and
    // when another window takes the dialog over. Nothing happens outside
    // text mode.
    void StoreTextAndEndTextMode();
    // Text mode ends with nothing typed: the dialog's text is not stored, and
    // when no other change came after its start, the step that text mode
    // recorded is taken back without leaving a redo step.
    void LeaveUnchangedTextMode();
    // The diagram side of the edit commands; each keeps SelectionSequence and
    // TextElement valid and repaints.
    void Undo();
    void Redo();
    // Selects every element of the diagram's top level.
    void SelectAll();
    void CutSelection();
    void CopySelection();
    bool CanUndo() const { return doc_->History.CanUndo(); }
    bool CanRedo() const { return doc_->History.CanRedo(); }

    // Paste mode: the drag cursor; the next release pastes the transfer stream.
    void SetPasteMode(bool on);
    bool InPasteMode() const { return pasteMode_; }
    // The tool's cursor: I-beam for the text tool, arrow otherwise (leaves paste mode).
    void SetToolCursor(int tool);

    // Forgets the selection and the text element and clears every selection
    // mark; text mode ends without touching the element: after anything that
    // may have deleted or replaced elements or sequences (delete, cut, undo,
    // paste, insertion) and when closing.
    void ForgetElementPointers();

    // Pastes the elements of the stream (from its start) at p, unscaled
    // diagram units, as a drop does: below the element under p (mode 1) or
    // above it (mode 0), or in place of the empty statement there. With
    // moveSelection this window's selected elements go from where they were
    // (they moved). One undo step; false, changing nothing, when p leads
    // nowhere.
    bool DropElements(MemoryStream& elements, pf::Point p, std::uint8_t mode, bool moveSelection);
    // Where a drop at p (unscaled diagram units) would go, in client pixels:
    // a line for above or below an element, or the empty statement's box.
    struct DropMarker {
        QRect Area;
        bool Replaces = false; // the box of an empty statement
    };
    std::optional<DropMarker> DropMarkerAt(pf::Point p, std::uint8_t mode);
    // The marker shown while a selection is dragged over this window.
    void ShowDropMarker(const std::optional<DropMarker>& marker);
    const std::optional<DropMarker>& ShownDropMarker() const { return dropMarker_; }
    // A selection is being dragged from this window.
    bool Dragging() const { return dragging_; }

    // The close question: true when the window may close (not modified, or
    // saved, or the user said "&Nein"); false when it stays open.
    bool QueryClose();

    // The whole client area as the paint event draws it, into any painter
    // whose coordinates are client pixels, limited to the update rectangle
    // (in client pixels). The rubber band, which belongs to the screen only,
    // is not part of it.
    void PaintClient(QPainter& painter, const QRect& updateRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Scroll bar ranges: the sheet with 10 mm round it at the zoom. After a
    // fit they reach as far as the fitted part's centring needs, and a sheet
    // narrower or lower than the client area stands where the fit put it.
    void UpdateScrollRanges();
    // Zoom := zoom without repainting; the zoom box is told.
    void ChangeZoom(double zoom);
    // Holds the page point (page units) at the client point and scrolls there.
    void AnchorPageAt(QPointF page, QPoint client);
    // After an undo or redo step: pointers, repaint, commands.
    void AfterHistoryStep();
    // A release with the text tool: the block text dialog for the element
    // under MovePoint, or the diagram format for the title band.
    void ReleaseWithTextTool();
    // Inserts the element at MovePoint (undo snapshot first); then, where the
    // host asks for it, text mode for it.
    void InsertNewElement(std::unique_ptr<TElement> element, std::uint8_t mode);
    // SetTextMode; switching on takes the undo snapshot only when asked to.
    void SwitchTextMode(bool on, bool takeSnapshot);
    // A new element for an element tool, or nothing (other tools, or the case
    // dialog was cancelled).
    std::unique_ptr<TElement> NewElementForTool(int tool);
    // The paste-mode release at a client point.
    void PasteAt(const QPoint& client, std::uint8_t mode);
    // The rubber band's outline in client pixels.
    QRect RubberBandRect() const;
    void PaintRubberBand(QPainter& painter) const;
    void PaintOverflowMark(QPainter& painter) const;
    // The press point (unscaled diagram units) lies on a selected element.
    bool OnSelection(pf::Point p) const;
    // The diagram window under a point of the screen: this one or another.
    TMDIChild* WindowAt(const QPoint& global);
    // A drag of the selection moved to a point of the screen: the marker goes there.
    void DragTo(const QPoint& global);
    // The drag ends at a point of the screen: move or copy there.
    void DropAt(const QPoint& global, bool copy);
    void EndDrag();
    void PaintDropMarker(QPainter& painter) const;
    // Table keys; false for every other key.
    bool HandleKey(int key, bool ctrl);

    // The canvas's mapping as this window last set it, from which figures.
    // The element model maps the canvas before every measurement (thousands
    // in one layout); while nothing else has touched it, it is left alone.
    struct CanvasMapping {
        ViewMapping from;
        pf::MapMode mode = pf::MapMode::Pixels;
        pf::Point windowOrg;
        pf::Size windowExt;
        pf::Point viewportOrg;
        pf::Size viewportExt;
    };
    bool CanvasStillMapped(const ViewMapping& m) const;
    void RememberCanvasMapping(const ViewMapping& m);

    DiagramHost& host_;
    std::unique_ptr<TDocument> doc_;
    std::unique_ptr<pf::QtSurface> canvas_; // measures on the screen's metrics
    pf::DeviceCaps screenCaps_;             // the screen's size, for the isotropic mapping
    double unitsPerPixelX_ = 254.0 / 96.0;  // page units per pixel at 96 dpi
    double unitsPerPixelY_ = 254.0 / 96.0;
    Coord blockLineHeight_ = 0;
    bool pasteMode_ = false;
    QString caption_; // without the mark of unsaved changes
    unsigned long long textModeRecord_ = 0; // the history's record count when text mode began
    // After a zoom by the wheel, the keys or a fit: the page point (page
    // units) held at a place of the client area (as fractions of its width
    // and height). The scroll ranges reach as far as that needs, so a sheet
    // smaller than the client area stays where the zoom put it. A zoom set
    // by number lets go of it.
    struct ViewAnchor {
        QPointF Page;
        QPointF Client;
    };
    std::optional<ViewAnchor> anchor_;
    bool dragCandidate_ = false; // pressed with the select tool on the selection
    bool dragging_ = false;      // that press moved far enough: the selection is dragged
    std::uint8_t dragMode_ = 1;  // the pressed button's insertion mode
    QPointer<TMDIChild> markedWindow_; // where the drag's marker is shown
    std::optional<DropMarker> dropMarker_;
    int wheelZoomRest_ = 0;    // wheel angle not yet spent on a zoom step
    std::optional<CanvasMapping> canvasMapping_;
};

#pragma once

#include "FontRec.h"
#include "MemoryStream.h"
#include "ModelGlobals.h"
#include "Sequence.h"
#include "UndoHistory.h"
#include "platform/Surface.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace pf {
class RecordingSurface;
}

// The edges of the sheet beyond which the outer frame reaches.
struct SheetOverflow {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool Any() const { return left || top || right || bottom; }
};

inline constexpr int MinFitPercent = 5;
inline constexpr int MaxFitPercent = 100;

// One diagram with its page: the top-level sequence, the title, the comment,
// their fonts, the outer frame and the scale on the sheet. The diagram window
// owns one and adds the view and interaction state; export and tests use it
// without any window.
class TDocument {
public:
    TDocument();
    ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    std::unique_ptr<TStruktogramm> Struktogramm; // Left 300, Top 400 when new

    QString FileDir;   // directory of the document's path, ending with a separator
    QString FileName;  // file name without directory
    bool HasFileName = false;

    QString Title;            // at most 255 characters
    QStringList Comment;      // comment lines under the title
    FontRec TitleFont;        // "Arial" 14 pt bold
    FontRec CommentFont;      // "Arial" 10 pt
    FontRec BlockFont;        // "Arial" 10 pt: the font of every new element

    Coord TitleHeight = 0;       // set by LayoutPage
    Coord CommentLineHeight = 0; // set by LayoutPage
    Coord DiagramLeft = 300;     // top-left corner of the outer frame on the sheet
    Coord DiagramTop = 400;
    Coord DiagramWidth = 0;      // size of the outer frame, set by LayoutPage
    Coord DiagramHeight = 0;
    Coord FrameWidth = 4;
    bool FrameVisible = true;
    Coord TitleLeft = 0;         // set by LayoutPage
    Coord TitleTop = 0;
    bool CenterHorz = false;
    bool CenterVert = false;
    double Scale = 1.0;          // size of the diagram on the sheet, 1.0 = 100 %

    int PageWidthMM = 210;       // printable page of the current printer
    int PageHeightMM = 297;

    UndoHistory History;         // the undo and redo steps of the changes made

    bool IsModified() const { return Struktogramm->Modified; }

    // Places title, comment lines and the diagram inside the outer frame and
    // computes the frame's size; measures on the active context's canvas.
    void LayoutPage();
    // Applies the centring flags (needs the frame size of a layout), then lays out again.
    void CenterOnSheet();
    // The outer frame's rectangle on the sheet, as the last layout left it.
    pf::Rect FrameOnSheet() const;
    // Which edges of the sheet cut the frame off (nothing when it fits).
    SheetOverflow Overflow() const;
    // The largest scale in whole percent, MinFitPercent to MaxFitPercent, at
    // which the whole frame lies on the sheet at its position (or centred,
    // where centring is on); MinFitPercent when none does. Leaves the
    // document as it found it.
    int FitScalePercent();

    // The sheet with its grey border; clips everything after it to the sheet.
    void DrawSheet(pf::Surface& surface) const;
    // Title and comment lines on a surface in page units; leaves its font as found.
    void DrawTitleAndComment(pf::Surface& surface) const;
    // Title, comment, frame and diagram at the document's scale, as on the
    // sheet; the screen, the printout and the export all draw it so.
    void DrawPageContent(pf::Surface& surface);
    // The box a picture of the page takes in at the current layout: the
    // outer frame rectangle with the whole frame line when it is visible, and
    // the whole outlines of the diagram's elements.
    pf::Rect PictureBox() const;
    // The page content at nominal size (scale 1.0) without selection marks, as
    // a picture whose window is the picture box. Deselects every element.
    // box, if given, receives that box (at scale 1.0; afterwards the layout
    // is back at the document's scale).
    std::unique_ptr<pf::RecordingSurface> RecordPicture(pf::Rect* box = nullptr);
    // The selected elements of one of the diagram's sequences at nominal
    // size, without selection marks and without title, comment or frame, as
    // a picture whose window is the box of their whole outlines (no margin).
    // Nothing when none is selected. The elements stay selected.
    std::unique_ptr<pf::RecordingSurface> RecordSelectionPicture(TStruktogramm& sequence, pf::Rect* box);

private:
    // The page content in its one order: title and comment (in the surface's
    // background mode), then, transparent, the frame with a pen of the given
    // width and the elements from a black 4-unit pen, a black brush and a
    // 60-unit "Arial" at the given scale.
    void DrawContent(pf::Surface& surface, Coord framePenWidth, double scale);
    // The outer frame, if visible, with a pen of the given width.
    void DrawFrame(pf::Surface& surface, Coord penWidth) const;
    // The pen, brush and font the elements start drawing from.
    static void StartElementDrawing(pf::Surface& surface);
    // The diagram with the drawing transform at the scale about the sequence's corner.
    void DrawDiagram(pf::Surface& surface, double scale);
};

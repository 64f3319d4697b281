#pragma once

#include "model/Blocks.h"
#include "model/Case.h"
#include "model/Decision.h"
#include "model/Document.h"
#include "model/Loops.h"
#include "model/Sequence.h"
#include "persist/DocumentFile.h"
#include "support/TestContext.h"

#include <QByteArray>
#include <cstring>
#include <initializer_list>
#include <limits>

// Expected bytes, spelled out.
inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

inline QByteArray Le16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }

inline int ReadLe16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

// A 259-byte font record: length byte, 255 name bytes, int16 size, style.
inline QByteArray FontBytes(const char* name, int size, int style)
{
    QByteArray b(259, '\0');
    const auto n = static_cast<int>(std::strlen(name));
    b[0] = static_cast<char>(n);
    std::memcpy(b.data() + 1, name, static_cast<std::size_t>(n));
    b[256] = static_cast<char>(size & 0xFF);
    b[257] = static_cast<char>((size >> 8) & 0xFF);
    b[258] = static_cast<char>(style);
    return b;
}

inline FontRec Font(const char* name, int size, int style = 0)
{
    return FontRec{name, static_cast<std::int16_t>(size), static_cast<std::uint8_t>(style)};
}

// Places an element as the last one of the sequence (a placeholder there
// stays) and lays the sequence out. InsertElement would hand a point below a
// compound element to its branches, so the element goes in at the front and moves.
inline TElement& AppendElement(TStruktogramm& s, std::unique_ptr<TElement> e, QStringList lines = {})
{
    e->Lines = std::move(lines);
    TElement* raw = e.get();
    s.InsertElement(std::move(e), {s.Left + 10, std::numeric_limits<Coord>::min()}, 0);
    s.Append(s.Take(0));
    s.Layout();
    return *raw;
}

inline TElement& AppendElement(TStruktogramm& s, ElementKind kind, QStringList lines = {})
{
    return AppendElement(s, CreateElement(kind), std::move(lines));
}

// A document with every element class, nested content, texts with umlauts
// and the euro sign, fonts, widths, alignments, selection flags and page
// settings that all differ from the defaults.
inline void BuildFixture(TDocument& doc)
{
    TStruktogramm& s = *doc.Struktogramm;
    TElement& block = AppendElement(s, ElementKind::Block, {"Größe := Maß · 2", "Preis\t€ 5", "äöüß ÄÖÜ"});
    block.SetFont(Font("Times New Roman", 14, FontRec::Bold | FontRec::Italic));
    block.ContentLineWidth = 3;
    block.BorderLineWidth = 6;
    block.HAlign = 2;
    block.VAlign = 3;

    auto& decision = static_cast<TIf&>(AppendElement(s, ElementKind::If, {"x > 0"}));
    decision.YesBranch->At(0).Lines = QStringList{"ja-Zweig"};
    auto& loop = static_cast<TLoop&>(AppendElement(s, ElementKind::While, {"solange i < 10"}));
    AppendElement(*loop.Body, ElementKind::Call, {"Ausgabe(i)"});
    auto& repeat = static_cast<TLoop&>(AppendElement(s, ElementKind::Repeat, {"bis fertig"}));
    repeat.Body->At(0).Lines = QStringList{"weiter"};
    AppendElement(*repeat.Body, ElementKind::Exit, {"Abbruch"});
    AppendElement(s, ElementKind::Endlos);

    auto c = std::make_unique<TCase>();
    c->CaseCount = 4;
    c->HasOtherwise = false;
    auto& kase = static_cast<TCase&>(AppendElement(s, std::move(c), {"Wahl"}));
    kase.Labels[2] = "Wert € 3";
    kase.Branches[1]->At(0).Lines = QStringList{"zweiter Fall"};

    TElement& call = AppendElement(s, ElementKind::Call, {"Unterprogramm"});
    call.HAlign = 3;
    call.VAlign = 1;
    AppendElement(s, ElementKind::Exit, {"Ende"});

    call.SetSelected(true);
    loop.SetSelected(true); // with all it holds
    s.Layout();

    doc.DiagramLeft = 250;
    doc.DiagramTop = 350;
    doc.DiagramWidth = 1800;
    doc.DiagramHeight = 2400;
    doc.TitleLeft = 300;
    doc.TitleTop = 400;
    doc.CenterHorz = true;
    doc.Scale = 0.75;
    doc.Title = "Übersicht: Maße in €";
    doc.Comment = QStringList{"Erste Zeile", "", "dritte ½ Zeile"};
    doc.TitleFont = Font("Courier New", 16, FontRec::Underline);
    doc.CommentFont = Font("Arial", 9, FontRec::StrikeOut);
}

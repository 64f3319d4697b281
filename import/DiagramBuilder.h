#pragma once

#include "model/Document.h"
#include "model/Element.h"
#include "model/Sequence.h"
#include "persist/DocumentFile.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// What an import makes of a source: one or more diagrams, none of them laid
// out or saved yet, and what the import could only approximate (German, one
// note a line, for the user).
struct ImportedDiagrams {
    std::vector<std::unique_ptr<TDocument>> Diagrams;
    QStringList Notes;
};

// Helpers the readers share to build diagrams that the document file can
// hold: texts cut to its 255 characters a line, at most MaxCount lines and
// elements, child sequences never empty and never deeper than MaxNestingDepth.
namespace import {

// A text as element lines: split at line breaks, each line cut into pieces of
// at most 255 characters.
QStringList TextLines(const QString& text);
// A single-line text (title, case label) cut to 255 characters.
QString OneLine(const QString& text);

// A simple element (statement, call, exit) holding the lines.
std::unique_ptr<TElement> MakeSimple(ElementKind kind, const QStringList& lines);

// Fills the child sequences of compound elements. A sequence left empty gets
// the empty statement block, as every new branch has.
class SequenceBuilder {
public:
    SequenceBuilder();
    void Add(std::unique_ptr<TElement> e);
    int Count() const { return seq_->Count(); }
    bool IsEmpty() const { return seq_->IsEmpty(); }
    TElement& Last() { return seq_->At(seq_->Count() - 1); }
    std::unique_ptr<TElement> TakeLast() { return seq_->Take(seq_->Count() - 1); }
    // The finished sequence; where stands for the place in the source that
    // made a sequence too long ("Zeile 12", "Element <case>").
    std::unique_ptr<TStruktogramm> Finish(const QString& where);

private:
    std::unique_ptr<TStruktogramm> seq_;
};

// Compound elements over finished sequences.
std::unique_ptr<TElement> MakeIf(const QStringList& condition, std::unique_ptr<TStruktogramm> yes,
                                 std::unique_ptr<TStruktogramm> no);
std::unique_ptr<TElement> MakeLoop(ElementKind kind, const QStringList& text, std::unique_ptr<TStruktogramm> body);
std::unique_ptr<TElement> MakeCase(const QStringList& selector, const QStringList& labels,
                                   std::vector<std::unique_ptr<TStruktogramm>> branches, bool hasOtherwise);

// Throws the DocumentError for a child sequence nested deeper than the file
// allows; depth counts as the document file counts it (the diagram's own
// sequence is 0).
void CheckDepth(int depth, const QString& where);

// A new document with the title and comment, holding the sequence.
std::unique_ptr<TDocument> MakeDocument(const QString& title, const QStringList& comment,
                                        std::unique_ptr<TStruktogramm> diagram);

// Hands an imported diagram to the document of a window: sequence, title,
// comment and names; the elements take their line heights anew from the
// active measuring context.
void MoveDiagramInto(TDocument& from, TDocument& into);

// A DocumentError whose message names the place first: "Zeile 3: ...".
[[noreturn]] void Fail(const QString& where, const QString& what,
                       DocumentError::Reason reason = DocumentError::Reason::BadCount);

} // namespace import

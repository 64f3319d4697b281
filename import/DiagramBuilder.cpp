#include "DiagramBuilder.h"

#include "model/Case.h"
#include "model/Decision.h"
#include "model/Loops.h"
#include "model/StorableText.h"
#include "persist/DocumentFile.h"
#include "persist/FieldLimits.h"

namespace import {

namespace {

QStringList Capped(QStringList lines, const QString& what)
{
    if (lines.size() > MaxCount)
        Fail(what, QStringLiteral("Ein Text hat mehr als %1 Zeilen.").arg(MaxCount));
    return lines;
}

} // namespace

QStringList TextLines(const QString& text)
{
    QStringList out;
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : normal.split(QLatin1Char('\n'))) {
        if (line.size() <= MaxStringLength) {
            out << line;
            continue;
        }
        for (qsizetype at = 0; at < line.size(); at += MaxStringLength)
            out << line.mid(at, MaxStringLength);
        if (out.size() > MaxCount)
            break;
    }
    return out;
}

QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (line.size() > MaxStringLength)
        line = line.left(MaxStringLength - 1) + QChar(0x2026);
    return line;
}

std::unique_ptr<TElement> MakeSimple(ElementKind kind, const QStringList& lines)
{
    auto e = CreateElement(kind);
    e->Lines = StorableLines(lines);
    return e;
}

SequenceBuilder::SequenceBuilder()
    : seq_(std::make_unique<TStruktogramm>())
{
}

void SequenceBuilder::Add(std::unique_ptr<TElement> e) { seq_->Append(std::move(e)); }

std::unique_ptr<TStruktogramm> SequenceBuilder::Finish(const QString& where)
{
    if (seq_->Count() > MaxCount)
        Fail(where, QStringLiteral("Eine Folge hat mehr als %1 Elemente.").arg(MaxCount));
    for (int i = 0; i < seq_->Count(); ++i)
        Capped(seq_->At(i).Lines, where);
    if (seq_->IsEmpty())
        seq_->Append(CreateElement(ElementKind::Block));
    seq_->Modified = false;
    return std::move(seq_);
}

std::unique_ptr<TElement> MakeIf(const QStringList& condition, std::unique_ptr<TStruktogramm> yes,
                                 std::unique_ptr<TStruktogramm> no)
{
    auto d = std::make_unique<TIf>();
    d->Lines = StorableLines(Capped(condition, QString()));
    d->YesBranch = std::move(yes);
    d->NoBranch = std::move(no);
    return d;
}

std::unique_ptr<TElement> MakeLoop(ElementKind kind, const QStringList& text, std::unique_ptr<TStruktogramm> body)
{
    auto e = CreateElement(kind);
    auto& loop = static_cast<TLoop&>(*e);
    loop.Lines = kind == ElementKind::Endlos ? QStringList() : StorableLines(Capped(text, QString()));
    loop.Body = std::move(body);
    return e;
}

std::unique_ptr<TElement> MakeCase(const QStringList& selector, const QStringList& labels,
                                   std::vector<std::unique_ptr<TStruktogramm>> branches, bool hasOtherwise)
{
    auto c = std::make_unique<TCase>();
    c->Lines = StorableLines(Capped(selector, QString()));
    c->Labels = StorableLines(labels);
    if (branches.empty()) {
        branches.push_back(SequenceBuilder().Finish(QString()));
        c->Labels = QStringList{hasOtherwise ? QStringLiteral("sonst") : QString()};
    }
    c->Branches = std::move(branches);
    c->HasOtherwise = hasOtherwise;
    c->CaseCount = static_cast<std::int16_t>(c->Branches.size());
    return c;
}

void CheckDepth(int depth, const QString& where)
{
    if (depth > MaxNestingDepth)
        Fail(where, QStringLiteral("Die Anweisungen sind tiefer als %1 Ebenen geschachtelt; "
                                   "so tief kann ein Struktogramm nicht sein.")
                        .arg(MaxNestingDepth),
             DocumentError::Reason::TooDeep);
}

std::unique_ptr<TDocument> MakeDocument(const QString& title, const QStringList& comment,
                                        std::unique_ptr<TStruktogramm> diagram)
{
    auto doc = std::make_unique<TDocument>();
    // What the window shows of an imported text is what its file will hold.
    doc->Title = StorableLine(OneLine(title));
    doc->Comment = StorableLines(comment.mid(0, MaxCount));
    diagram->Left = doc->Struktogramm->Left;
    diagram->Top = doc->Struktogramm->Top;
    diagram->Modified = false;
    doc->Struktogramm = std::move(diagram);
    return doc;
}

namespace {

void Remeasure(TStruktogramm& s)
{
    for (int i = 0; i < s.Count(); ++i) {
        TElement& e = s.At(i);
        e.SetFont(e.Font);
        for (int c = 0; c < e.ChildCount(); ++c)
            Remeasure(e.Child(c));
    }
}

} // namespace

void MoveDiagramInto(TDocument& from, TDocument& into)
{
    const bool modified = from.IsModified();
    into.Title = std::move(from.Title);
    into.Comment = std::move(from.Comment);
    into.FileDir = std::move(from.FileDir);
    into.FileName = std::move(from.FileName);
    into.HasFileName = from.HasFileName;
    into.Struktogramm = std::move(from.Struktogramm);
    from.Struktogramm = std::make_unique<TStruktogramm>();
    Remeasure(*into.Struktogramm);
    into.Struktogramm->Modified = modified;
}

void Fail(const QString& where, const QString& what, DocumentError::Reason reason)
{
    throw DocumentError(where.isEmpty() ? what : QStringLiteral("%1: %2").arg(where, what), reason);
}

} // namespace import

// A randomized run of the real main window: random tools, clicks, drags,
// keys, menu commands, dialogs and files, checked after every step.
//
//   qb_monkey [--seed N] [--steps M] [--replay FILE] [--save FILE]
//
// A step is a line of six numbers (its kind and five random values); what it
// does depends on the state it meets, so a step list replays exactly. A
// failure prints the seed, the step and the message, writes the steps run so
// far (to --save, default monkey-SEED.steps) and exits with 1; a step that
// takes longer than 60 seconds stops the run with 3.
#include "app/AboutBox.h"
#include "app/CaseDialog.h"
#include "app/CaseEditDialog.h"
#include "app/FormatBlockDialog.h"
#include "app/FormatStrukDialog.h"
#include "app/MainWindow.h"
#include "app/PrintCancelDialog.h"
#include "model/Document.h"
#include "model/ModelGlobals.h"
#include "persist/DocumentFile.h"
#include "platform/Questions.h"
#include "window/BlockTextDialog.h"
#include "window/DiagramWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using Step = std::array<long long, 6>;

enum Kind { Tool, Drag, Press, Release, Key, CommandStep, WindowStep, TypeText, KindCount };

struct Failure {
    QString message;
};

// The random source of the questions and dialogs: the step's own values
// first, so that a replay answers alike.
struct Dice {
    std::mt19937_64 rng;
    int Roll(int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned long long>(n)); }
};

class MonkeyQuestions final : public pf::Questions {
public:
    MonkeyQuestions(Dice& dice, const QString& folder)
        : dice_(dice)
        , folder_(folder)
    {
        pf::SetUserQuestions(this);
    }
    ~MonkeyQuestions() override { pf::SetUserQuestions(nullptr); }

    pf::Answer AskYesNoCancel(QWidget*, const QString&) override
    {
        return static_cast<pf::Answer>(dice_.Roll(3));
    }
    void ShowError(QWidget*, const QString&) override {}
    QString AskSaveFileName(QWidget*, const QString&) override
    {
        switch (dice_.Roll(4)) {
        case 0:
            return QString(); // cancelled
        case 1:
            return folder_ + QStringLiteral("/fehlt/ordner/X.STR"); // a folder that is not there
        default:
            return folder_ + QStringLiteral("/D%1.STR").arg(dice_.Roll(4));
        }
    }
    QStringList AskOpenFileNames(QWidget*, const QString&) override
    {
        switch (dice_.Roll(4)) {
        case 0:
            return {};
        case 1:
            return {folder_ + QStringLiteral("/nicht-da.STR")};
        case 2: {
            // A damaged file: a saved one cut short, or bytes of no diagram.
            const QString damaged = folder_ + QStringLiteral("/kaputt.STR");
            QFile f(damaged);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray("STRUKTOGRAMM").repeated(dice_.Roll(5)));
            return {damaged};
        }
        default:
            return {folder_ + QStringLiteral("/D%1.STR").arg(dice_.Roll(4))};
        }
    }
    QStringList AskImportFileNames(QWidget*) override { return {}; }
    void ShowNote(QWidget*, const QString&) override {}

    // Fills the dialog's fields at random and presses OK or Abbruch; the
    // printer's dialogs are always cancelled (nothing is printed).
    int RunDialog(QDialog& dialog) override
    {
        if (qobject_cast<QPrintDialog*>(&dialog) || qobject_cast<QPageSetupDialog*>(&dialog))
            return QDialog::Rejected;
        dialog.show();
        for (QSpinBox* box : dialog.findChildren<QSpinBox*>())
            if (box->isEnabled() && dice_.Roll(3) == 0)
                box->setValue(box->minimum() + dice_.Roll(box->maximum() - box->minimum() + 1));
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isEnabled() && dice_.Roll(4) == 0)
                box->click();
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (edit->isEnabled() && !edit->isReadOnly() && dice_.Roll(4) == 0)
                edit->setText(dice_.Roll(2) ? QStringLiteral("x") : QString::number(dice_.Roll(3000)));
        dialog.setResult(QDialog::Rejected);
        if (dice_.Roll(2) == 0) {
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
                    button->click();
                    break;
                }
        }
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }

private:
    Dice& dice_;
    QString folder_;
};

bool Holds(const TStruktogramm& seq, const void* p, bool sequence)
{
    if (sequence && &seq == p)
        return true;
    for (int i = 0; i < seq.Count(); ++i) {
        const TElement& e = seq.At(i);
        if (!sequence && &e == p)
            return true;
        for (int c = 0; c < e.ChildCount(); ++c)
            if (Holds(e.Child(c), p, sequence))
                return true;
    }
    return false;
}

// The document as a file holds it, without selection marks: a copy is laid
// out and written, the window's document stays as it is.
QByteArray Canonical(const TDocument& doc)
{
    TDocument copy;
    DocumentState::CopyOf(doc).Install(copy);
    copy.Struktogramm->DeselectAll();
    copy.Struktogramm->Layout();
    return WriteDocument(copy);
}

class Monkey {
public:
    Monkey(unsigned long long seed, const QString& folder)
        : questions_(dice_, folder)
        , folder_(folder)
    {
        dice_.rng.seed(seed);
        forms_.AboutBox = new TAboutBox(&form_);
        forms_.EditDlg = new TEditDlg(&form_);
        forms_.FormatBlockDlg = new TFormatBlockDlg(&form_);
        forms_.CaseDlg = new TCaseDlg(&form_);
        forms_.CaseEditDlg = new TCaseEditDlg(&form_);
        forms_.FormatStrukDlg = new TFormatStrukDlg(&form_);
        forms_.PrintCancelDlg = new TPrintCancelDlg(&form_);
        form_.SetForms(forms_);
        form_.resize(1000, 760);
        form_.show();
        QApplication::processEvents();
    }

    void Run(const Step& s)
    {
        dice_.rng.seed(static_cast<unsigned long long>(s[5]));
        TMDIChild* w = form_.ActiveDiagramWindow();
        const bool checkUndo = w && !w->TextMode;
        QByteArray before;
        unsigned long long records = 0;
        if (checkUndo) {
            before = Canonical(w->Document());
            records = w->Document().History.Records();
        }
        Perform(s);
        QApplication::processEvents();
        CheckPointers();
        if (checkUndo && form_.ActiveDiagramWindow() == w && !w->TextMode && IsOpen(w) &&
            w->Document().History.Records() == records + 1)
            CheckUndo(*w, before);
        CheckSavedFiles();
    }

private:
    bool IsOpen(TMDIChild* w) const
    {
        const auto windows = form_.DiagramWindows();
        return std::find(windows.begin(), windows.end(), w) != windows.end();
    }

    QPoint RandomPoint(TMDIChild& w, long long a, long long b) const
    {
        // Mostly inside the viewport, now and then outside it.
        const int width = std::max(1, w.viewport()->width());
        const int height = std::max(1, w.viewport()->height());
        return QPoint(static_cast<int>(a % (width + 80)) - 40, static_cast<int>(b % (height + 80)) - 40);
    }

    void Perform(const Step& s)
    {
        TMDIChild* w = form_.ActiveDiagramWindow();
        switch (static_cast<Kind>(s[0] % KindCount)) {
        case Tool:
            form_.PaletteAction(static_cast<int>(s[1] % 10)).trigger();
            return;
        case Drag:
        case Press:
        case Release: {
            if (!w)
                return;
            const Qt::MouseButton button = s[4] % 3 == 0 ? Qt::RightButton : Qt::LeftButton;
            const QPoint p = RandomPoint(*w, s[1], s[2]);
            QWidget* vp = w->viewport();
            if (s[0] % KindCount == Release) {
                QTest::mouseRelease(vp, button, Qt::NoModifier, p);
            } else {
                QTest::mousePress(vp, button, Qt::NoModifier, p);
                if (s[0] % KindCount == Drag) {
                    const QPoint q = RandomPoint(*w, s[3], s[1] + s[2]);
                    QTest::mouseMove(vp, (p + q) / 2);
                    QTest::mouseMove(vp, q);
                    if (IsOpen(w))
                        QTest::mouseRelease(vp, button, Qt::NoModifier, q);
                }
            }
            return;
        }
        case Key: {
            static const int keys[] = {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Home,   Qt::Key_End,    Qt::Key_Left,   Qt::Key_Right,
                                       Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Z,      Qt::Key_Y,
                                       Qt::Key_X,      Qt::Key_C,      Qt::Key_V,      Qt::Key_A,
                                       Qt::Key_G,      Qt::Key_S,      Qt::Key_N,      Qt::Key_W,
                                       Qt::Key_Plus,   Qt::Key_Minus,  Qt::Key_Return, Qt::Key_B};
            const int key = keys[s[1] % std::size(keys)];
            Qt::KeyboardModifiers mods = s[2] % 2 ? Qt::ControlModifier : Qt::NoModifier;
            if (s[3] % 5 == 0)
                mods |= Qt::ShiftModifier;
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&form_);
            QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
            return;
        }
        case CommandStep: {
            std::vector<QAction*> enabled;
            for (const CommandRow& row : CommandTable()) {
                const QString name = QLatin1String(row.Name);
                // Ending the program and the help windows are left out.
                if (name == QLatin1String("FileExitItem") || name.startsWith(QLatin1String("Help")))
                    continue;
                QAction& a = form_.CommandAction(row.Id);
                if (a.isEnabled())
                    enabled.push_back(&a);
            }
            if (!enabled.empty())
                enabled[static_cast<std::size_t>(s[1]) % enabled.size()]->trigger();
            return;
        }
        case WindowStep: {
            auto subs = form_.MdiArea().subWindowList();
            if (subs.isEmpty() || s[1] % 6 == 0) {
                form_.FileNew();
                return;
            }
            QMdiSubWindow* sub = subs[static_cast<int>(s[2] % subs.size())];
            switch (s[3] % 4) {
            case 0:
                sub->showMinimized();
                break;
            case 1:
                sub->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                break;
            default:
                form_.MdiArea().setActiveSubWindow(sub);
                break;
            }
            return;
        }
        case TypeText:
            if (forms_.EditDlg->isVisible()) {
                forms_.EditDlg->Memo->insertPlainText(s[1] % 3 == 0 ? QStringLiteral("\n") : QStringLiteral("ab"));
                if (s[2] % 4 == 0)
                    forms_.EditDlg->OKBtn->click();
                else if (s[2] % 4 == 1)
                    forms_.EditDlg->CancelBtn->click();
            }
            return;
        case KindCount:
            return;
        }
    }

    void CheckPointers() const
    {
        for (TMDIChild* w : form_.DiagramWindows()) {
            const TStruktogramm& top = w->Struktogramm();
            if (w->SelectionSequence && !Holds(top, w->SelectionSequence, true))
                throw Failure{QStringLiteral("SelectionSequence points outside its diagram")};
            if (w->TextElement && !Holds(top, w->TextElement, false))
                throw Failure{QStringLiteral("TextElement points outside its diagram")};
        }
    }

    void CheckUndo(TMDIChild& w, const QByteArray& before) const
    {
        const QByteArray after = Canonical(w.Document());
        w.Undo();
        if (Canonical(w.Document()) != before)
            throw Failure{QStringLiteral("undo did not bring back the document before the step")};
        w.Redo();
        if (Canonical(w.Document()) != after)
            throw Failure{QStringLiteral("redo did not bring back the document after the step")};
    }

    // Every diagram saved into the folder loads again and writes the same bytes.
    void CheckSavedFiles() const
    {
        for (int i = 0; i < 4; ++i) {
            const QString path = folder_ + QStringLiteral("/D%1.STR").arg(i);
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            TDocument doc;
            try {
                ReadDocument(bytes, doc);
            } catch (const std::exception&) {
                throw Failure{QStringLiteral("a saved file does not load: ") + path};
            }
            if (WriteDocument(doc) != bytes)
                throw Failure{QStringLiteral("a saved file does not write the same bytes again: ") + path};
        }
    }

    Dice dice_;
    MonkeyQuestions questions_;
    QString folder_;
    TMainForm form_;
    TForms forms_;
};

std::vector<Step> ReadSteps(const QString& path)
{
    std::vector<Step> steps;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return steps;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 6 || parts[0].startsWith(QLatin1Char('#')))
            continue;
        Step s{};
        for (int i = 0; i < 6; ++i)
            s[static_cast<std::size_t>(i)] = parts[i].toLongLong();
        steps.push_back(s);
    }
    return steps;
}

void WriteSteps(const QString& path, unsigned long long seed, const std::vector<Step>& steps)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&f);
    out << "# seed " << seed << "\n";
    for (const Step& s : steps)
        out << s[0] << ' ' << s[1] << ' ' << s[2] << ' ' << s[3] << ' ' << s[4] << ' ' << s[5] << "\n";
}

std::atomic<long long> stepStarted{0}; // steady-clock seconds; 0 between steps
std::atomic<bool> finished{false};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    unsigned long long seed = std::random_device{}();
    int count = 500;
    QString replay;
    QString save;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toULongLong();
        else if (args[i] == QLatin1String("--steps"))
            count = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--replay"))
            replay = args[i + 1];
        else if (args[i] == QLatin1String("--save"))
            save = args[i + 1];
    }
    if (save.isEmpty())
        save = QStringLiteral("monkey-%1.steps").arg(seed);

    std::vector<Step> steps = replay.isEmpty() ? std::vector<Step>{} : ReadSteps(replay);
    if (replay.isEmpty()) {
        std::mt19937_64 rng(seed);
        for (int i = 0; i < count; ++i) {
            Step s{};
            for (auto& v : s)
                v = static_cast<long long>(rng() >> 2);
            steps.push_back(s);
        }
    }

    QTemporaryDir dir;
    ResetSelectionGlobals();
    Monkey monkey(seed, dir.path());
    std::vector<Step> done;
    std::thread watchdog([&] {
        using namespace std::chrono;
        while (!finished) {
            std::this_thread::sleep_for(milliseconds(500));
            const long long started = stepStarted;
            const long long now = duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
            if (started != 0 && now - started > 60) {
                std::fprintf(stderr, "monkey: seed %llu, step %zu hangs for more than 60 s\n", seed, done.size());
                WriteSteps(save, seed, done);
                std::_Exit(3);
            }
        }
    });
    int result = 0;
    for (const Step& s : steps) {
        done.push_back(s);
        stepStarted = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count();
        try {
            monkey.Run(s);
        } catch (const Failure& f) {
            std::fprintf(stderr, "monkey: seed %llu, step %zu (%lld %lld %lld %lld %lld %lld): %s\n", seed,
                         done.size(), s[0], s[1], s[2], s[3], s[4], s[5], qPrintable(f.message));
            WriteSteps(save, seed, done);
            std::fprintf(stderr, "monkey: steps written to %s\n", qPrintable(save));
            result = 1;
            break;
        }
        stepStarted = 0;
    }
    finished = true;
    watchdog.join();
    if (result == 0)
        std::printf("monkey: seed %llu, %zu steps passed\n", seed, done.size());
    return result;
}

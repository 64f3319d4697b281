#include "MainWindow.h"
#include "platform/Questions.h"

#include "CaseDialog.h"
#include "Clock.h"
#include "Settings.h"
#include "ZoomText.h"
#include "model/Document.h"
#include "persist/RecoveryStore.h"
#include "window/DiagramWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>


// The icons live in this static library; nothing else would pull them in.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace {

const char* const HintProperty = "quelbrixHint";

QIcon IconOf(const char* name) { return QIcon(QStringLiteral(":/icons/") + QLatin1String(name)); }

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    InitIconResources();
    setWindowTitle(QStringLiteral("Quelbrix"));
    setContextMenuPolicy(Qt::NoContextMenu); // no tool-bar switches: the bars are always there
    setAcceptDrops(true);                    // diagram files dropped on the window open
    move(197, 140);
    resize(552, 498);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);

    BuildMenus();
    OperatorSymbols = CommandAction(Command::FormatOperatorSymbols).isChecked();
    BuildSpeedBar();
    BuildPalette();
    BuildStatusLine();
    recent_.Load(*ProgramSettings());
    UpdateRecentFileMenu();

    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandStates(); });
    SelectTool(ToolSelect);
    newFileCounter_ = 0;
    UpdateClock();
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("Timer1"));
    clock_->setInterval(ClockIntervalMs);
    connect(clock_, &QTimer::timeout, this, &TMainForm::TimerSignal);
    clock_->start();
    UpdateCommandStates();
}

void TMainForm::ShowOnScreen()
{
    // A window of today's screen rather than the few hundred pixels of the
    // frame's design; never larger than the screen's free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        const QSize wanted(std::min(free.width() * 4 / 5, 1400), std::min(free.height() * 17 / 20, 1000));
        resize(wanted.expandedTo(size()).boundedTo(free.size()));
        move(free.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

TMainForm::~TMainForm()
{
    // The diagram windows go first, while this window is still whole: they
    // report to their host as they are destroyed.
    destroying_ = true;
    // Nothing may call back into this window once its own part is gone: the
    // base class still hides and closes the children (a zoom box losing the
    // focus reports its text then).
    disconnect(focusConnection_);
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    std::unique_ptr<QWidget> area(takeCentralWidget());
}

void TMainForm::BuildMenus()
{
    std::map<Menu, QMenu*> menus;
    for (Menu m : {Menu::File, Menu::Edit, Menu::Format, Menu::Window, Menu::Help})
        menus[m] = menuBar()->addMenu(MenuCaption(m));
    for (const CommandRow& row : CommandTable()) {
        QMenu* menu = menus.at(row.InMenu);
        if (row.SeparatorBefore)
            menu->addSeparator();
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(row.Name));
        if (row.AlsoKey.isEmpty())
            action->setShortcut(row.Key);
        else
            action->setShortcuts({row.Key, row.AlsoKey});
        action->setStatusTip(QString::fromUtf8(row.Hint));
        action->setIconVisibleInMenu(false);
        // Every command finds the text typed into the block text dialog in
        // its element, whichever document it acts on.
        if (row.Setting) {
            action->setCheckable(true);
            action->setChecked(
                ProgramSettings()->value(QLatin1String(row.Setting), row.SettingDefault).toBool());
            const QString key = QLatin1String(row.Setting);
            connect(action, &QAction::toggled, this, [this, key, handler = row.Handler](bool on) {
                StorePendingText();
                ProgramSettings()->setValue(key, on);
                if (handler)
                    (this->*handler)();
            });
        } else {
            connect(action, &QAction::triggered, this, [this, handler = row.Handler] {
                StorePendingText();
                (this->*handler)();
            });
        }
        menu->addAction(action);
        commandActions_[row.Id] = action;
        SetCommandCaption(row.Id, QString::fromUtf8(row.Caption));
    }
    for (const auto& [menu, widget] : menus)
        connect(widget, &QMenu::aboutToHide, this, [this] { ShowHint(QString()); });

    // The recent files above "Beenden" and its separator, the diagram
    // windows at the end of "Fenster"; each list with a separator of its own.
    fileMenu_ = menus.at(Menu::File);
    windowMenu_ = menus.at(Menu::Window);
    const QList<QAction*> fileItems = fileMenu_->actions();
    const auto exitAt = fileItems.indexOf(&CommandAction(Command::FileExit));
    recentSeparator_ = new QAction(this);
    recentSeparator_->setSeparator(true);
    fileMenu_->insertAction(fileItems.at(exitAt > 0 && fileItems.at(exitAt - 1)->isSeparator() ? exitAt - 1 : exitAt),
                            recentSeparator_);
    windowSeparator_ = windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowList);
}

void TMainForm::SetCommandCaption(Command id, const QString& caption)
{
    // The short-cut column shows the key's German name exactly as written in
    // the table, whatever the translation of the key names says.
    const QString keyText = QString::fromUtf8(RowOf(id).KeyText);
    CommandAction(id).setText(keyText.isEmpty() ? caption : caption + QLatin1Char('\t') + keyText);
}

QString TMainForm::CommandCaption(Command id) const
{
    return CommandAction(id).text().section(QLatin1Char('\t'), 0, 0);
}

void TMainForm::BuildSpeedBar()
{
    auto* bar = addToolBar(QStringLiteral("Symbolleiste"));
    bar->setObjectName(QStringLiteral("SpeedBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    for (const SpeedBarRow& row : SpeedBarTable()) {
        if (row.SeparatorBefore)
            bar->addSeparator();
        const QString hint = QString::fromUtf8(row.Hint);
        QWidget* widget = nullptr;
        if (row.Kind == SpeedKind::ZoomBox) {
            zoomBox_ = new QComboBox(bar);
            zoomBox_->setEditable(true);
            zoomBox_->setInsertPolicy(QComboBox::NoInsert);
            zoomBox_->setCompleter(nullptr);
            zoomBox_->addItems({QStringLiteral("10 %"), QStringLiteral("25 %"), QStringLiteral("33 %"),
                                QStringLiteral("50 %"), QStringLiteral("66 %"), QStringLiteral("75 %"),
                                QStringLiteral("100 %"), QStringLiteral("150 %"), QStringLiteral("200 %"),
                                QStringLiteral("300 %"), QStringLiteral("400 %")});
            zoomBox_->insertSeparator(zoomBox_->count());
            for (const QString& fit : ZoomFitEntries())
                zoomBox_->addItem(fit);
            zoomBox_->setMaxVisibleItems(zoomBox_->count());
            zoomBox_->setCurrentIndex(6);
            zoomBox_->setEditText(ZoomBoxText(100));
            zoomBox_->setMinimumContentsLength(6);
            zoomBox_->setObjectName(QLatin1String(row.Name));
            zoomBox_->setToolTip(HintShortPart(hint));
            connect(zoomBox_, qOverload<int>(&QComboBox::activated), this, &TMainForm::ZoomBoxChosen);
            connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this, &TMainForm::ZoomBoxKey);
            bar->addWidget(zoomBox_);
            widget = zoomBox_;
        } else {
            QAction& action = CommandAction(*row.Runs);
            action.setIcon(IconOf(row.Icon));
            action.setToolTip(HintShortPart(hint));
            action.setIconText(HintShortPart(hint));
            if (row.Kind == SpeedKind::Toggle) {
                // The button stays down while the command's mode lasts; the
                // menu item only changes its caption, so the button is not
                // the action's own (that would put a check mark into the menu).
                pasteButton_ = new QToolButton(bar);
                pasteButton_->setCheckable(true);
                pasteButton_->setAutoRaise(true);
                pasteButton_->setIcon(action.icon());
                pasteButton_->setToolTip(action.toolTip());
                pasteButton_->setEnabled(action.isEnabled());
                connect(&action, &QAction::enabledChanged, pasteButton_, &QWidget::setEnabled);
                connect(pasteButton_, &QToolButton::clicked, &action, &QAction::trigger);
                bar->addWidget(pasteButton_);
                widget = pasteButton_;
            } else {
                bar->addAction(&action);
                widget = bar->widgetForAction(&action);
            }
            widget->setObjectName(QLatin1String(row.Name));
        }
        GiveHint(widget, hint);
    }
}

void TMainForm::BuildPalette()
{
    auto* bar = new QToolBar(QStringLiteral("Werkzeuge"), this);
    bar->setObjectName(QStringLiteral("ToolPalette"));
    bar->setOrientation(Qt::Vertical);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    addToolBar(Qt::LeftToolBarArea, bar);
    palette_ = new QActionGroup(this);
    palette_->setExclusive(true);
    for (const PaletteRow& row : PaletteTable()) {
        const QString hint = QString::fromUtf8(row.Hint);
        auto* action = new QAction(IconOf(row.Icon), hint, palette_);
        action->setObjectName(QLatin1String(row.Name));
        action->setCheckable(true);
        action->setToolTip(hint);
        bar->addAction(action);
        GiveHint(bar->widgetForAction(action), hint);
        paletteActions_.push_back(action);
    }
    connect(palette_, &QActionGroup::triggered, this, &TMainForm::ToolbarClick);
}

void TMainForm::BuildStatusLine()
{
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    timePanel_ = new QLabel(this);
    timePanel_->setObjectName(QStringLiteral("TimePanel"));
    timePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    timePanel_->setAlignment(Qt::AlignCenter);
    timePanel_->setMinimumWidth(timePanel_->fontMetrics().horizontalAdvance(QStringLiteral("00 : 00")) + 12);
    statusBar()->addWidget(statusLine_, 1);
    statusBar()->addPermanentWidget(timePanel_);
    statusBar()->setSizeGripEnabled(true);
}

void TMainForm::GiveHint(QWidget* widget, const QString& hint)
{
    widget->setProperty(HintProperty, hint);
    widget->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant hint = watched->property(HintProperty);
    if (hint.isValid()) {
        switch (event->type()) {
        case QEvent::Enter:
            ShowHint(hint.toString());
            break;
        case QEvent::Leave:
            ShowHint(QString());
            break;
        case QEvent::StatusTip: // a button's action would show the menu's hint
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::ShowHint(const QString& hint)
{
    const QString text = HintLongPart(hint);
    statusLine_->setText(text.isEmpty() ? RestingStatus() : text);
}

QString TMainForm::RestingStatus() const
{
    const TMDIChild* w = ActiveDiagramWindow();
    return w && w->Document().Overflow().Any() ? SheetOverflowMessage() : QString();
}

void TMainForm::RefreshRestingStatus()
{
    // Only where no hint is showing.
    const QString shown = statusLine_->text();
    if (shown.isEmpty() || shown == SheetOverflowMessage())
        statusLine_->setText(RestingStatus());
}

void TMainForm::SheetOverflowChanged(TMDIChild&) { RefreshRestingStatus(); }

QString SheetOverflowMessage()
{
    return QStringLiteral("Das Struktogramm ist größer als das Blatt – Format › Auf Seite einpassen");
}

void TMainForm::UpdateClock() { timePanel_->setText(ClockText(QTime::currentTime())); }

void TMainForm::TimerSignal() { UpdateClock(); }

// The case creation dialog.

std::optional<CaseShape> TMainForm::AskCaseShape()
{
    if (!forms_.CaseDlg || pf::UserQuestions().RunDialog(*forms_.CaseDlg) != QDialog::Accepted)
        return std::nullopt;
    const CaseShape shape = forms_.CaseDlg->Shape();
    if (shape.CaseCount < 2)
        return std::nullopt;
    return shape;
}


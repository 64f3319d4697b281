#include "HelpMemo.h"

#include <QPlainTextEdit>
#include <QStringList>

QPlainTextEdit* MakeHelpMemo(const QStringList& lines, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setReadOnly(true);
    memo->setEnabled(false);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = memo->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, pal.color(group, QPalette::Button));
    memo->setPalette(pal);
    const int lineHeight = memo->fontMetrics().lineSpacing();
    memo->setFixedHeight(3 * lineHeight + 2 * memo->frameWidth() + 8);
    return memo;
}

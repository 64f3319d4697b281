#include "TextSampleBox.h"

#include <QPainter>

namespace {
constexpr int kMargin = 4;
}

TextSampleBox::TextSampleBox(Qt::Alignment alignment, QSize size, QWidget* parent)
    : QWidget(parent)
    , alignment_(alignment)
    , size_(size)
{
    setFixedSize(size);
}

void TextSampleBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    p.fillRect(box, Qt::white);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(box);
    QFont f = font();
    f.setItalic(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2), static_cast<int>(alignment_),
               QStringLiteral("Text"));
}

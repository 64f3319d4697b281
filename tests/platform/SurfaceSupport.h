#pragma once

#include "platform/QtSurface.h"
#include "platform/TextMeasurer.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>
#include <memory>

// Every character is 10 units wide; ascent 8, descent 2.
class FixedMeasurer final : public pf::TextMeasurer {
public:
    double advance(const pf::FontRequest&, const QString& text) override { return 10.0 * text.size(); }
    double ascent(const pf::FontRequest&) override { return 8.0; }
    double descent(const pf::FontRequest&) override { return 2.0; }
};

// A white image with a surface painting on it; finish() ends the painting.
struct Canvas {
    explicit Canvas(int w = 200, int h = 200, QColor fill = Qt::white)
        : image(w, h, QImage::Format_RGB32)
    {
        image.fill(fill);
        painter = std::make_unique<QPainter>(&image);
        surface = std::make_unique<pf::QtSurface>(*painter, pf::QtSurface::CapsOf(image, pf::TechRasterDisplay));
    }
    const QImage& finish()
    {
        surface.reset();
        if (painter)
            painter->end();
        return image;
    }
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<pf::QtSurface> surface;
};

inline bool IsInk(QRgb c) { return qGray(c) < 160; }

// Bounding box of the dark pixels; null if there are none.
inline QRect InkBox(const QImage& img)
{
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (IsInk(img.pixel(x, y))) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

inline pf::FontRequest Font(const QString& face, pf::Coord height)
{
    pf::FontRequest f;
    f.faceName = face;
    f.height = height;
    return f;
}

#include "TextMeasurer.h"

#include "QtFont.h"

#include <QFontMetricsF>
#include <QHash>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace pf {

namespace {

struct FontRequestHash {
    std::size_t operator()(const FontRequest& f) const noexcept
    {
        std::size_t h = qHash(f.faceName);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(static_cast<std::uint32_t>(f.height));
        mix(static_cast<std::uint32_t>(f.width));
        mix(static_cast<std::uint32_t>(f.escapement));
        mix(static_cast<std::uint32_t>(f.orientation));
        mix(static_cast<std::uint32_t>(f.weight));
        mix((std::size_t(f.italic) << 0) | (std::size_t(f.underline) << 8) | (std::size_t(f.strikeOut) << 16)
            | (std::size_t(f.charSet) << 24));
        mix((std::size_t(f.outPrecision) << 0) | (std::size_t(f.clipPrecision) << 8)
            | (std::size_t(f.quality) << 16) | (std::size_t(f.pitchAndFamily) << 24));
        return h;
    }
};

// Measures with Qt's unhinted metrics of the font at its em height in logical
// units. Layout asks for the same few fonts and strings over and over, so the
// font objects and every measured advance are kept.
class QtFontMeasurer final : public TextMeasurer {
public:
    double advance(const FontRequest& font, const QString& text) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        Face& f = face(font);
        const auto it = f.advances.constFind(text);
        if (it != f.advances.constEnd())
            return it.value();
        if (cachedAdvances_ >= MaxCachedAdvances) {
            for (auto& entry : faces_)
                entry.second->advances.clear();
            cachedAdvances_ = 0;
        }
        const double w = f.metrics.horizontalAdvance(ToDisplayText(font, text)) * f.scale;
        f.advances.insert(text, w);
        ++cachedAdvances_;
        return w;
    }

    double ascent(const FontRequest& font) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return face(font).ascent;
    }

    double descent(const FontRequest& font) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return face(font).descent;
    }

private:
    static constexpr std::size_t MaxCachedAdvances = 200000;
    static constexpr std::size_t MaxFaces = 512;

    struct Face {
        explicit Face(const QtFontForm& form)
            : metrics(form.font)
            , scale(form.scale)
            , ascent(metrics.ascent() * form.scale)
            , descent(metrics.descent() * form.scale)
        {
        }
        QFontMetricsF metrics;
        double scale;
        double ascent;
        double descent;
        QHash<QString, double> advances;
    };

    Face& face(const FontRequest& font)
    {
        if (last_ && font == lastRequest_)
            return *last_;
        auto it = faces_.find(font);
        if (it == faces_.end()) {
            if (faces_.size() >= MaxFaces) {
                faces_.clear();
                cachedAdvances_ = 0;
            }
            it = faces_.emplace(font, std::make_unique<Face>(ToQtFontForm(font))).first;
        }
        last_ = it->second.get();
        lastRequest_ = font;
        return *last_;
    }

    std::mutex mutex_;
    std::unordered_map<FontRequest, std::unique_ptr<Face>, FontRequestHash> faces_;
    Face* last_ = nullptr;
    FontRequest lastRequest_;
    std::size_t cachedAdvances_ = 0;
};

} // namespace

TextMeasurer& FontMetricsMeasurer()
{
    // Never destroyed: Qt font objects must not outlive the application object,
    // and a function-local static would be torn down after it.
    static QtFontMeasurer* const measurer = new QtFontMeasurer;
    return *measurer;
}

} // namespace pf

// SPDX-License-Identifier: MIT
#include "Quantize.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace art {

namespace {

using Channels = std::array<int, 4>; // alpha, red, green, blue

// One distinct colour and the number of pixels that have it; the count is its weight in splits and
// means.
struct Colour {
    Channels c;
    qint64 count;
};

Channels Split(QRgb rgb) {
    return {qAlpha(rgb), qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

// Every fully transparent pixel is the same colour, whatever its colour channels say.
QRgb Normalised(QRgb rgb) {
    // ToIndexed applies this both when counting and when mapping, so invisible pixels take up a
    // single palette entry.
    return qAlpha(rgb) == 0 ? 0u : rgb;
}

// A group of colours that will become one palette entry. It must never be empty: WidestChannel
// dereferences its extremes and Mean divides by its pixel count.
struct Box {
    std::vector<Colour> colours;

    // Starting from -1 makes the first channel win even when all ranges are 0; on a tie the
    // earlier channel stays, alpha first.
    size_t WidestChannel(int* range) const {
        size_t best = 0;
        *range = -1;
        for (size_t ch = 0; ch < 4; ++ch) {
            const auto [lo, hi] = std::minmax_element(
                colours.begin(), colours.end(),
                [ch](const Colour& a, const Colour& b) { return a.c[ch] < b.c[ch]; });
            if (hi->c[ch] - lo->c[ch] > *range) {
                *range = hi->c[ch] - lo->c[ch];
                best = ch;
            }
        }
        return best;
    }

    QRgb Mean() const {
        std::array<qint64, 4> sum{};
        qint64 n = 0;
        for (const Colour& col : colours) {
            for (size_t ch = 0; ch < 4; ++ch) {
                sum[ch] += col.c[ch] * col.count;
            }
            n += col.count;
        }
        // Adding n / 2 rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2 = 4.
        const auto avg = [&](size_t ch) { return static_cast<int>((sum[ch] + n / 2) / n); };
        return qRgba(avg(1), avg(2), avg(3), avg(0));
    }
};

// Starts with one box of all colours and splits one box per round until there are maxColours boxes
// or none can be split; each box's mean is then a palette entry.
std::vector<QRgb> MedianCut(std::vector<Colour> colours, int maxColours) {
    std::vector<Box> boxes{Box{std::move(colours)}};
    while (static_cast<int>(boxes.size()) < maxColours) {
        // Split the box whose widest channel spans most, weighted by its pixel count.
        qint64 bestScore = 0;
        size_t bestBox = 0;
        size_t bestChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2) {
                continue;
            }
            int range = 0;
            const size_t ch = boxes[i].WidestChannel(&range);
            qint64 pixels = 0;
            for (const Colour& col : boxes[i].colours) {
                pixels += col.count;
            }
            // A range of 10 over 100 pixels scores 1000 and is split before a range of 200 over 4
            // pixels, which scores 800.
            const qint64 score = static_cast<qint64>(range) * pixels;
            if (score > bestScore) {
                bestScore = score;
                bestBox = i;
                bestChannel = ch;
            }
        }
        // No box holds two differing colours any more, so the palette stays smaller than the
        // limit.
        if (bestScore == 0) {
            break;
        }
        std::vector<Colour>& cs = boxes[bestBox].colours;
        std::stable_sort(cs.begin(), cs.end(), [bestChannel](const Colour& a, const Colour& b) {
            return a.c[bestChannel] < b.c[bestChannel];
        });
        qint64 total = 0;
        for (const Colour& col : cs) {
            total += col.count;
        }
        size_t cut = 1;
        // Moves the cut to where the lower part holds at least half the pixels: counts 2, 3, 4, 1
        // total 10, and the sum reaches 5 at cut = 2. Starting at 1 and stopping before the last
        // colour leaves neither part empty.
        for (qint64 acc = cs[0].count; cut + 1 < cs.size() && acc * 2 < total; ++cut) {
            acc += cs[cut].count;
        }
        Box upper{std::vector<Colour>(cs.begin() + static_cast<std::ptrdiff_t>(cut), cs.end())};
        // Both the copy above and this shortening must come before push_back, which may move the
        // boxes and leave cs dangling.
        cs.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes) {
        palette.push_back(box.Mean());
    }
    return palette;
}

// Returns the index with the smallest squared distance, the lower index on a tie.
int Nearest(const std::vector<QRgb>& palette, QRgb rgb) {
    const Channels p = Split(rgb);
    int best = 0;
    qint64 bestDist = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        const Channels q = Split(palette[i]);
        qint64 d = 0;
        for (size_t ch = 0; ch < 4; ++ch) {
            const qint64 diff = p[ch] - q[ch];
            // Alpha weighs double: a difference of 3 adds 18 in alpha but 9 in red.
            d += diff * diff * (ch == 0 ? 2 : 1);
        }
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace

// Counts the distinct colours, builds a palette from them, then maps each pixel to its nearest
// entry. The limit of 256 matters because indices are stored in one byte.
QImage ToIndexed(const QImage& image, int maxColours) {
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            ++histogram[Normalised(line[x])];
        }
    }
    // In colour order, whatever order the hash visits them in, so that the result is the same
    // on every run.
    std::vector<Colour> colours;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        colours.push_back({Split(it.key()), it.value()});
    }
    std::sort(colours.begin(), colours.end(),
              [](const Colour& a, const Colour& b) { return a.c < b.c; });
    std::vector<QRgb> palette;
    if (static_cast<int>(colours.size()) <= maxColours) {
        for (const Colour& col : colours) {
            palette.push_back(qRgba(col.c[1], col.c[2], col.c[3], col.c[0]));
        }
    } else {
        palette = MedianCut(std::move(colours), maxColours);
    }
    // Must precede the mapping, since the stored indices refer to this order. Alpha is the top
    // byte of a QRgb, so the most transparent entries come first.
    std::sort(palette.begin(), palette.end());

    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    QHash<QRgb, int> cache;
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb rgb = Normalised(line[x]);
            auto it = cache.find(rgb);
            // The palette is scanned once per distinct colour, not once per pixel. With an exact
            // palette the nearest entry is the colour itself, at distance 0.
            if (it == cache.end()) {
                it = cache.insert(rgb, Nearest(palette, rgb));
            }
            dst[x] = static_cast<uchar>(*it);
        }
    }
    return out;
}

} // namespace art

// SPDX-License-Identifier: MIT
#include "Gallery.h"

#include "res/Resources.h"
#include "widgets/CxDialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace gallery {

namespace {

// Photographs widgets and arranges the pictures on a captioned sheet. A Stage holds a hidden
// dialog with a panel-like background; a caller parents a widget to its host, acts on it with the
// mouse helpers and calls Grab, which shows the dialog and lets pending events run first. The
// images return to an Album as rows of tiles. Its Write saves each tile as a PNG and then the
// sheet, which is laid out twice with the same function, once to find the height and once to draw.
constexpr int kMargin = 20;
constexpr int kTitleColumn = 150;
constexpr int kSpacing = 16;
constexpr int kCaptionHeight = 18;
constexpr int kSheetWidth = 1230;
constexpr int kStagePadding = 6;

const QColor kInk(60, 60, 64);
const QColor kCaptionInk(110, 110, 118);

// Makes a file name part: "Off, held" becomes "off-held". Characters outside a-z and 0-9 are lost,
// so titles and captions must differ in letters or digits, or a later tile overwrites an earlier
// file.
QString Slug(const QString& text) {
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
    return text.toLower().replace(other, QStringLiteral("-")).remove(QRegularExpression("^-|-$"));
}

QFont SheetFont(int points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"), points);
    font.setBold(bold);
    return font;
}

// An image's size on the sheet: at a device pixel ratio of 2 (QT_SCALE_FACTOR=2), its pixels
// fill half as much.
QSize LogicalSize(const QImage& image) {
    return image.deviceIndependentSize().toSize();
}

// A tile's width on the sheet: its image or its caption, whichever is wider.
int TileWidth(const Tile& tile) {
    // Measured in the 8 point font Compose draws captions with; the two must stay the same or
    // captions get cut off.
    return std::max(LogicalSize(tile.image).width(),
                    QFontMetrics(SheetFont(8)).horizontalAdvance(tile.caption));
}

// Where each tile of a row goes, wrapping at the sheet's width; returns the row's height.
int LayRow(const Row& row, int top, std::vector<QPoint>* places) {
    int x = kMargin + kTitleColumn;
    int y = top;
    int lineHeight = 0;
    for (const Tile& tile : row.tiles) {
        // Tiles start at x = 170 and must end by 1210. Three tiles 500 wide go to 170 and 686, and
        // the third, due at 1202, wraps. The first tile of a line never wraps, so one wider than
        // 1040 runs over the edge instead of leaving an empty line.
        if (x > kMargin + kTitleColumn && x + TileWidth(tile) > kSheetWidth - kMargin) {
            x = kMargin + kTitleColumn;
            y += lineHeight + kSpacing;
            lineHeight = 0;
        }
        if (places != nullptr) {
            places->emplace_back(x, y);
        }
        x += TileWidth(tile) + kSpacing;
        lineHeight = std::max(lineHeight, LogicalSize(tile.image).height() + kCaptionHeight);
    }
    // A row without tiles still gets the height of one caption.
    return y + std::max(lineHeight, kCaptionHeight) - top;
}

QImage Compose(const QString& title, const std::vector<Row>& rows) {
    int height = kMargin + 34;
    for (const Row& row : rows) {
        // Has to match the drawing loop below, which starts at the same 54 and moves on by the
        // row's height and twice the spacing, with the separator line between.
        height += LayRow(row, height, nullptr) + kSpacing * 2;
    }
    // The sheet has the pixels of the screens the gallery draws for, so that no tile is scaled.
    const qreal ratio = qApp->devicePixelRatio();
    QImage sheet(QSize(kSheetWidth, height + kMargin) * ratio, QImage::Format_RGB32);
    // From here the painter works in logical units: at a ratio of 2 the sheet is 2460 pixels wide,
    // but is still drawn on as 1230.
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(FieldColor());
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kInk);
    painter.setFont(SheetFont(14, true));
    painter.drawText(QPoint(kMargin, kMargin + 18), title);
    int top = kMargin + 34;
    for (const Row& row : rows) {
        std::vector<QPoint> places;
        const int rowHeight = LayRow(row, top, &places);
        // Set again for each row, as the separator of the row before leaves its own colour in the
        // pen.
        painter.setPen(kInk);
        painter.setFont(SheetFont(9, true));
        painter.drawText(QRect(kMargin, top, kTitleColumn - 10, 40), Qt::TextWordWrap, row.title);
        painter.setFont(SheetFont(8));
        painter.setPen(kCaptionInk);
        for (size_t i = 0; i < row.tiles.size(); ++i) {
            const Tile& tile = row.tiles[i];
            // LayRow adds one place per tile in the same order, so both lists share the index.
            painter.drawImage(places[i], tile.image);
            painter.drawText(QRect(places[i].x(),
                                   places[i].y() + LogicalSize(tile.image).height() + 2,
                                   TileWidth(tile), kCaptionHeight - 2),
                             Qt::AlignLeft | Qt::AlignTop, tile.caption);
        }
        top += rowHeight + kSpacing;
        painter.setPen(QColor(200, 200, 204));
        painter.drawLine(kMargin, top, kSheetWidth - kMargin, top);
        top += kSpacing;
    }
    return sheet;
}

} // namespace

QColor FieldColor() {
    // The centre of the plain panel background lies in its light field.
    static const QColor color = [] {
        const QImage panel = res::Picture(250);
        return panel.isNull() ? QColor(226, 226, 228)
                              : QColor(panel.pixel(panel.width() / 2, panel.height() / 2));
    }();
    return color;
}

Album::Album(const QString& folder) : m_dir(folder) {
    // The result is not looked at; a folder that cannot be created shows when Save fails.
    m_dir.mkpath(QStringLiteral("."));
}

void Album::AddRow(Row row) {
    m_rows.push_back(std::move(row));
}

bool Album::Save(const QString& name, const QImage& image) {
    if (!image.save(m_dir.filePath(name + QStringLiteral(".png")))) {
        return false;
    }
    ++m_files;
    return true;
}

bool Album::Write(const QString& sheetTitle) {
    bool ok = true;
    for (const Row& row : m_rows) {
        for (const Tile& tile : row.tiles) {
            // Save stands before "&& ok", so the remaining tiles are still written after one has
            // failed.
            ok = Save(Slug(row.title) + QLatin1Char('-') + Slug(tile.caption), tile.image) && ok;
        }
    }
    return Save(QStringLiteral("sheet"), Compose(sheetTitle, m_rows)) && ok;
}

Stage::Stage(QSize content)
    : m_dialog(std::make_unique<CxDialog>()), m_origin(kStagePadding, kStagePadding) {
    // Padding on both sides: a button of 100 by 28 gets a field of 112 by 40 and sits at (6, 6).
    QImage field(content + QSize(2 * kStagePadding, 2 * kStagePadding), QImage::Format_RGB32);
    field.fill(FieldColor());
    Prepare(field);
}

// Shows a cut-out of the panel. The origin is the negated corner, so adding it to panel
// coordinates gives the place on the stage: with the area at (40, 30), panel point (50, 45)
// becomes (10, 15).
Stage::Stage(QRect area) : m_dialog(std::make_unique<CxDialog>()), m_origin(-area.topLeft()) {
    const QImage panel = res::Picture(250);
    if (panel.isNull()) {
        QImage field(area.size(), QImage::Format_RGB32);
        field.fill(FieldColor());
        Prepare(field);
    } else {
        const qreal ratio = panel.devicePixelRatio();
        // The area is in logical units but copy() counts pixels. At a ratio of 2, an area of 100
        // by 50 at (10, 20) is cut as 200 by 100 pixels from (20, 40).
        QImage part = panel.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
        part.setDevicePixelRatio(ratio);
        Prepare(part);
    }
}

void Stage::Prepare(const QImage& background) {
    m_dialog->SetBackgroundImage(background);
    m_dialog->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    m_dialog->resize(LogicalSize(background));
}

// Defined where CxDialog is a complete type, which the unique_ptr needs to delete it. The widgets
// still parented to the dialog go with it.
Stage::~Stage() = default;

QWidget* Stage::Host() const {
    return m_dialog.get();
}

QImage Missing(QSize size) {
    QImage missing(size, QImage::Format_RGB32);
    missing.fill(FieldColor());
    QPainter painter(&missing);
    painter.setPen(Qt::red);
    // One less each way, since a rectangle's outline is drawn one pixel beyond its width and
    // height.
    painter.drawRect(missing.rect().adjusted(0, 0, -1, -1));
    painter.setFont(SheetFont(8));
    painter.drawText(missing.rect(), Qt::AlignCenter, QStringLiteral("missing"));
    return missing;
}

QImage Stage::Grab() {
    // Only the first grab shows and activates the dialog; later ones keep the focus and the
    // pressed state set up in between.
    if (!m_dialog->isVisible()) {
        m_dialog->show();
        m_dialog->activateWindow();
    }
    Settle();
    return m_dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // A move has no button that caused it, only those held. The last argument but one is the state
    // after the event: left for a press, none for a release.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
} // namespace

void Press(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
}

void Release(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void MoveMouse(QWidget* widget, QPoint at, Qt::MouseButtons held) {
    SendMouse(widget, QEvent::MouseMove, at, held);
}

void Settle() {
    // Handling one event can post others, such as a repaint after a layout, so a single pass may
    // leave some waiting. The fixed number of rounds keeps events that renew themselves from
    // holding it here.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace gallery

// SPDX-License-Identifier: MIT
#pragma once
// The gallery: renders every widget state and every picture of the controller to PNG files,
// so that a person can look at them. Each section is one render function that fills an
// album; the sections are listed in main.cpp.

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class CxDialog;

namespace gallery {

// One rendered state, with the caption shown under it on the contact sheet.
struct Tile {
    QString caption;
    QImage image;
};

// A row of tiles on a contact sheet, under its title.
struct Row {
    QString title;
    std::vector<Tile> tiles;
};

// Writes a section's files: each tile as <row>-<caption>.png and the contact sheet of all
// rows as sheet.png, in the section's folder.
class Album {
public:
    explicit Album(const QString& folder);

    void AddRow(Row row);
    // Writes the tiles and the sheet; false when a file could not be written.
    bool Write(const QString& sheetTitle);
    int Files() const { return m_files; }

private:
    bool Save(const QString& name, const QImage& image);

    QDir m_dir;
    std::vector<Row> m_rows;
    int m_files = 0;
};

// A small window with the panels' field colour as its background, to show one widget in
// one state exactly as it looks on a panel.
class Stage {
public:
    // A plain field of the panel colour around `content`, with a small margin.
    explicit Stage(QSize content);
    // The part `area` of the plain panel background, without margin: widgets put at panel
    // coordinates minus area.topLeft() sit where a panel has them.
    explicit Stage(QRect area);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The parent for the widget to show; put the widget at Origin().
    QWidget* Host() const;
    QPoint Origin() const { return m_origin; }
    // Shown, active and painted: everything that is on the stage now.
    QImage Grab();

private:
    void Prepare(const QImage& background);

    std::unique_ptr<CxDialog> m_dialog;
    QPoint m_origin;
};

// What a tile shows for a picture or face that the program does not have.
QImage Missing(QSize size = {60, 24});

// The light field colour of the plain panel background, where the widgets sit.
QColor FieldColor();

// Mouse presses and releases as the window system delivers them.
void Press(QWidget* widget, QPoint at = {5, 5});
void Release(QWidget* widget, QPoint at = {5, 5});
void MoveMouse(QWidget* widget, QPoint at, Qt::MouseButtons held = Qt::NoButton);
// Delivers everything posted so far.
void Settle();

} // namespace gallery

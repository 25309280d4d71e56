// SPDX-License-Identifier: MIT
// Every text of this run's language fits its control at the layout's size, measured with the
// font the control draws it in (the offscreen platform's metrics, and the CJK font of the test
// packages for Japanese and Korean): the panels' labels and choices as the running program
// shows them, and the dialogs' texts from their layouts, including the texts the program puts
// into them later.

#include "AppFixture.h"
#include "LanguageRun.h"
#include "panels/CmccPanelOptGeneral.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxStaticLabel.h"
#include "widgets/DlgItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using l10n::ExpectedLanguage;
using l10n::InExpectedLanguage;
using res::layout::Kind;

std::string Describe(const QString& text, unsigned dialog, int control) {
    return (QStringLiteral("\"") + text + QStringLiteral("\" in control ") +
            QString::number(control) + QStringLiteral(" of template ") + QString::number(dialog) +
            QStringLiteral(" (") + ExpectedLanguage() +
            QStringLiteral("): shorten the translation"))
        .toStdString();
}

TEST(Fit, JapaneseAndKoreanHaveAFontWithTheirGlyphs) {
    // Without one every glyph is a box of some width, and the measures below mean nothing.
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        << "install a CJK font (fonts-wqy-microhei)";
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Korean).isEmpty())
        << "install a CJK font (fonts-wqy-microhei)";
}

class FitApp : public support::StartedAppTest {};

// Every choice of a choice button, measured in the rectangle the button draws its text in.
void ExpectChoicesFit(CxBitmapComboBoxButton& choice, unsigned templateId) {
    const QFontMetrics metrics(choice.font());
    for (qsizetype i = 0; i < choice.Menu()->actions().size(); ++i) {
        choice.SelectByPosition(static_cast<unsigned>(i));
        EXPECT_LE(metrics.horizontalAdvance(choice.GetText()), choice.TextRect().width())
            << Describe(choice.GetText(), templateId, choice.GetDlgCtrlID());
    }
}

TEST_F(FitApp, PanelLabelsAndChoicesFitTheirControls) {
    for (const int panelId : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL, PANEL_PRODUCT}) {
        CmccPanel* panel = m_dlg->Panels().GetPanel(panelId);
        ASSERT_NE(panel, nullptr);
        const unsigned templateId = 121 + static_cast<unsigned>(panelId);
        for (CxStaticLabel* label : panel->findChildren<CxStaticLabel*>()) {
            const QString& text = label->GetWindowText();
            if (!label->m_bDrawText || text.isEmpty()) {
                continue;
            }
            const QFontMetrics metrics(label->m_font);
            EXPECT_LE(label->m_ptText.x() + metrics.horizontalAdvance(text), label->width())
                << Describe(text, templateId, widgets::GetDlgCtrlID(label));
            EXPECT_LE(label->m_ptText.y() + metrics.height(), label->height())
                << Describe(text, templateId, widgets::GetDlgCtrlID(label));
        }
        for (auto* choice : panel->findChildren<CxBitmapComboBoxButton*>()) {
            ExpectChoicesFit(*choice, templateId);
        }
    }
    // The bandwidth button of a wide-band unit has a choice of its own.
    auto* general = static_cast<CmccPanelOptGeneral*>(m_dlg->Panels().GetPanel(PANEL_GENERAL));
    general->FillBandwidthMenu(0, true);
    auto* bandwidth = static_cast<CxBitmapComboBoxButton*>(widgets::GetDlgItem(general, 1003));
    ASSERT_NE(bandwidth, nullptr);
    ExpectChoicesFit(*bandwidth, 124);
}

// Texts that the program puts into a dialog's controls while it runs, by control.
struct RuntimeTexts {
    unsigned dialog;
    int control;
    std::vector<unsigned> strings;
};

const RuntimeTexts kRuntimeTexts[] = {
    {126, 1042, {30012, 30027}},                                    // the version line
    {126, 1044, {30011, 30015, 30017, 30019, 30020, 30021, 30024}}, // the status
    {126, 1049, {30016}},                                           // Start becomes Close
    {130, 1080, {435}},                                             // the support link
};

// A printf format as the program fills it, with the widest value it can take.
QString Filled(QString format) {
    return format.replace(QStringLiteral("%.2f"), QStringLiteral("99.99"))
        .replace(QStringLiteral("%s"), QStringLiteral("99.99"));
}

// The lines a text takes when wrapped at words into this width, and whether a word is wider.
struct Wrapped {
    int lines = 0;
    int widest = 0;
};

Wrapped Wrap(const QString& text, const QFont& font, int width) {
    Wrapped wrapped;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++wrapped.lines;
            wrapped.widest =
                std::max(wrapped.widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
        }
        layout.endLayout();
    }
    return wrapped;
}

// Why a text does not fit a control of this kind and size, or empty when it fits. A line is
// as high as a line of the dialog's font, as dialog units measure it (glyphs that come from a
// fallback font, such as CJK glyphs, may have a taller line box; their ink is not taller).
QString Overflow(Kind kind, const QString& text, const QRect& rect) {
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QStyle* style = QApplication::style();
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int width = 0;  // what the text needs beside itself in the control
    int height = 0; // the same for the height
    QRect room = rect;
    switch (kind) {
    case Kind::Static:
    case Kind::Hyperlink:
        break;
    case Kind::StatusEdit: {
        // A framed edit that wraps its lines; the frame and the document margin take room.
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
        width = height = 2 * frame;
        break;
    }
    case Kind::RadioButton:
        width = QRadioButton().sizeHint().width() +
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        break;
    case Kind::CheckBox:
        width =
            QCheckBox().sizeHint().width() + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        break;
    case Kind::GroupBox:
        width = QGroupBox(QStringLiteral("x")).minimumSizeHint().width() -
                metrics.horizontalAdvance(u'x');
        room.setHeight(metrics.height()); // its title is one line
        break;
    case Kind::PushButton:
    case Kind::DefaultButton:
        width = style->pixelMetric(QStyle::PM_ButtonMargin) +
                2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        room.setHeight(metrics.height()); // one line
        break;
    default:
        return {};
    }
    const Wrapped wrapped = Wrap(shown, font, room.width() - width);
    const int needed = wrapped.lines * metrics.height() + height;
    if (wrapped.widest + width <= room.width() && needed <= room.height()) {
        return {};
    }
    return QStringLiteral("%1 lines, %2 wide; the control has %3 x %4 pixels")
        .arg(wrapped.lines)
        .arg(wrapped.widest + width)
        .arg(rect.width())
        .arg(rect.height());
}

TEST(Fit, DialogTextsFitTheirControls) {
    const QSize base = res::layout::DialogBaseUnits(QFontMetrics(QApplication::font()));
    for (const res::layout::Dialog& dialog : res::layout::kDialogs) {
        if (dialog.units != res::layout::Units::DialogUnits) {
            continue;
        }
        // Each control with the texts it shows: its template text and what the program sets.
        for (const res::layout::Control& c : dialog.controls) {
            std::vector<QString> texts;
            if (c.text != nullptr && c.kind != Kind::OwnerDrawButton) {
                texts.push_back(InExpectedLanguage(c.text));
            }
            for (const RuntimeTexts& r : kRuntimeTexts) {
                if (r.dialog == dialog.id && r.control == c.id) {
                    for (const unsigned id : r.strings) {
                        texts.push_back(Filled(InExpectedLanguage(res::SourceString(id))));
                    }
                }
            }
            const QRect rect =
                res::layout::DialogUnitsToPixels(QRect(c.x, c.y, c.width, c.height), base);
            for (const QString& text : texts) {
                const QString overflow = Overflow(c.kind, text, rect);
                EXPECT_TRUE(overflow.isEmpty())
                    << Describe(text, dialog.id, c.id) << ": " << overflow.toStdString();
            }
        }
    }
}

} // namespace

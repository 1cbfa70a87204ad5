// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Building blocks shared by the main window, the cipher windows and the
// reference windows.
#include "widgets.h"

#include "colours.h"
#include "fonts.h"
#include "text_field.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

namespace {

// A button drawn in exactly its palette colours, raised, and sunken while pressed,
// so that two buttons side by side stay apart. Styles would tint the colours.
class RaisedButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QBrush fill = palette().button();
        qDrawShadePanel(&painter, rect(), relief_palette(), isDown(), relief_width, &fill);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) // in the text's colour, as the text fields draw theirs
            draw_focus_frame(
                painter, rect().adjusted(relief_width, relief_width, -relief_width, -relief_width),
                palette().color(QPalette::ButtonText));
    }

    // Return and Enter press the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (isEnabled())
                click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

  private:
    static constexpr int relief_width = 2;

    // Light and dark edges derived from the current background.
    QPalette relief_palette() const {
        QPalette shades = palette();
        const QColor background = shades.color(QPalette::Button);
        shades.setColor(QPalette::Light, background.lighter(background.value() < 64 ? 300 : 150));
        shades.setColor(QPalette::Dark, background.darker(250));
        return shades;
    }
};

} // namespace

void draw_focus_frame(QPainter &painter, const QRect &area, const QColor &colour) {
    painter.save();
    painter.setPen(QPen(colour, focus_frame_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line: half of it inside the area, half outside.
    const int half = focus_frame_width / 2;
    painter.drawRect(area.adjusted(half, half, -half - 1, -half - 1));
    painter.restore();
}

QPushButton *make_button(QWidget *parent, const char *name, const QString &text,
                         const QString &accessible_name) {
    auto *button = new RaisedButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessible_name);
    button->setFocusPolicy(Qt::TabFocus); // a click leaves the typing where it was
    button->setFont(verdana(15));
    set_colours(button, {QColor(x11("grey11")), QColor(x11("yellow"))});
    return button;
}

QLabel *make_label(QWidget *parent, const char *name, const QString &text,
                   Qt::Alignment alignment) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setFont(verdana(15));
    set_colours(label, {QColor(x11("black")), QColor(x11("pale goldenrod"))});
    return label;
}

TextField *make_field(QWidget *parent, const char *name, const QString &accessible_name, int points,
                      QColor text_colour, QTextOption::WrapMode wrap) {
    auto *field = new TextField(parent, wrap);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessible_name);
    // Russian and Latin text needs no shaping; skipping it halves the time to
    // lay out a long result. Scripts that need shaping still get it.
    QFont font = verdana(points);
    font.setStyleStrategy(QFont::PreferNoShaping);
    field->setFont(font);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    set_colours(field, {QColor(x11("black")), text_colour});
    return field;
}

QFrame *make_panel(QWidget *parent, const char *name, QColor background) {
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    set_background(panel, background);
    return panel;
}

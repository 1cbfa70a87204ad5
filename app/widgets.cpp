// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Building blocks shared by the main window, the cipher windows and the
// reference windows.
#include "widgets.h"

#include "colours.h"
#include "fonts.h"
#include "text_field.h"

#include <QFrame>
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
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(relief_width + 1, relief_width + 1, -relief_width - 2,
                                             -relief_width - 2));
        }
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

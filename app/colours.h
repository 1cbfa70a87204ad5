// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' colours: X11 colour names resolved to X11's values, and the small
// helpers that paint a widget and recolour a button while the pointer is over it.
#pragma once

#include <QColor>
#include <QObject>
#include <QRgb>

#include <string_view>

class QWidget;

struct X11Colour {
    std::string_view name;
    QRgb rgb;
};

// Qt knows SVG's colour names only: it paints "cyan2" or "grey11" black and gives
// SVG's "purple" and "grey", which differ from X11's. So every name the windows
// use is listed here with its value from the X11 colour database.
inline constexpr X11Colour x11_colours[] = {
    {"azure", qRgb(240, 255, 255)},
    {"black", qRgb(0, 0, 0)},
    {"blue2", qRgb(0, 0, 238)},
    {"cyan2", qRgb(0, 238, 238)},
    {"gold", qRgb(255, 215, 0)},
    {"grey", qRgb(190, 190, 190)},
    {"grey11", qRgb(28, 28, 28)},
    {"grey20", qRgb(51, 51, 51)},
    {"pale goldenrod", qRgb(238, 232, 170)},
    {"purple", qRgb(160, 32, 240)},
    {"red3", qRgb(205, 0, 0)},
    {"yellow", qRgb(255, 255, 0)},
};

// A name missing from the table stops the build instead of painting black.
consteval QRgb x11(std::string_view name) {
    for (const X11Colour &colour : x11_colours)
        if (colour.name == name)
            return colour.rgb;
    throw "not an X11 colour name the windows know";
}

struct Colours {
    QColor background;
    QColor text;
};

// Paints the widget's background and text, whatever kind of widget it is
// (label, button, text field or plain panel).
void set_colours(QWidget *widget, Colours colours);
void set_background(QWidget *widget, QColor background);

// Gives the widget's disabled state its own look: its text roles halfway
// towards its background, so that a disabled control reads as one at a glance.
// Widgets that are never disabled look exactly as before.
void dim_when_disabled(QWidget *widget);

// The colour halfway between the two.
QColor halfway(QColor from, QColor to);

// Recolours a button while the pointer is over it and restores it when the
// pointer leaves. It lives as long as the button it watches.
class HoverColours : public QObject {
  public:
    HoverColours(QWidget *button, Colours over, Colours normal);

    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void set_color(QWidget *button) const { set_colours(button, over_); }
    void restore_color(QWidget *button) const { set_colours(button, normal_); }

    Colours over_;
    Colours normal_;
};

// Painting widgets through their palette, and the hover handlers of buttons.
#include "colours.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

void set_colours(QWidget *widget, Colours colours) {
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colours.background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colours.text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void set_background(QWidget *widget, QColor background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

HoverColours::HoverColours(QWidget *button, Colours over, Colours normal)
    : QObject(button), over_(over), normal_(normal) {
    button->installEventFilter(this);
}

bool HoverColours::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Enter)
        set_color(static_cast<QWidget *>(watched));
    else if (event->type() == QEvent::Leave)
        restore_color(static_cast<QWidget *>(watched));
    return false;
}

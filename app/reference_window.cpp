// The Info and reference windows: title, fixed size and one label at the top.
#include "reference_window.h"

#include "stacking.h"
#include "widgets.h"

#include <QLabel>

ReferenceWindow::ReferenceWindow(QWidget *parent, const QString &text, QSize size,
                                 const QString &accessible_name)
    : QWidget(parent, Qt::Window),
      label_(make_label(this, "", text, Qt::AlignLeft | Qt::AlignTop)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("СПРАВКА"));
    setAccessibleName(accessible_name);
    setFixedSize(size);

    const Stacked stacked[] = {{label_, label_->sizeHint()}};
    stack_from_top(stacked, rect());
}

// Resize handling of the main window: a fixed table at the four known sizes,
// proportional scaling of the current layout at every other size.

#include <QAbstractButton>
#include <QDebug>
#include <QLoggingCategory>
#include <QPushButton>
#include <QResizeEvent>

#include "Velmor_MediaPlayer.h"
#include "ViewerFonts.h"
#include "geometry/LayoutTables.h"
#include "platform/ViewerLogging.h"

namespace {

void logGeometry(const QWidget* widget) {
    qCDebug(velmorLayoutLog).noquote() << widget->geometry() << widget->objectName();
}

void scaleSizeAndPosition(QWidget* widget, int deltaWidth, int deltaHeight, int refWidth,
                          int refHeight) {
    const QRect before = widget->geometry();
    widget->resize(scaledValue(before.width(), deltaWidth, refWidth),
                   scaledValue(before.height(), deltaHeight, refHeight));
    QRect rect = widget->geometry();
    rect.moveTo(scaledValue(rect.x(), deltaWidth, refWidth),
                scaledValue(rect.y(), deltaHeight, refHeight));
    widget->setGeometry(rect);
}

// The point size follows the height ratio alone. QFont refuses a size below 1,
// and the widget then keeps its previous size.
void scaleFont(QWidget* widget, int deltaHeight, int refHeight) {
    QFont font = widget->font();
    font.setPointSize(scaledValue(font.pointSize(), deltaHeight, refHeight));
    widget->setFont(font);
}

}  // namespace

// The widgets that the layout tables place, found by their names in the form.
void Velmor_MediaPlayer::initLayout() {
    for (int n = 0; n < layoutWidgetCount; ++n) {
        layoutWidgets[n] = findChild<QWidget*>(QLatin1String(layoutOrder[n].objectName));
        Q_ASSERT(layoutWidgets[n]);
    }
}

void Velmor_MediaPlayer::resizeEvent(QResizeEvent* event) {
    const QSize newSize = event->size();
    // The first resize carries no old size: the form's design geometry is made
    // for the base size.
    const QSize refSize = event->oldSize().isEmpty() ? baseSize() : event->oldSize();
    const int deltaWidth = refSize.width() - newSize.width();
    const int deltaHeight = refSize.height() - newSize.height();

    // The layout sizes the language names from the sizes it gave them; a name
    // made smaller to fit its box is made to fit again afterwards.
    QPushButton* const languageButtons[] = {ui.korButton, ui.engButton, ui.jpnButton};
    for (QPushButton* button : languageButtons) restoreFormFont(button);

    if (newSize == QSize(1024, 576))
        applyLayoutTable(0, deltaWidth, deltaHeight, refSize.width(), refSize.height());
    else if (newSize == QSize(1600, 900))
        applyLayoutTable(1, deltaWidth, deltaHeight, refSize.width(), refSize.height());
    else if (newSize == QSize(1280, 720))
        applyLayoutTable(2, deltaWidth, deltaHeight, refSize.width(), refSize.height());
    else if (newSize == baseSize())
        applyLayoutTable(3, deltaWidth, deltaHeight, refSize.width(), refSize.height());
    else
        scaleLayout(deltaWidth, deltaHeight, refSize.width(), refSize.height());

    for (QPushButton* button : languageButtons) fitTextToBox(button);

    // The tables' columns follow their new widths.
    setupTableColumns();

    QMainWindow::resizeEvent(event);
}

void Velmor_MediaPlayer::applyLayoutTable(int tableIndex, int deltaWidth, int deltaHeight,
                                          int refWidth, int refHeight) {
    scaleSizeAndPosition(ui.centralWidget, deltaWidth, deltaHeight, refWidth, refHeight);
    scaleFont(ui.centralWidget, deltaHeight, refHeight);

    for (int n = 0; n < layoutWidgetCount; ++n) {
        const LayoutRow& row = layoutTables[tableIndex][n];
        const LayoutEntry& entry = layoutOrder[n];
        QWidget* widget = layoutWidgets[n];

        // The size is a request bounded by the widget's own minimum and maximum;
        // the position applies to the size it got.
        widget->resize(row.width, row.height);
        QRect rect = widget->geometry();
        rect.moveTo(row.x, row.y);
        widget->setGeometry(rect);

        if (entry.tableIcon != IconStep::None && row.iconWidth != -1 && row.iconHeight != -1) {
            auto* button = static_cast<QAbstractButton*>(widget);
            QSize iconSize = button->iconSize();
            iconSize.scale(row.iconWidth, row.iconHeight,
                           entry.tableIcon == IconStep::Keep ? Qt::KeepAspectRatio
                                                             : Qt::KeepAspectRatioByExpanding);
            button->setIconSize(iconSize);
        }

        if (entry.setsFont) {
            QFont font = widget->font();
            font.setPointSize(row.pointSize);
            widget->setFont(font);
        }

        logGeometry(widget);
    }
}

void Velmor_MediaPlayer::scaleLayout(int deltaWidth, int deltaHeight, int refWidth, int refHeight) {
    const QSize newSize(refWidth - deltaWidth, refHeight - deltaHeight);
    const bool keepAspect = keepsAspect(QSize(refWidth, refHeight), newSize);

    scaleSizeAndPosition(ui.centralWidget, deltaWidth, deltaHeight, refWidth, refHeight);
    scaleFont(ui.centralWidget, deltaHeight, refHeight);

    for (int n = 0; n < layoutWidgetCount; ++n) {
        const LayoutEntry& entry = layoutOrder[n];
        QWidget* widget = layoutWidgets[n];

        scaleSizeAndPosition(widget, deltaWidth, deltaHeight, refWidth, refHeight);

        if (entry.scaleIcon != ScaleIcon::None) {
            auto* button = static_cast<QAbstractButton*>(widget);
            QSize iconSize = button->iconSize();
            iconSize.scale(scaledValue(iconSize.width(), deltaWidth, refWidth),
                           scaledValue(iconSize.height(), deltaHeight, refHeight),
                           scaleIconMode(entry.scaleIcon, keepAspect));
            button->setIconSize(iconSize);
        }

        if (entry.setsFont) scaleFont(widget, deltaHeight, refHeight);

        logGeometry(widget);
    }
}
